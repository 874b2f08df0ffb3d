#pragma once

#include "framework/ui/components/scrollers/ItemManager.h"

namespace Kelto::Gameplay::Stickers {

/// Turns the sticker tray's taps, drags and drops into stickers on the stage, with the screen's drag feedback.
class DraggableItemManager : public ItemManager {
public:
    bool IsItemDragged = false;

protected:
    void OnItemTouchTap(Ref<ItemContainer> itemContainer) override;
    void OnItemTouchDrop(Ref<ItemContainer> itemContainer) override;
    void OnItemTouchDrag(Ref<ItemContainer> itemContainer) override;
    /// When the stage takes no more, or a sticker is let go over the bin.
    virtual void OnSceneFull() {}
};

}
