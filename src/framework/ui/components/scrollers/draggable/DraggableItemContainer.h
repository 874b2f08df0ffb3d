#pragma once

#include "framework/ui/components/scrollers/ItemContainer.h"

namespace Kelto::UI::Scrollers {

class DraggableItemContainerManager;

/// An event that calls each of its callbacks once, however often it was added.
template <class... Args>
class OnceEachEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Handler;

    void Add(const Handler& handler) { this->AddOnce(handler); }
    template <class Owner, class F>
    void Add(const Owner& owner, F function) {
        this->AddOnce(Handler(owner, std::move(function)));
    }
};

/// A container that leaves the strip and follows the finger, while a copy takes its place.
class DraggableItemContainer : public ItemContainer {
public:
    static void Describe(Fields<DraggableItemContainer>& fields);

    /// With the copy.
    Event<Ref<SceneObject>> ContainerCloned;
    OnceEachEvent<Ref<DraggableItemContainer>> OnItemDraggedOut;

    /// The travel across the axis that pulls the item out.
    Vector2 DragDeltaTolerance{30};
    /// So many times the tolerance across the axis, the finger takes the item out of the strip even after the strip
    /// went along with it: a finger that carries an item on a slant leaves the strip's band.
    static constexpr float OFF_THE_STRIP_TOLERANCES = 2;
    bool AutoDestroy = true;
    bool HandleTouchesOutOfBounds = true;
    Ref<DraggableItemContainerManager> ItemContainersManager;
    /// Set on the one that follows the finger.
    bool HasBeenCloned = false;
    bool IsReadyForDestruction = false;

    /// The copy that stayed in the tray.
    Ref<SceneObject> GetTrayPair() const { return OriginalContainer; }
    void SetTrayPair(Ref<SceneObject> pair);
    bool IsDragging() const;
    void CancelDragging();
    virtual void DestroyDraggableContainer();

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    /// Whether the touch lies beyond either end of the strip that shows the item.
    bool IsPastTheStripsEnd(const TouchEvent& evt) const;
    /// Whether the finger at `touched` has gone so far across the strip from where it pressed that it left its band.
    bool IsOffTheStrip(Vector3 touched) const;

protected:
    void EachFrame() override;
    void WhenAppPaused(bool isPaused) override;
    virtual void Clone(Ref<SceneObject> source);
    virtual void OnContainerCloned(Ref<SceneObject> clone);
    bool ShowsDraggableItem() const;

    Ref<SceneObject> OriginalContainer;

private:
    std::optional<Vector3> _lastValidPosition;
};

}
