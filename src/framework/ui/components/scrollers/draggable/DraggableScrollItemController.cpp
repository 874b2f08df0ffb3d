/*
 * Builds a strip whose containers can be dragged out. Initialize links the manager back to this
 * controller, and CreateItemContainer makes a container and passes it through AddDraggableToPool,
 * which gives it the drag settings. Those are copied at that moment, so later changes here do not
 * reach existing containers by themselves.
 */
#include "framework/ui/components/scrollers/draggable/DraggableScrollItemController.h"

#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(DraggableScrollItemController, ScrollItemController);

void DraggableScrollItemController::Describe(Fields<DraggableScrollItemController>& fields) {
    fields.Optional("itemDragDeltaTolerance", &DraggableScrollItemController::ItemDragDeltaTolerance);
    fields.Optional("itemContainersManager", &DraggableScrollItemController::ItemContainersManager);
    fields.Optional("itemContainerIsDraggable", &DraggableScrollItemController::ItemContainerIsDraggable);
    fields.Optional("autoDestroyDraggableItemContainer",
                    &DraggableScrollItemController::AutoDestroyDraggableItemContainer);
    fields.Optional("handleTouchesOutOfBounds", &DraggableScrollItemController::HandleTouchesOutOfBounds);
}

void DraggableScrollItemController::Initialize(bool force) {
    if (IsInitialized && !force) return;
    // The manager's Clone reports each copy through this link; without it, the strip would not
    // learn that a copy replaced the original.
    if (ItemContainersManager) ItemContainersManager->ScrollController = this;
    ScrollItemController::Initialize(force);
}

void DraggableScrollItemController::CreateItemContainer(const std::string& itemContainerName) {
    CreateDraggableItemContainer<DraggableItemContainer>(itemContainerName);
}

void DraggableScrollItemController::AddDraggableToPool(DraggableItemContainer& container) {
    container.DragDeltaTolerance = ItemDragDeltaTolerance;
    container.ItemContainersManager = ItemContainersManager;
    container.AutoDestroy = AutoDestroyDraggableItemContainer;
    container.HandleTouchesOutOfBounds = HandleTouchesOutOfBounds;
    // The manager's object is also the parent Clone gives its copies, so a local position means
    // the same for both.
    AddToPool(container, ItemContainersManager ? Ref<SceneObject>(&ItemContainersManager->GetObject())
                                               : Ref<SceneObject>(&GetObject()));
}

}
