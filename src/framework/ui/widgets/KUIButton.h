#pragma once

#include "engine/ui/Button.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI {

class KUIText;

/// Which parts of a widget a style may colour.
enum class KUIStyleMask : int { None = 0, Background = 1, SoundEffects = 2, Text = 4, Default = 2147483647 };

/// A widget that can be pressed. Each event passes the widget.
class IKUIButton {
public:
    virtual ~IKUIButton() = default;

    Event<IKUIButton&> Deselected;
    Event<IKUIButton&> Pressed;
    Event<IKUIButton&> Released;
    Event<IKUIButton&> Selected;
};

/// The platform whose style-mask rows apply. The desktop build stands in for the Android device, so it is always
/// "Android".
struct PlatformUtility {
    static std::string GetTargetPlatform();
};

/// One row of a widget's per-platform style masks.
struct PlatformStyleMaskPair {
    static void Describe(Fields<PlatformStyleMaskPair>& fields);

    std::string Platform;
    int Mask = 0;

    /// The mask of the running platform's row, else `defaultMask`. A repeated platform is entered under its name and
    /// row index, so only its first row can match.
    static KUIStyleMask Resolve(const std::vector<PlatformStyleMaskPair>& rows, int defaultMask);
};

/// The interface's button. `Released` comes once a tap: at the release when the finger stayed within the drag
/// threshold, else at the click that follows. It fades its background and its label through their own colours.
class KUIButton : public Button, public IKUIButton {
public:
    static void Describe(Fields<KUIButton>& fields);

    /// Used where no row of `PlatformSpecificStyleMasks` names the platform.
    int DefaultStyleMask = 0;
    /// Platform name and mask, in order; a repeated platform is entered under its name and row index.
    std::vector<PlatformStyleMaskPair> PlatformSpecificStyleMasks;

    bool GetInteractable() const { return Selectable::GetInteractable(); }
    void SetInteractable(bool isInteractable);
    /// Worked out on first use, and kept.
    KUIStyleMask GetActiveStyleMask();
    const Ref<KUIText>& GetText() const { return _text; }
    const ColorBlock& GetBackgroundColors() const { return GetColors(); }
    void SetBackgroundColors(const ColorBlock& colors) { SetColors(colors); }
    const ColorBlock& GetForegroundColors() const { return _textColors; }
    void SetForegroundColors(const ColorBlock& colors);

    void SetNormalColors();
    void SetHighlightedColors();
    void SetPressedColors();
    void SetDisabledColors();
    void SetBackgroundColor(Color color);
    void CrossfadeForegroundColor(Color color);

    static bool IsBelowDragThreshold(Vector2 down, Vector2 up);
    static bool IsEventSystemEnabled();

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

protected:
    void WhenDestroyed() override;
    void DoStateTransition(eSelectionState state, bool isInstant) override;
    void InvokeIfInteractable(const Event<IKUIButton&>& event);

private:
    void SetActiveStyleMask();
    void ClearSelection();

    Ref<KUIText> _text;
    bool _isTextStyled = true;
    KUIStyleMask _activeStyleMask = KUIStyleMask::None;
    bool _didPointerUpHandleReleasedAction = false;
    bool _isPointerInside = false;
    bool _isStyleMaskInitialized = false;
    ColorBlock _textColors;
    Vector2 _pointerDownPosition{0};
    Vector2 _pointerUpPosition{0};
};

/// A button that takes only presses that begin on it in the very frame of the touch, so that a finger already down
/// when it appeared cannot set it off.
class KUIButtonAds : public KUIButton {
public:
    static void Describe(Fields<KUIButtonAds>& fields);

    /// Whether the mouse button or the first touch went down in this frame.
    static bool WasPrimaryPressedThisFrame();

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

private:
    bool _wasButtonPressed = false;
};

inline bool HasFlag(KUIStyleMask mask, KUIStyleMask flag) {
    return (static_cast<int>(mask) & static_cast<int>(flag)) != 0;
}

}
