#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

#include <memory>

namespace Engine {

class Graphic;
class Image;
class Sprite;

enum class eSelectionState { NORMAL, HIGHLIGHTED, PRESSED, SELECTED, DISABLED };
ENUM_NAMES(eSelectionState, NORMAL, HIGHLIGHTED, PRESSED, SELECTED, DISABLED)

/// How a selectable shows its state on its target graphic.
enum class eTransition { NONE, COLOR_TINT, SPRITE_SWAP };
ENUM_NAMES(eTransition, NONE, COLOR_TINT, SPRITE_SWAP)

/// The tint for each state, times the multiplier, faded in over `fadeDuration`.
struct ColorBlock {
    static void Describe(Fields<ColorBlock>& fields);

    Color NormalColor = Color::White();
    Color HighlightedColor = Color::FromBytes(245, 245, 245);
    Color PressedColor = Color::FromBytes(200, 200, 200);
    Color SelectedColor = Color::FromBytes(245, 245, 245);
    Color DisabledColor = Color::FromBytes(200, 200, 200, 128);
    float ColorMultiplier = 1;
    float FadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

/// The sprites that a sprite swap shows; the image's own sprite stands for the normal state.
struct SpriteState {
    static void Describe(Fields<SpriteState>& fields);

    std::shared_ptr<Sprite> HighlightedSprite;
    std::shared_ptr<Sprite> PressedSprite;
    std::shared_ptr<Sprite> SelectedSprite;
    std::shared_ptr<Sprite> DisabledSprite;
};

class Selectable;

/// `HORIZONTAL` and `VERTICAL` are automatic along one axis only.
enum class eNavigationMode { NONE, HORIZONTAL, VERTICAL, AUTOMATIC, EXPLICIT };
ENUM_NAMES(eNavigationMode, NONE, HORIZONTAL, VERTICAL, AUTOMATIC, EXPLICIT)

/// Where the arrow keys lead: to the nearest selectable that way, or, when explicit, to the one named.
struct Navigation {
    static void Describe(Fields<Navigation>& fields);

    eNavigationMode Mode = eNavigationMode::AUTOMATIC;
    /// Along one axis only: past the last one comes the first.
    bool WrapAround = false;
    Ref<Selectable> SelectOnUp;
    Ref<Selectable> SelectOnDown;
    Ref<Selectable> SelectOnLeft;
    Ref<Selectable> SelectOnRight;
};

/// The base of everything that can be pressed and selected: it follows the pointer and the selection, and shows the
/// state through its transition.
class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    static void Describe(Fields<Selectable>& fields);

    /// The enabled selectables of active objects.
    static std::vector<Ref<Selectable>> GetAll();

    /// Its own flag; see `IsInteractable`.
    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool isInteractable);
    /// Its own flag, and every canvas group above it allowing interaction.
    bool IsInteractable() const;

    eTransition GetTransition() const { return m_Transition; }
    void SetTransition(eTransition transition) { m_Transition = transition; }
    const ColorBlock& GetColors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return m_SpriteState; }
    void SetSpriteState(SpriteState state) { m_SpriteState = std::move(state); }
    Ref<Graphic> GetTargetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(Ref<Graphic> graphic);
    /// The target graphic, when it is an image.
    Ref<Image> GetImage() const;
    const Navigation& GetNavigation() const { return m_Navigation; }
    void SetNavigation(Navigation navigation) { m_Navigation = std::move(navigation); }

    eSelectionState GetCurrentState() const;
    bool IsPointerInside() const { return m_IsPointerInside; }
    bool IsPointerDown() const { return m_IsPointerDown; }
    bool HasSelection() const { return m_HasSelection; }

    /// Makes it the event system's selection.
    void Select();
    /// The selectable that the arrow key leads to, or nothing.
    Ref<Selectable> FindSelectable(eMoveDirection direction) const;

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(eMoveDirection direction) override;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenCanvasGroupChanged() override;

    /// Shows the state; the base applies the transition. `isInstant` skips the fade.
    virtual void DoStateTransition(eSelectionState state, bool isInstant);
    /// Works the state out again and shows it.
    void EvaluateAndTransition(bool isInstant);

private:
    void StartColorTween(Color color, bool isInstant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);

    bool m_Interactable = true;
    eTransition m_Transition = eTransition::COLOR_TINT;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    Ref<Graphic> m_TargetGraphic;
    Navigation m_Navigation;

    std::shared_ptr<Sprite> m_NormalSprite;
    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;
};

}
