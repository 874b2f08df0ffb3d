/*
 * Pulls an item out of a scrolling strip: the pressed container itself leaves and follows the
 * finger, while a copy made by the manager takes its place. OnTouchMoved decides when the finger
 * has gone far enough and calls Clone; from then on HasBeenCloned turns later moves into plain
 * repositioning. OnTouchEnded, CancelDragging and WhenAppPaused end the drag. Items that are not
 * draggable get the base class's move and end handling. Handlers and observers called on the way
 * may destroy the container, so a Ref to itself is tested after such calls.
 */
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainerManager.h"
#include "framework/ui/components/scrollers/draggable/DraggableScrollDataItem.h"

namespace Kelto::UI::Scrollers {

namespace {

// Does nothing without a clip or while no AudioManager exists, so callers need not check either.
void PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(clip);
}

}

REGISTER_TYPE(DraggableItemContainer, ItemContainer);

void DraggableItemContainer::Describe(Fields<DraggableItemContainer>& fields) {
    fields.Optional("dragDeltaTolerance", &DraggableItemContainer::DragDeltaTolerance);
    fields.Optional("autoDestroy", &DraggableItemContainer::AutoDestroy);
    fields.Optional("handleTouchesOutOfBounds", &DraggableItemContainer::HandleTouchesOutOfBounds);
    fields.Optional("itemContainersManager", &DraggableItemContainer::ItemContainersManager);
}

// Keeps HasBeenCloned in step with the pair: the manager passes null for a fresh copy, which marks
// it as still in the strip.
void DraggableItemContainer::SetTrayPair(Ref<SceneObject> pair) {
    OriginalContainer = pair;
    HasBeenCloned = static_cast<bool>(pair);
}

// A plain ScrollDataItem fails the cast and counts as not draggable, as does a container with no
// item.
bool DraggableItemContainer::ShowsDraggableItem() const {
    const Ref<DraggableScrollDataItem> item = GetScrollDataItem().As<DraggableScrollDataItem>();
    return item && item->IsDraggable;
}

bool DraggableItemContainer::IsDragging() const {
    return TouchState == ItemContainerTouchStates::TouchMove && TouchSubState == ItemContainerTouchSubStates::TouchDrag;
}

void DraggableItemContainer::CancelDragging() {
    // Cancelling the touches can run handlers that end this object, so self is tested before the
    // members are read again.
    const Ref<DraggableItemContainer> self = this;
    if (const Ref<TouchableComponent> touch = GetTouchableComponent()) touch->GetTouchHandler().CancelAllTouches();
    if (self && HasBeenCloned && ItemContainersManager) DestroyDraggableContainer();
}

// A managed container goes through the manager, so that its list of containers that are out loses
// the entry as well.
void DraggableItemContainer::DestroyDraggableContainer() {
    if (ItemContainersManager && ItemContainersManager->IsManaged(&GetObject()))
        ItemContainersManager->DestroyDraggableItemContainer(&GetObject());
    else
        GetObject().Destroy();
}

bool DraggableItemContainer::OnTouchBegan(const TouchEvent& evt) {
    if (!HandleTouchesOutOfBounds && IsPastTheStripsEnd(evt)) return false;
    return ItemContainer::OnTouchBegan(evt);
}

// Compares only the coordinate along the strip. With the points at -300 and 300, a touch at 310 is
// past the end and one at exactly 300 is not. Without a camera or both clipping points the answer
// is false, so the touch is accepted and does not take the item out.
bool DraggableItemContainer::IsPastTheStripsEnd(const TouchEvent& evt) const {
    const Ref<ScrollItemController> controller = GetScrollController().As<ScrollItemController>();
    if (!AssignedCamera || !controller || !controller->BeginClippingPoint || !controller->EndClippingPoint)
        return false;
    const int axis = IsVertical ? 1 : 0;
    const float v = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0))[axis];
    const float begin = controller->BeginClippingPoint->GetPosition()[axis];
    const float end = controller->EndClippingPoint->GetPosition()[axis];
    // Between the two points, in whichever order the strip has them, is on the strip.
    return v < std::min(begin, end) || v > std::max(begin, end);
}

// Measures across the strip, in either direction. With a tolerance of 30 and a press at 100, a
// touch at 161 is off the strip and one at 160 is not.
bool DraggableItemContainer::IsOffTheStrip(Vector3 touched) const {
    const int across = IsVertical ? 0 : 1;
    return std::abs(touched[across] - LastTouchedPosition[across]) >
           DragDeltaTolerance[across] * OFF_THE_STRIP_TOLERANCES;
}

