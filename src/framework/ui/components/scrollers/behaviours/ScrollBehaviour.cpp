/*
 * The strip has one scroll position, PreviousPosition, and the controller holds an offset from it
 * for each container. Drags, automatic scrolls, snapping and settling go through MoveWithinEnds,
 * which places the containers, recycles those past a clipping point and pulls the strip back at an
 * end of the list. Update gives a settling glide precedence over a scroll and its end check. A
 * touch start must come before touch moves, since it resets the state and records the offsets.
 * Finishing a scroll snaps if asked to, resets, and then tells the observers.
 */
#include "framework/ui/components/scrollers/behaviours/ScrollBehaviour.h"

#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"

namespace Kelto::UI::Scrollers {

ScrollBehaviour::ScrollBehaviour(Ref<ScrollItemController> controller)
    : ScrollVelocity(controller ? controller->GetScrollVelocity() : 1136), _controller(controller) {
    CurrentVelocity = ScrollVelocity;
    if (controller) SetSnapSpeed(controller->GetSnapSpeed());
}

float ScrollBehaviour::GetDisplacement() const {
    // At 600 a second over 0.02 seconds, a modifier of -1 gives -12. The direction comes from the
    // modifier alone, whatever the sign of the velocity.
    return Time::Delta() * ScrollDirectionModifier * std::abs(CurrentVelocity);
}

float ScrollBehaviour::GetUpwardSign() const { return _controller && _controller->IsVertical ? 1.0f : -1.0f; }

void ScrollBehaviour::Initialize(Ref<ScrollItemController> scrollItemController) {
    // Only the first call takes effect, even when it passes a null controller.
    if (std::exchange(IsInitialized, true)) return;
    _controller = scrollItemController;
    ResetScrollState();
    if (!_controller) return;
    TopIndex = _controller->GetTopIndex();
    BottomIndex = _controller->GetBottomIndex();
}

void ScrollBehaviour::Update() {
    // A glide has the frame to itself and, unlike a scroll, is not held by a pause.
    if (_settleLeft != 0) {
        Settle();
        return;
    }
    // Moved by whatever means, by a finger, a scroll or a finger that then took an item out, the strip left alone
    // comes to rest on whole items.
    if (_mayRestOnCutItems && !_isScrolling && !_isScrollControllerMoved && !ItemContainerTouched &&
        !_isItemContainerDragged) {
        // Taken down before the search, so that a strip with nothing to correct is examined once
        // after a move and not every frame.
        _mayRestOnCutItems = false;
        if (_controller && _controller->RestOnWholeItems && !_controller->SnapItems) SettleOnWholeItems();
        if (_settleLeft != 0) return;
    }
    if (!_isScrolling) return;
    if (IsHandlingPauseManager && !PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused()) return;
    Scroll();
}

void ScrollBehaviour::ResetScrollState() {
    // The mark that the strip may rest on cut items is not touched here, so a strip that has moved
    // still gets its check after a reset.
    _settleLeft = 0;
    ItemContainerTouched = false;
    _isScrolling = false;
    _isScrollControllerMoved = false;
    _isItemContainerDragged = false;
    _isScrollLooping = false;
    IgnoreScrollOnIndex = false;
}

void ScrollBehaviour::ResetBounds() {
    TopIndex = 0;
    // With no containers this is -1, which CanMove and RecycleOne treat as an invalid index.
    BottomIndex = _controller ? _controller->GetContainerCount() - 1 : 0;
}

void ScrollBehaviour::OnSnapped() {
    if (_controller) _controller->NotifyObservers(ScrollItemNotifyState::ItemSnapped);
}

void ScrollBehaviour::OnItemContainerTouchStart(Ref<ItemContainer> itemContainer) {
    ItemContainerTouched = true;
    if (_controller) _controller->NotifyObservers(itemContainer);
}

void ScrollBehaviour::OnItemContainerTouchMoved(Ref<ItemContainer> itemContainer) {
    if (itemContainer && itemContainer->TouchSubState == ItemContainerTouchSubStates::TouchDrag)
        _isItemContainerDragged = true;
    if (_controller) _controller->NotifyObservers(itemContainer);
}

void ScrollBehaviour::OnItemContainerTouchEnd(Ref<ItemContainer> itemContainer) {
    ItemContainerTouched = false;
    _isItemContainerDragged = false;
    if (_controller) _controller->NotifyObservers(itemContainer);
}

void ScrollBehaviour::MoveItemContainersByPositionOffset(Vector3 positionOffset) {
    _isScrollControllerMoved = true;
    _mayRestOnCutItems = true;
    const int axis = _controller->GetAxis();
    for (int i = 0; i < _controller->GetContainerCount() && i < std::ssize(_controller->ScrollItemContainersOffset);
         ++i) {
        const Ref<SceneObject> container = _controller->ItemContainers[i];
        if (!container) continue;
        Vector3 position = container->GetPosition();
        // The place is worked out afresh and not added to: a scroll position of 30 and a stored
        // offset of 200 give 230, however often this runs.
        position[axis] = positionOffset[axis] + _controller->ScrollItemContainersOffset[i][axis];
        container->SetPosition(position);
    }
}

bool ScrollBehaviour::OnScrollTouchStart(Ref<ScrollTouchController> scrollTouchCtrl) {
    ResetScrollState();
    if (!_controller || !scrollTouchCtrl) return false;
    // Offsets are taken against the finger's present value, so the strip does not jump at the
    // first move: a container at 200 with a drag offset of 50 stores 150, and a drag to 60 puts it
    // at 210.
    PreviousPosition = scrollTouchCtrl->DragPositionOffset;
    const int axis = _controller->GetAxis();
    for (int i = 0; i < _controller->GetContainerCount() && i < std::ssize(_controller->ScrollItemContainersOffset);
         ++i)
        if (const Ref<SceneObject> container = _controller->ItemContainers[i])
            _controller->ScrollItemContainersOffset[i][axis] = container->GetPosition()[axis] - PreviousPosition[axis];
    PreviousTime = ScrollStartTime = Time::Now();
    ScrollStartPosition = PreviousPosition;
    _controller->NotifyObservers(scrollTouchCtrl);
    return IsScrollable();
}

void ScrollBehaviour::OnScrollTouchMoved(Ref<ScrollTouchController> scrollTouchCtrl) {
    IsWithinDragAngle = false;
    if (!_controller || !scrollTouchCtrl) return;
    const Vector3 drag = scrollTouchCtrl->DragPositionOffset;
    const Vector3 change = drag - PreviousPosition;
    if (IsScrollable() && scrollTouchCtrl->TouchSubState != ScrollTouchSubStates::TouchFail) {
        const int axis = _controller->GetAxis();
        const float along = change[axis];
        // The axis is 0 or 1, so this is the other one. A change of 10 along and 4 across has a
        // ratio of 0.4 and scrolls if the limit is higher.
        const float across = change[1 - axis];
        if (along != 0 && std::abs(across / along) < _controller->MaxScrollableAngleRatio) {
            IsWithinDragAngle = true;
            if (along * GetUpwardSign() > 0)
                MoveUpwards(drag);
            else
                MoveDownwards(drag);
        }
    }
    // The last sample is saved before it is overwritten, as the release speed is measured from it.
    // A change outside the angle advances the samples too; the next accepted move catches up,
    // since it places the containers from the whole drag offset.
    ScrollStartPosition = PreviousPosition;
    ScrollStartTime = PreviousTime;
    PreviousPosition = drag;
    PreviousTime = Time::Now();
    _controller->FindSelectedComponent();
    if (_isScrollControllerMoved) _controller->NotifyObservers(scrollTouchCtrl);
}

bool ScrollBehaviour::TryScrollToSelected(bool scrollToClosest) {
    // On false the caller has to finish the scroll itself.
    if (GetSnapSpeed() <= 0 || !_controller->SnapItems || !HasSelection()) return false;
    ScrollTo(GetSnapSpeed(), _controller->ScrollItemReferenceIndex[_controller->SelectedIndex], scrollToClosest, false);
    return true;
}

void ScrollBehaviour::OnScrollTouchEnd(Ref<ScrollTouchController> scrollTouchCtrl) {
    if (!_controller) return;
    // Observers learn of the release before a snapping scroll announces its start.
    _controller->NotifyObservers(scrollTouchCtrl);
    if (!TryScrollToSelected(true)) OnScrollFinished();
}

float ScrollBehaviour::GetReleaseVelocity(const ScrollTouchController& scrollTouchCtrl) const {
    const int axis = _controller->GetAxis();
    const float distance = scrollTouchCtrl.DragPositionOffset[axis] - ScrollStartPosition[axis];
    const float time = Time::Now() - ScrollStartTime;
    return time > 0 ? distance / time : 0;
}

// The first test catches a strip already past its stop, the second the overshoot of this very move
// once the containers are placed and recycled. The reset after a refusal is virtual, so it ends a
// derived class's motion as well.
bool ScrollBehaviour::MoveWithinEnds(Vector3 positionOffset, bool upwards) {
    if (_controller && CanMove(positionOffset, upwards)) {
        MoveItemContainersByPositionOffset(positionOffset);
        SwitchItemContainers(positionOffset, upwards);
        if (CanMove(positionOffset, upwards)) return true;
    }
    ResetScrollState();
    return false;
}

// The layout sign points towards the later items. With a sign of 1, a last container centred at
// 250 with a half extent of 50 and a padding of 10 reaches 310; against an end point at 300 the
// offset is 10.
float ScrollBehaviour::GetOffsetFromStop(int index, bool upwards) {
    const int axis = _controller->GetAxis();
    const float side = _controller->GetLayoutSign();
    const Bounds bounds = _controller->GetContainerBounds(index);
    const float reach = bounds.GetExtents()[axis] + _controller->PaddingPerItem;
    if (upwards) return bounds.Center[axis] + side * reach - _controller->EndClippingPoint->GetPosition()[axis];
    return bounds.Center[axis] - side * reach - _controller->BeginClippingPoint->GetPosition()[axis];
}

bool ScrollBehaviour::CanMove(Vector3 positionOffset, bool upwards) {
    const int containers = _controller->GetContainerCount();
    const auto isValid = [containers](int index) { return index >= 0 && index < containers; };
    // Without a valid first and last container no end can be found, so only a looping list may
    // move.
    if (!isValid(TopIndex) || !isValid(BottomIndex)) return _controller->IsLoopable;
    if (_controller->IsLoopable) return true;
    const auto& references = _controller->ScrollItemReferenceIndex;
    const int index = upwards ? BottomIndex : TopIndex;
    if (references.empty() || index >= std::ssize(references) || !_controller->ItemContainers[index] ||
        !_controller->BeginClippingPoint || !_controller->EndClippingPoint)
        return true;
    const int endItem = upwards ? _controller->GetItemCount() - 1 : 0;
    // Until the outermost container shows the end item, recycling can still bring further ones.
    if (references[index] != endItem) return true;
    const float a = GetOffsetFromStop(index, upwards);
    const float side = _controller->GetLayoutSign();
    // With a layout sign of 1, an upward offset of 10 leaves room, while -10 means that the last
    // item has come 10 too far; the containers then go back by that much and the move is refused.
    const bool isPast = upwards ? a * side <= 0 : a * side >= 0;
    if (!isPast) return true;
    OffsetContainers(a, positionOffset);
    return false;
}

void ScrollBehaviour::OffsetContainers(float offset, Vector3 containerOffset) {
    const int axis = _controller->GetAxis();
    for (int i = 0; i < _controller->GetContainerCount() && i < std::ssize(_controller->ScrollItemContainersOffset);
         ++i) {
        const Ref<SceneObject> container = _controller->ItemContainers[i];
        if (!container) continue;
        Vector3 position = container->GetPosition();
        position[axis] -= offset;
        container->SetPosition(position);
        // The stored offset has to take in the correction, or the next placement from the scroll
        // position would undo it.
        _controller->ScrollItemContainersOffset[i][axis] = position[axis] - containerOffset[axis];
    }
}

void ScrollBehaviour::SwitchItemContainers(Vector3 positionOffset, bool upwards) {
    // One long move can carry several containers out, so there is a pass for each; a pass that
    // finds none to recycle changes nothing.
    for (int pass = 0; pass < _controller->GetContainerCount(); ++pass)
        RecycleOne(positionOffset, upwards);
}

bool ScrollBehaviour::RecycleOne(Vector3 positionOffset, bool upwards) {
    ScrollItemController& controller = *_controller;
    const int containers = controller.GetContainerCount();
    auto& references = controller.ScrollItemReferenceIndex;
    if (TopIndex < 0 || TopIndex >= containers || BottomIndex < 0 || BottomIndex >= containers ||
        std::ssize(references) < containers || !controller.BeginClippingPoint || !controller.EndClippingPoint)
        return false;
    const int axis = controller.GetAxis();
    const int across = 1 - axis;
    const float side = controller.GetLayoutSign();
    // Upwards, the first container leaves and goes behind the last; downwards, the last goes
    // before the first.
    const int leaving = upwards ? TopIndex : BottomIndex;
    const int neighbour = upwards ? BottomIndex : TopIndex;
    const Ref<SceneObject> object = controller.ItemContainers[leaving];
    if (!object) return false;

    const Vector3 at = object->GetPosition();
    const float half = controller.GetContainerBounds(leaving).GetExtents()[axis];
    const float edge =
        upwards ? controller.BeginClippingPoint->GetPosition()[axis] : controller.EndClippingPoint->GetPosition()[axis];
    // Past the begin point against the layout, or past the end point with it.
    const bool hasLeft = upwards ? (at[axis] - edge) * -side > half : (at[axis] - edge) * side > half;
    // With a layout sign of 1, a begin point at 0 and a half extent of 50, a container at -60 has
    // left upwards and one at -40 has not.
    if (!hasLeft) return false;
    const int item = upwards ? controller.GetNextDataIndex(references[neighbour])
                             : controller.GetPreviousDataIndex(references[neighbour]);
    // An index that does not go on in the direction of travel, such as 0 after 9, has wrapped. A
    // list that does not loop then leaves the container where it is.
    const bool isInOrder = upwards ? item > references[neighbour] : item < references[neighbour];
    if (!controller.IsLoopable && !isInOrder) return false;

    references[leaving] = item;
    // The image is updated before the bounds are read, as the new item may differ in size from the
    // old one.
    controller.UpdateContainerImage(leaving);
    const float adjustment = controller.GetScrollItemContainerAdjustment(object);
    const Bounds mine = controller.GetContainerBounds(leaving);
    Vector3 position = object->GetPosition();
    if (controller.ItemContainers[neighbour]) {
        const Bounds next = controller.GetContainerBounds(neighbour);
        const float gap = mine.GetExtents()[axis] + next.GetExtents()[axis] + controller.PaddingPerItem;
        // With a layout sign of 1, going upwards, a neighbour centred at 300, two half extents of
        // 50 and a padding of 10 put the drawn centre at 410. The first term keeps the object's
        // own distance from its drawn centre.
        position[axis] = (at[axis] - mine.Center[axis]) + next.Center[axis] + (upwards ? side : -side) * gap;
        object->SetPosition(position);
        // Without this the next move would put the container back where it left.
        if (leaving < std::ssize(controller.ScrollItemContainersOffset))
            controller.ScrollItemContainersOffset[leaving][axis] = position[axis] - positionOffset[axis];
    }
    Vector3 local = object->GetLocalPosition();
    local[across] = adjustment + (object->GetPosition()[across] - mine.Center[across]);
    object->SetLocalPosition(local);

    // The container just moved is the new outermost one, and the opposite end passes to the one
    // beside it in container order.
    if (upwards) {
        BottomIndex = leaving;
        TopIndex = controller.GetNextIndex(leaving);
    } else {
        TopIndex = leaving;
        BottomIndex = controller.GetPreviousIndex(leaving);
    }
    return true;
}

void ScrollBehaviour::ScrollTo(float velocity, int index, bool scrollToClosest, bool ignoreCurrentIndex) {
    if (!IsScrollable() || !_controller) return;
    const int items = _controller->GetItemCount();
    if (items == 0) return;
    // With ten items, -3 becomes 9 in a looping list and 0 in another; 12 becomes 0 or 9.
    if (index < 0) index = _controller->IsLoopable ? items - 1 : 0;
    if (index >= items) index = _controller->IsLoopable ? 0 : items - 1;
    _isScrollLooping = false;
    ScrollingToIndex = index;
    CurrentVelocity = velocity;
    // Set before the direction is chosen, because that step takes it down again when there is
    // nothing to scroll, and then no start is announced.
    _isScrolling = true;
    IgnoreScrollOnIndex = ignoreCurrentIndex;
    CheckScrollDirection(scrollToClosest);
    if (_isScrolling) _controller->NotifyObservers(ScrollItemNotifyState::ScrollStarted);
}

bool ScrollBehaviour::HasSelection() const {
    // This must hold before GetSelectedOffset is called or SelectedIndex is used as a subscript.
    return _controller && _controller->SelectedIndex >= 0 &&
           _controller->SelectedIndex < std::ssize(_controller->ScrollItemReferenceIndex) &&
           _controller->SelectedIndex < _controller->GetContainerCount() &&
           _controller->ItemContainers[_controller->SelectedIndex];
}

float ScrollBehaviour::GetSelectedOffset() const {
    const int axis = _controller->GetAxis();
    return _controller->ItemContainers[_controller->SelectedIndex]->GetPosition()[axis] -
           _controller->GetCenterPoint()->GetPosition()[axis];
}

void ScrollBehaviour::CheckScrollDirection(bool scrollToClosest) {
    _controller->FindSelectedComponent();
    if (!HasSelection()) {
        _isScrolling = false;
        return;
    }
    const int item = _controller->ScrollItemReferenceIndex[_controller->SelectedIndex];
    const int to = ScrollingToIndex;
    const int items = _controller->GetItemCount();
    const float forward = _controller->IsVertical ? 1.0f : -1.0f;
    // The target is selected already, so its side of the centre decides. Exactly at the centre the
    // scroll ends, unless it is to pass over the target; then the earlier direction stays.
    if (item == to) {
        const float offset = GetSelectedOffset();
        if (offset < 0)
            ScrollDirectionModifier = 1;
        else if (offset > 0)
            ScrollDirectionModifier = -1;
        else
            _isScrolling = IgnoreScrollOnIndex;
        return;
    }
    if (!_controller->IsLoopable) {
        ScrollDirectionModifier = to > item ? forward : -forward;
    } else if (!scrollToClosest) {
        ScrollDirectionModifier = forward;
    } else if (item < to) {
        // With ten items, 1 to 4 is three steps and goes forward; 1 to 8 is seven and goes back
        // through the loop.
        ScrollDirectionModifier = to - item <= items / 2 ? forward : -forward;
    } else {
        const int d = item - to;
        // With ten items, 8 to 5 goes back and 8 to 1 goes forward. At exactly half of an even
        // count, such as 8 to 3, neither test holds and the direction stays as it was.
        if (d < (items + 1) / 2)
            ScrollDirectionModifier = -forward;
        else if (d > items / 2)
            ScrollDirectionModifier = forward;
    }
}

void ScrollBehaviour::ScrollLoop(float velocity, bool upward) {
    // While this is up the end check looks for no target, so the scroll runs until something else
    // ends it, such as a touch start, a ScrollTo or a refused move.
    _isScrollLooping = true;
    _isScrolling = true;
    CurrentVelocity = std::abs(velocity);
    const bool isVertical = _controller && _controller->IsVertical;
    ScrollDirectionModifier = (isVertical && upward) || (!isVertical && !upward) ? 1.0f : -1.0f;
}

void ScrollBehaviour::MoveAlong(float sign, Vector3 positionOffset) {
    if (sign > 0)
        MoveUpwards(positionOffset);
    else
        MoveDownwards(positionOffset);
}

void ScrollBehaviour::Scroll() {
    if (!_controller) return;
    PreviousPosition[_controller->GetAxis()] += GetDisplacement();
    // In a horizontal strip a modifier of -1 times an upward sign of -1 gives 1, so a scroll to
    // the left is an upward move.
    MoveAlong(ScrollDirectionModifier * GetUpwardSign(), PreviousPosition);
    CheckScrollEnd();
}

void ScrollBehaviour::CheckScrollEnd() {
    if (!_controller) return;
    // A looping scroll has no target.
    if (!_isScrollLooping) {
        // This is the selection found before the present move, so a target that one step has
        // carried well past the centre still counts.
        const int selected = _controller->SelectedIndex;
        if (HasSelection() && _controller->ScrollItemReferenceIndex[selected] == ScrollingToIndex) {
            const float offset = GetSelectedOffset();
            // The side is tested and not equality, since a step can jump over the centre.
            if ((ScrollDirectionModifier > 0 && offset >= 0) || (ScrollDirectionModifier < 0 && offset <= 0))
                _isScrolling = IgnoreScrollOnIndex;
        } else {
            // Once another item is selected, the one pass over the target is used up, and the
            // scroll stops when it comes round again.
            IgnoreScrollOnIndex = false;
        }
    }
    _controller->FindSelectedComponent();
    if (!_isScrolling) OnScrollFinished();
}

void ScrollBehaviour::OnScrollFinished() {
    if (!_controller) return;
    // Snapping marks the strip as moved, so the reset has to follow it. Observers come last, so
    // that a scroll started by one of them is not wiped.
    if (_controller->SnapItems) SnapToSelectedComponent();
    ResetScrollState();
    _controller->NotifyObservers(ScrollItemNotifyState::ScrollFinished);
}

float ScrollBehaviour::FindMoveToWholeItems() const {
    if (!_controller || !_controller->BeginClippingPoint || !_controller->EndClippingPoint) return 0;
    const int axis = _controller->GetAxis();
    const float a = _controller->BeginClippingPoint->GetPosition()[axis];
    const float b = _controller->EndClippingPoint->GetPosition()[axis];
    const float low = std::min(a, b), high = std::max(a, b);
    // Each item as it is drawn, along the axis.
    std::vector<std::pair<float, float>> drawn;
    for (int i = 0; i < _controller->GetContainerCount(); ++i) {
        const Ref<SceneObject> container = _controller->ItemContainers[i];
        if (!container || !container->IsActiveInHierarchy()) continue;
        std::optional<std::pair<float, float>> extent;
        for (const Ref<Renderer>& picture : container->GetComponentsInChildren<Renderer>()) {
            if (!picture->IsEnabled()) continue;
            const Bounds bounds = picture->GetBounds();
            if (bounds.Size[axis] <= 0) continue;
            // Several pictures in a container count as one span from the lowest edge to the
            // highest; a container with none drawn is left out.
            extent = extent ? std::pair(std::min(extent->first, bounds.GetMin()[axis]),
                                        std::max(extent->second, bounds.GetMax()[axis]))
                            : std::pair(bounds.GetMin()[axis], bounds.GetMax()[axis]);
        }
        if (extent) drawn.push_back(*extent);
    }
    // A hair over an end is no cut.
    constexpr float slack = 1;
    // With an end at 300, an item from 250 to 350 is cut, while one from 200 to 300.5 is not.
    const auto cutAfter = [&](float move) {
        return std::ranges::any_of(drawn, [&](const std::pair<float, float>& item) {
            const float from = item.first + move, to = item.second + move;
            return (from < low - slack && to > low + slack) || (from < high - slack && to > high + slack);
        });
    };
    if (!cutAfter(0)) return 0;
    // The ways that bring an item's side onto an end, tried from the least.
    std::vector<float> moves;
    for (const auto& [from, to] : drawn)
        for (const float end : {low, high})
            moves.insert(moves.end(), {end - from, end - to});
    std::ranges::sort(moves, {}, [](float move) { return std::abs(move); });
    // In a strip from 0 to 300 with items at 20 to 120, 130 to 230 and 240 to 340, a move of -20
    // still cuts the third and -40 cuts the first; 60 cuts none and is returned.
    for (const float move : moves)
        if (!cutAfter(move)) return move;
    return 0;
}

void ScrollBehaviour::SettleOnWholeItems() {
    if (!IsScrollable() || !_controller) return;
    _settleLeft = FindMoveToWholeItems();
    // The glide starts from where the containers are, which a finger that went on after taking an item out of the
    // strip left behind the scroll position.
    const int axis = _controller->GetAxis();
    for (int i = 0; i < _controller->GetContainerCount() && i < std::ssize(_controller->ScrollItemContainersOffset);
         ++i)
        if (const Ref<SceneObject> container = _controller->ItemContainers[i]) {
            PreviousPosition[axis] = container->GetPosition()[axis] - _controller->ScrollItemContainersOffset[i][axis];
            // One container is enough, since they share the scroll position.
            break;
        }
}

void ScrollBehaviour::Settle() {
    if (!_controller) {
        _settleLeft = 0;
        return;
    }
    const float speed = GetSnapSpeed() > 0 ? GetSnapSpeed() : SETTLE_SPEED;
    // With 60 left, 600 a second and a frame of 0.02 seconds, the step is 12 and 48 remain; the
    // clamp keeps the last step from overshooting.
    const float step = std::clamp(_settleLeft, -speed * Time::Delta(), speed * Time::Delta());
    _settleLeft -= step;
    if (std::abs(_settleLeft) < 0.01f) _settleLeft = 0;
    const float left = _settleLeft;
    PreviousPosition[_controller->GetAxis()] += step;
    // Refused at an end of the list, it rests where it is.
    if (!MoveWithinEnds(PreviousPosition, step * GetUpwardSign() > 0)) return;
    _settleLeft = left;
    // At rest, its items take touches again.
    if (_settleLeft == 0) _isScrollControllerMoved = false;
}

void ScrollBehaviour::SnapToSelectedComponent() {
    _controller->FindSelectedComponent();
    if (!HasSelection()) return;
    const int axis = _controller->GetAxis();
    const Vector3 selected = _controller->ItemContainers[_controller->SelectedIndex]->GetPosition();
    const Vector3 centre = _controller->GetCenterPoint()->GetPosition();
    // With the selected container at 130 and the centre at 100, the scroll position drops by 30
    // and the container lands on 100.
    PreviousPosition -= selected - centre;
    // A container above the centre has to come down and one left of it has to go right; both are
    // downward moves, and going through them keeps the end checks and recycling in force.
    const bool isAfter = _controller->IsVertical ? selected[axis] >= centre[axis] : selected[axis] <= centre[axis];
    if (isAfter)
        MoveDownwards(PreviousPosition);
    else
        MoveUpwards(PreviousPosition);
    OnSnapped();
}

}
