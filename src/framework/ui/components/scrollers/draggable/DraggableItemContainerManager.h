#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Scrollers {

class ItemContainer;
class ScrollItemController;

/// The parent of draggable containers. It makes the copy that stays in the tray, and owns those that are out.
class DraggableItemContainerManager : public Component {
public:
    static constexpr float DraggableItemContainerZoffset = 0.01f;

    static void Describe(Fields<DraggableItemContainerManager>& fields);

    Event<Ref<SceneObject>> ItemCloned;

    std::vector<Ref<SceneObject>> CurrentDraggableItemContainers;
    Ref<ScrollItemController> ScrollController;

    virtual Ref<SceneObject> Clone(Ref<SceneObject> objToClone);
    bool IsManaged(Ref<SceneObject> draggableItemContainer) const;
    /// Given none, it destroys all that are out.
    void DestroyDraggableItemContainer(Ref<SceneObject> draggableItemContainer = {});

protected:
    void WhenDestroyed() override { DestroyDraggableItemContainer(); }
    virtual void OnClone(Ref<ItemContainer> /*oldItemContainer*/, Ref<ItemContainer> /*newItemContainer*/) {}
    virtual void OnItemCloned(Ref<SceneObject> item) { ItemCloned(item); }
};

}
