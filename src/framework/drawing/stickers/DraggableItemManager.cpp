/*
 * Settles what a tray item does when it is tapped, dragged or let go. A tap or a drop asks the
 * stage for room and then either adds a sticker or ends in OnSceneFull, after which the screen is
 * told that the gesture is over. Both clear IsItemDragged, which lets the next drag announce
 * itself again.
 */
#include "framework/drawing/stickers/DraggableItemManager.h"

#include "framework/drawing/stickers/StickerGameManager.h"
#include "framework/drawing/stickers/StickerOnStageManager.h"

namespace Kelto::Gameplay::Stickers {

REGISTER_TYPE(DraggableItemManager, ItemManager);

void DraggableItemManager::OnItemTouchTap(Ref<ItemContainer> itemContainer) {
    const Ref<StickerOnStageManager> stage = StickerOnStageManager::Instance();
    if (stage && stage->CanAddStickers(StickerOnStageManager::DefaultSheetName))
        stage->AddStickerFromTap(itemContainer->ItemID, StickerOnStageManager::DefaultSheetName);
    else
        OnSceneFull();
    if (const Ref<StickerGameManager> screen = StickerGameManager::Instance())
        screen->EndStickerTap(&itemContainer->GetObject(), itemContainer->CurrentTouchedPosition);
    IsItemDragged = false;
}

void DraggableItemManager::OnItemTouchDrop(Ref<ItemContainer> itemContainer) {
    const Ref<StickerOnStageManager> stage = StickerOnStageManager::Instance();
    const Ref<StickerGameManager> screen = StickerGameManager::Instance();
    const Vector3 dropPoint = itemContainer->CurrentTouchedPosition;
    // The bin is tested first, so a drop there never reaches CanAddStickers, which notifies the
    // stage's observers when the sheet is full.
    if ((screen && screen->IsInDeletionArea(dropPoint)) || !stage ||
        !stage->CanAddStickers(StickerOnStageManager::DefaultSheetName))
        OnSceneFull();
    else
        stage->AddStickerDragged(itemContainer, StickerOnStageManager::DefaultSheetName);
    if (screen) screen->EndStickerDrag(&itemContainer->GetObject(), dropPoint);
    IsItemDragged = false;
}

void DraggableItemManager::OnItemTouchDrag(Ref<ItemContainer> itemContainer) {
    const Ref<StickerGameManager> screen = StickerGameManager::Instance();
    if (!screen) return;
    // Drag calls repeat while the item moves, but the panels need hiding only once.
    if (!IsItemDragged) {
        IsItemDragged = true;
        screen->BeginStickerDrag();
    }
    screen->StickerDrag(&itemContainer->GetObject(), itemContainer->CurrentTouchedPosition);
}

}
