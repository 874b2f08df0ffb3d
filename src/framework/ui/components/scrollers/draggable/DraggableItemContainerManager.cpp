/*
 * Makes the copy that stays in the tray and keeps the list of containers that are out. Clone
 * instantiates the container, gives the copy the item's own picture and data, shifts the original
 * in z, and reports both to the scroll controller. The original, not the copy, then goes into the
 * list. DestroyDraggableItemContainer destroys only what is in that list, or the whole of it when
 * given none.
 */
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"

#include "framework/ui/components/scrollers/ScrollDataItem.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemController.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(DraggableItemContainerManager, Component);

void DraggableItemContainerManager::Describe(Fields<DraggableItemContainerManager>& fields) {
    fields.Optional("scrollController", &DraggableItemContainerManager::ScrollController);
}

Ref<SceneObject> DraggableItemContainerManager::Clone(Ref<SceneObject> objToClone) {
    if (!objToClone) return nullptr;
    const Ref<SceneObject> copy = Instantiate(objToClone, {.Parent = &GetObject()});
    if (!copy) return copy;
    copy->SetName(objToClone->GetName());

    const Ref<ItemContainer> source = objToClone->GetComponent<ItemContainer>();
    const Ref<ItemContainer> clone = copy->GetComponent<ItemContainer>();
    // Without a data item the copy skips this whole setup, but it is still positioned, reported
    // and returned.
    if (source && clone && source->GetScrollDataItem()) {
        const Ref<ScrollDataItem> item = source->GetScrollDataItem();
        // The copy keeps the item's own picture in the tray; the one that leaves takes the copy's, and so never
        // takes the item's picture with it when it is destroyed.
        const Ref<SceneObject> picture = item->ToBeDisplayed;
        const Ref<SceneObject> copiedPicture = clone->Item;
        if (picture && copiedPicture && picture != copiedPicture) {
            // Read before either picture changes parent, because both end up at this same local
            // position, each under the other's former parent.
            const Vector3 at = picture->GetLocalPosition();
            copiedPicture->SetParent(objToClone, eKeep::LOCAL_POSE);
            copiedPicture->SetLocalPosition(at);
            picture->SetParent(copy, eKeep::LOCAL_POSE);
            picture->SetLocalPosition(at);
            source->Item = copiedPicture;
        }
        clone->Item = picture;
        clone->SetScrollDataItem(item);
        clone->SetDetectButtons(source->GetDetectButtons());
        clone->SetScrollController(source->GetScrollController());
        clone->FeedbackPositionOffset = source->FeedbackPositionOffset;
        clone->FeedbackScaleOffset = source->FeedbackScaleOffset;
        if (const Ref<DraggableScrollItemController> draggable = ScrollController.As<DraggableScrollItemController>())
            clone->HandleMultipleTouch = draggable->GetHandleMultipleTouches();
        const Ref<DraggableItemContainer> draggableSource = source.As<DraggableItemContainer>();
        const Ref<DraggableItemContainer> draggableClone = clone.As<DraggableItemContainer>();
        // The copy starts as one that never left, with the same manager, so it can be pulled out
        // in its turn.
        if (draggableSource && draggableClone) {
            draggableClone->ItemContainersManager = draggableSource->ItemContainersManager;
            draggableClone->HasBeenCloned = false;
            draggableClone->SetTrayPair(nullptr);
        }
    }
    copy->SetLocalPosition(objToClone->GetLocalPosition());
    copy->SetLocalScale(objToClone->GetLocalScale());
    // The copy has taken its position by now, so only the original shifts: from z = 0 it goes to
    // -0.01 while the copy stays at 0.
    const Vector3 local = objToClone->GetLocalPosition();
    objToClone->SetLocalPosition({local.x, local.y, local.z - DraggableItemContainerZoffset});

    // Either argument is null when its object has no ItemContainer, so an override must check
    // both.
    OnClone(source, clone);
    if (ScrollController) ScrollController->UpdateItemContainersList(copy, objToClone);
    // An object is listed once at most, however often it is cloned.
    if (!std::ranges::count(CurrentDraggableItemContainers, objToClone))
        CurrentDraggableItemContainers.push_back(objToClone);
    OnItemCloned(copy);
    return copy;
}

bool DraggableItemContainerManager::IsManaged(Ref<SceneObject> draggableItemContainer) const {
    return draggableItemContainer && std::ranges::count(CurrentDraggableItemContainers, draggableItemContainer) > 0;
}

void DraggableItemContainerManager::DestroyDraggableItemContainer(Ref<SceneObject> draggableItemContainer) {
    if (!draggableItemContainer) {
        // The list is emptied before the first Destroy, so code that runs during the loop finds no
        // entries and cannot change what is being iterated.
        for (const Ref<SceneObject>& container : std::exchange(CurrentDraggableItemContainers, {}))
            if (container) container->Destroy();
        return;
    }
    if (!IsManaged(draggableItemContainer)) return;
    // Removed before it is destroyed, so a nested call for the same object stops at the IsManaged
    // check.
    std::erase(CurrentDraggableItemContainers, draggableItemContainer);
    draggableItemContainer->Destroy();
}

}