void DraggableItemContainer::OnTouchMoved(const TouchEvent& evt) {
    if (!ShowsDraggableItem()) {
        ItemContainer::OnTouchMoved(evt);
        return;
    }
    if (IsAnimating) return;
    const Ref<BaseItemController> controller = GetScrollController();
    // A finger that carries an item along the strip past its end takes the item out with it, even though the strip
    // went along with the finger until then: that is where what the item goes into waits beside the strip.
    const bool pastTheEnd = !HasBeenCloned && IsPastTheStripsEnd(evt);
    // So does one that carries it up off the strip on a slant, from a tray low on the screen to what waits above it,
    // although the strip took the sideways part of the first moves for a scroll.
    const bool offTheStrip =
        !HasBeenCloned && AssignedCamera && IsOffTheStrip(AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0)));
    // Being taken out overrides two checks below: the one that leaves the finger to a moving
    // strip, and the one on the tolerance. It does not override the check on TouchSubState.
    const bool takenOut = pastTheEnd || offTheStrip;
    // Once out, it follows the finger, whatever the strip did before.
    if (!takenOut && !HasBeenCloned && controller &&
        (controller->IsItemControllerMoved() || controller->IsScrollingMomentum()))
        return;
    if (TouchSubState != ItemContainerTouchSubStates::TouchFail &&
        TouchSubState != ItemContainerTouchSubStates::TouchDrag)
        return;
    RemoveTapFeedback();
    if (!AssignedCamera) return;
    // The first point, at the depth of ScreenPoint, places the container; the second, at depth 0,
    // is measured the same way as in the two strip tests above.
    const Vector3 w = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, ScreenPoint.z));
    const Vector3 w0 = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    CurrentTouchedPosition = w0;

    if (HasBeenCloned) {
        // The object keeps its own z, so the shift the manager gave it when it left the strip
        // survives every move.
        GetObject().SetPosition({w.x + OffSet.x, w.y + OffSet.y, GetObject().GetPosition().z});
        NotifyObservers();
        return;
    }
    const int across = IsVertical ? 0 : 1;
    const float d = w0[across] - LastTouchedPosition[across];
    const float tolerance = DragDeltaTolerance[across];
    // The limits themselves still count as inside: with a tolerance of 30, a travel of 30 or -30
    // leaves the item in the strip, and 31 or -31 pulls it out.
    if (!takenOut && d >= -tolerance && d <= tolerance) return;
    const Ref<DraggableItemContainer> self = this;
    OnItemDraggedOut(this);
    if (!self) return;
    // The state is set before Clone, so that observers and ContainerCloned handlers called from it
    // already see IsDragging() as true.
    TouchState = ItemContainerTouchStates::TouchMove;
    TouchSubState = ItemContainerTouchSubStates::TouchDrag;
    Clone(&GetObject());
}

void DraggableItemContainer::OnTouchEnded(const TouchEvent& evt) {
    if (!ShowsDraggableItem()) {
        ItemContainer::OnTouchEnded(evt);
        return;
    }
    RemoveTapFeedback();
    if (IsAnimating) return;
    if (AssignedCamera) CurrentTouchedPosition = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    const Ref<BaseItemController> controller = GetScrollController();
    // Once the strip has moved, the touch ends neither as a tap nor with the drop sound.
    if (controller && !controller->IsItemControllerMoved()) {
        CheckEndTapAction(evt);
        if (IsDragging()) PlaySound(SfxTouchEnded);
    }
    if (HasBeenCloned) {
        // Set even when AutoDestroy is off: the container then stays, marked as ready for other
        // code to remove.
        IsReadyForDestruction = true;
        if (AutoDestroy && ItemContainersManager) DestroyDraggableContainer();
    }
    ReportTouchEnd(evt);
}

// The argument is ignored, and the container copies its own object. If there is no manager or no
// copy comes back, HasBeenCloned stays false and the item has not left the strip.
void DraggableItemContainer::Clone(Ref<SceneObject> /*source*/) {
    if (!ItemContainersManager) return;
    const Ref<SceneObject> copy = ItemContainersManager->Clone(&GetObject());
    if (!copy) return;
    OriginalContainer = copy;
    OnContainerCloned(copy);
}

void DraggableItemContainer::OnContainerCloned(Ref<SceneObject> clone) {
    // Set before the observers run, so they find the container already out.
    HasBeenCloned = true;
    PlaySound(SfxTouchBegin);
    const Ref<DraggableItemContainer> self = this;
    NotifyObservers();
    if (self) ContainerCloned(clone);
}

// Acts on the return from a pause, not on its start, and ends a drag still in progress as a lifted
// finger would, but without reporting a touch end.
void DraggableItemContainer::WhenAppPaused(bool isPaused) {
    if (isPaused || !HasBeenCloned || IsAnimating || !ShowsDraggableItem()) return;
    IsReadyForDestruction = true;
    if (!AutoDestroy || !ItemContainersManager) return;
    // Held in a local so that the manager can still be reached after this container has been given
    // up for destruction.
    const Ref<DraggableItemContainerManager> manager = ItemContainersManager;
    DestroyDraggableContainer();
    if (manager && manager->ScrollController) manager->ScrollController->ResetScrollController();
}

void DraggableItemContainer::EachFrame() {
    const Vector3 position = GetObject().GetPosition();
    // An x that is not a number puts the object back where it was last recorded. Before anything
    // has been recorded there is nothing to restore, and the position is left alone.
    if (std::isnan(position.x)) {
        if (_lastValidPosition) GetObject().SetPosition(*_lastValidPosition);
        return;
    }
    if (!_lastValidPosition || _lastValidPosition->x != position.x || _lastValidPosition->y != position.y)
        _lastValidPosition = position;
}

}
