/*
 * Declares a toggle that can stand in wherever a button or a stylable part is expected, two drawn
 * forms of it, and a group. `KUIToggle` holds what both forms share: the style, the style mask in
 * force and whether the pointer is inside. Both forms override `SetStyle` and `OnValueChanged`, so
 * a style or value handed to a plain `KUIToggle` reference reaches the form's own drawing. The
 * button form works from a pair of colour blocks, the switch form from anchors and two track
 * colours. The group keeps its own list of members and announces the active one through an event.
 */
#pragma once

#include "engine/text/TextSettings.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUIButton.h"

namespace Engine {
class Font;
}

namespace Kelto::UI {

// Only named here, as the switch holds it through `Ref`; code that calls its methods has to
// include its full header.
class KUIImage;

/// The interface's toggle: the button events, a value event, and a style.
class KUIToggle : public Toggle, public IKUIButton, public IKUIStylable {
public:
    static void Describe(Fields<KUIToggle>& fields);

    Event<bool> ValueChangedEvent;
    int DefaultStyleMask = static_cast<int>(KUIStyleMask::Default);
    std::vector<PlatformStyleMaskPair> PlatformSpecificStyleMasks;
    /// Worked out again at each change of style.
    KUIStyleMask ActiveStyleMask = KUIStyleMask::Default;

    // Returns the member itself by reference, not a copy, so the result follows later changes;
    // copy the pointer to hold on to one particular style.
    const std::shared_ptr<KUIStyleResource>& GetStyle() const { return _style; }
    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;
    void SetActiveStyleMask();
    virtual void OnValueChanged(bool value);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    // Takes the event as a parameter, so one helper can serve any event that passes an
    // `IKUIButton`.
    void RaiseIfInteractable(const Event<IKUIButton&>& event);

    std::shared_ptr<KUIStyleResource> _style;
    bool _isPointerInside = false;
};

/// A toggle drawn as a button with a label: while on, it shows its pressed colours.
class KUIToggleButton : public KUIToggle {
public:
    static void Describe(Fields<KUIToggleButton>& fields);

    std::string GetText() const;
    void SetText(std::string text);
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    FontStyle GetFontStyle() const;
    void SetFontStyle(FontStyle style);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;
    void OnValueChanged(bool value) override;
    void SetNormalColors(bool isImmediate = false);
    void SetHighlightedColors(bool isImmediate = false);
    void SetPressedColors(bool isImmediate = false);
    void InitializeColors();

    // Each of these replaces the `KUIToggle` version; what that class does for the event happens
    // only if the override calls it explicitly.
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void DoStateTransition(eSelectionState state, bool isInstant) override;

private:
    /// Picks one colour of each block, by a member of `ColorBlock`.
    void ApplyColors(Color ColorBlock::*entry, bool isImmediate);
    void SetRestingColors(bool isImmediate = false);

    Ref<KUIText> _text;
    ColorBlock _backgroundColors;
    ColorBlock _textColors;
};

/// A toggle drawn as a sliding switch: the knob eases between two anchors and the track blends from the inactive
/// to the active colour.
class KUIToggleSwitch : public KUIToggle {
public:
    static void Describe(Fields<KUIToggleSwitch>& fields);

    // Answers from `ActiveStyleMask` as last worked out, so the mask must be brought up to date
    // before a style is applied.
    bool ShouldStyleBackground() const { return HasFlag(ActiveStyleMask, KUIStyleMask::Background); }
    Vector3 GetTargetPosition() const;
    void SetIndicatorPosition(Vector3 position, bool isInstant);
    void UpdateInterpolation(float ratio);
    void UpdateBackgroundColor();
    // Read from the toggle's state at each call, never stored: with the default colours, on gives
    // (57, 185, 126) and off gives (213, 217, 218).
    Color GetTargetBackgroundColor() const { return IsOn() ? _backgroundColorActive : _backgroundColorInactive; }
    void SetBackgroundColor(Color color);
    void SetForegroundColor(Color color);

    void SetStyle(const std::shared_ptr<KUIStyleResource>& style) override;
    void OnValueChanged(bool value) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void MoveIndicatorTo(Vector3 position);

    Ref<KUIImage> _background;
    Ref<KUIImage> _foreground;
    Ref<RectTransform> _offPositionAnchor;
    Ref<RectTransform> _onPositionAnchor;
    Ref<RectTransform> _stateIndicator;
    // A quadratic ease-in starts slowly: with these defaults, 0.1 s into the 0.2 s is half the
    // time but only 0.5 * 0.5 = a quarter of the way.
    eEase _easeType = eEase::IN_QUAD;
    float _animationDuration = 0.2f;
    bool _isInitialized = false;
    bool _wasOnInAwake = false;
    Color _backgroundColorActive = Color::FromBytes(57, 185, 126);
    Color _backgroundColorInactive = Color::FromBytes(213, 217, 218);
};

/// The toolkit's group, which also tells which member is on whenever that changes.
class KUIToggleGroup : public ToggleGroup {
public:
    static void Describe(Fields<KUIToggleGroup>& fields);

    /// Nothing when no member is on.
    Event<const Ref<Toggle>&> ActiveToggleChanged;

    void AddToggle(const Ref<Toggle>& toggle);
    void RemoveToggle(const Ref<Toggle>& toggle);
    Ref<Toggle> GetActiveToggle() const;
    void OnActiveToggleChanged(const Ref<Toggle>& toggle);

private:
    // Receives the new value but not the toggle it came from, so the member concerned has to be
    // found from the group's own state.
    void OnToggleValueChanged(bool value);

    std::vector<Ref<Toggle>> _toggles;
    Ref<Toggle> _selectedToggle;
};

}
