#pragma once

#include "framework/ui/components/scrollers/draggable/DraggableScrollDataItem.h"
#include "game/props/trays/BakingTrayController.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

class HintAnimation;
class SpriteOutline;

/// The game's tray: it opens on its first item, highlighted, glides the list to it, shakes a list too short to scroll,
/// shows a hand hint on an item while open, and remembers the item tapped last.
class DoughvaleTrayController : public BakingTrayController {
public:
    /// A distance along the list, and a scroll velocity.
    static constexpr float SCROLL_DISTANCE = 1000;
    static constexpr float SCROLL_SPEED = 1000;
    /// How far above the middle of an item's picture the hand taps it, as a share of the picture's height: still well
    /// inside it.
    static constexpr float HAND_RISE_ON_PICTURE = 0.2f;

    static void Describe(Fields<DoughvaleTrayController>& fields);

    int GetRequestPosition() const { return m_RequestPosition; }
    void SetRequestPosition(int position) { m_RequestPosition = position; }

    void OpenTray() override;
    void CloseTray() override;
    void OnTrayOpened() override;
    virtual void InitialTrayMovement();
    virtual int GetInitialIndex();
    /// Moves the glow of the item tapped last onto the item `itemId`, chosen otherwise, as when carried out of the
    /// tray.
    void GlowItem(const std::string& itemId);

protected:
    void WhenDestroyed() override;
    void EachFrame() override;
    void OnItemTouchBegin(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnScrollTouchBegin(Ref<UI::Scrollers::ScrollTouchController> touchController) override;

    void StopHandHint();
    /// A tapping hand goes onto the item nearest the middle of the list between its showings, and stays on it
    /// while it shows.
    void PlaceHandHint();
    void KillContainerTweens();
    /// Stops the pulses, shows the panel and takes touches again: the tray is open.
    void MarkOpened();
    /// Highlights the first item of the list shown, when there is one.
    void HighlightFirstItem();
    /// Shakes the items where they stand, each shake still running taken to its end first.
    void BounceItems();
    /// Moves the glow of the item tapped last onto the item that `container` shows.
    void GlowContainer(const Ref<UI::Scrollers::ItemContainer>& container);

    Ref<HintAnimation> m_HandHint;
    Ref<SceneObject> m_HintedContainer;
    bool m_ScrollToOnSelect = false;
    bool m_SelectItemOnTrayOpen = true;
    bool m_HideOnSelection = false;
    Ref<UI::Scrollers::ItemContainer> m_LastTappedContainer;
    int m_RequestPosition = 0;
};

/// An item of the game's trays: it grows and is outlined while highlighted, and a cover hides the outline otherwise.
class DoughvaleScrollDataItem : public UI::Scrollers::DraggableScrollDataItem {
public:
    static void Describe(Fields<DoughvaleScrollDataItem>& fields);

    Ref<Renderer> GetRenderer() const { return m_Renderer; }
    Ref<SpriteOutline> GetSpriteOutline() const { return m_SpriteOutline; }

    void HighlightItem(bool enable) override;
    /// The copy left in the tray takes over the pieces of the look.
    void Cloned(Ref<SpriteOutline> outline, Ref<Renderer> renderer, Ref<SceneObject> cover);

private:
    float m_NormalScaling = 0.8f;
    float m_HighlightScaling = 1.1f;
    Ref<SpriteOutline> m_SpriteOutline;
    Ref<Renderer> m_Renderer;
    Ref<SceneObject> m_Cover;
};

/// The picture of an item being dragged, with its shadow.
class DoughvaleDragSprite : public Component {
public:
    static void Describe(Fields<DoughvaleDragSprite>& fields);

    Ref<SceneObject> GetShadow() const { return m_ShadowSprite; }
    void SetShadow(bool active) {
        if (m_ShadowSprite) m_ShadowSprite->SetActive(active);
    }

private:
    Ref<SceneObject> m_ShadowSprite;
};

}
