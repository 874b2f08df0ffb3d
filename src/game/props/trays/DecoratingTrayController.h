#pragma once

#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemController.h"
#include "game/props/trays/DoughvaleTrayController.h"

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Baking {

/// The decorating steps' tray of stickers: its border takes the selected tab's colour, it bounces its items when it
/// is opened again while open, and its tabs come out once it is out.
class DecoratingTrayController : public DoughvaleTrayController {
public:
    static void Describe(Fields<DecoratingTrayController>& fields);

    void OpenTray() override;
    void OnTrayOpened() override;
    void LoadTabButtonGroup() override;
    void OnTabSelected(int tabIndex) override;
    void SetBorderRamp(int index);

private:
    Ref<Sprites::KeltoSprite> m_BorderSprite;
    std::vector<Color> m_BorderColors;
};

/// The decorating tray's scroller, whose items are stickers.
class DecoratingScrollItemController : public UI::Scrollers::DraggableScrollItemController {
public:
    static void Describe(Fields<DecoratingScrollItemController>& /*fields*/) {}

protected:
    void CreateItemContainer(const std::string& itemContainerName) override;
};

/// A sticker's slot in the decorating tray: a tap places it with one of six sounds, and a sticker pulled out loses its
/// drag shadow. The sound is heard as the finger lands, so that a press held, or one that ends by sliding the strip,
/// is answered at once too; the tap that follows is not heard a second time.
class DecoratingDraggableItemContainer : public UI::Scrollers::DraggableItemContainer {
public:
    static constexpr const char* TAP_SFX_FORMAT = "DV Tollymere SFX_Cup Cake_Cub Being Place_Sequential_{0}";
    static constexpr int TAP_SFX_COUNT = 6;
    /// How far nearer than the tray a sticker pulled out of it is carried: in front of the tabs over the tray, and of
    /// the stickers already on the dessert.
    static constexpr float CARRIED_DEPTH = 40;

    static void Describe(Fields<DecoratingDraggableItemContainer>& /*fields*/) {}

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void PlayTapSFX() override;

protected:
    void Clone(Ref<SceneObject> source) override;

private:
    void PlaySequentialSFX();

    /// The finger on the sticker now was answered with its sound when it landed.
    bool m_IsTouchHeard = false;
};

}
