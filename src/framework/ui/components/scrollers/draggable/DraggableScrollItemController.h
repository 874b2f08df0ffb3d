#pragma once

#include "framework/ui/components/scrollers/ScrollItemController.h"

namespace Kelto::UI::Scrollers {

class DraggableItemContainer;
class DraggableItemContainerManager;

/// A scroller whose items can be pulled out across its axis.
class DraggableScrollItemController : public ScrollItemController {
public:
    static void Describe(Fields<DraggableScrollItemController>& fields);

    Vector2 ItemDragDeltaTolerance{30};
    /// Without one, nothing can leave the strip.
    Ref<DraggableItemContainerManager> ItemContainersManager;
    bool ItemContainerIsDraggable = true;
    bool AutoDestroyDraggableItemContainer = true;
    bool HandleTouchesOutOfBounds = true;

    bool GetHandleMultipleTouches() const { return HandleMultipleTouch; }

    void Initialize(bool force = false) override;

protected:
    void CreateItemContainer(const std::string& itemContainerName) override;
    /// Sets a new container up, whichever its class, and appends it to the pool.
    void AddDraggableToPool(DraggableItemContainer& container);
    /// Makes a container of that class, or a plain one where the items do not drag.
    template <class Container>
    void CreateDraggableItemContainer(const std::string& itemContainerName) {
        if (!ItemContainerIsDraggable) {
            ScrollItemController::CreateItemContainer(itemContainerName);
            return;
        }
        const Ref<SceneObject> object = SceneObject::Create(itemContainerName);
        AddDraggableToPool(*object->AddComponent<Container>());
    }
};

}
