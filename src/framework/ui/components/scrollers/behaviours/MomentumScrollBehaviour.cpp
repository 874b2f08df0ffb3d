/*
 * Coasting rides on the base class's per-frame scroll. A quick release, Scroll360 or a given
 * velocity sets a speed, a direction and the momentum flag; Update then moves the containers and
 * calls CheckScrollEnd, which slows the coast instead of looking for a target while the flag is
 * up. When the speed is spent, control passes to the snapping scroll or to the normal finish.
 */
#include "framework/ui/components/scrollers/behaviours/MomentumScrollBehaviour.h"

#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"

namespace Kelto::UI::Scrollers {

MomentumScrollBehaviour::MomentumScrollBehaviour(Ref<ScrollItemController> controller)
    : ScrollBehaviour(controller), Decceleration(controller ? controller->GetDecceleration() : 5000),
      IgnoreTapOnScrollingMomentum(controller && controller->GetIgnoreTapOnScrollingMomentum()) {}

void MomentumScrollBehaviour::ResetScrollState() {
    ScrollBehaviour::ResetScrollState();
    _isScrollingMomentum = false;
    RemainingDistanceToAutoScroll = 0;
    IsScrolling360 = false;
}

void MomentumScrollBehaviour::ScrollTo(float velocity, int index, bool scrollToClosest, bool ignoreCurrentIndex) {
    // With the flag left up, CheckScrollEnd would go on slowing the scroll and not stop it at its
    // target.
    if (IsScrollable()) _isScrollingMomentum = false;
    ScrollBehaviour::ScrollTo(velocity, index, scrollToClosest, ignoreCurrentIndex);
}

void MomentumScrollBehaviour::CheckScrollEnd() {
    // A move refused at an end has just reset the state, so the flag is down here and the base
    // check finishes the scroll.
    if (_isScrollingMomentum)
        Deccelerate();
    else
        ScrollBehaviour::CheckScrollEnd();
}

void MomentumScrollBehaviour::ScrollAtMomemtumVelocity(float momentumVelocity) {
    CurrentVelocity = std::abs(momentumVelocity);
    ScrollDirectionModifier = momentumVelocity > 0 ? 1.0f : -1.0f;
    _isScrollingMomentum = true;
    _isScrolling = true;
}

void MomentumScrollBehaviour::OnScrollTouchEnd(Ref<ScrollTouchController> scrollTouchCtrl) {
    if (!_controller || !scrollTouchCtrl) return;
    const bool isScroll = scrollTouchCtrl->TouchSubState == ScrollTouchSubStates::TouchScroll;
    if (isScroll && IsWithinDragAngle) StartScrollMomentum(scrollTouchCtrl);
    if (!_isScrollingMomentum && !TryScrollToSelected(false) && isScroll) OnScrollFinished();
    IsWithinDragAngle = false;
    if (_controller) _controller->NotifyObservers(scrollTouchCtrl);
}

void MomentumScrollBehaviour::StartScrollMomentum(Ref<ScrollTouchController> scrollTouchCtrl) {
    const int axis = _controller->GetAxis();
    const float distance = scrollTouchCtrl->DragPositionOffset[axis] - ScrollStartPosition[axis];
    const float time = Time::Now() - ScrollStartTime;
    // A last sample without travel or time has no speed: the release is an ordinary one.
    if (distance == 0 || time == 0) return;
    // Travel of 30 units in 0.02 seconds gives 1500 a second; at a deceleration of 5000 that
    // coasts for 0.3 seconds and about 225 units.
    const float velocity = distance / time;
    CurrentVelocity = std::abs(velocity);
    ScrollDirectionModifier = velocity > 0 ? 1.0f : -1.0f;
    _isScrollingMomentum = true;
    _isScrolling = true;
}

void MomentumScrollBehaviour::Deccelerate() {
    const float dt = Time::Delta();
    _controller->FindSelectedComponent();
    RemainingDistanceToAutoScroll = std::max(0.0f, RemainingDistanceToAutoScroll - CurrentVelocity * dt);
    // A full pass takes its speed anew from the distance left, so that frame-time errors do not
    // build up; the floor of zero above keeps a negative distance out of the root.
    if (IsScrolling360) CurrentVelocity = std::sqrt(2 * RemainingDistanceToAutoScroll * Decceleration);
    CurrentVelocity -= Decceleration * dt;
    // A move refused at an end of the list has stopped the coast already.
    if (CurrentVelocity > 0 && _isScrolling) return;
    CurrentVelocity = 0;
    _isScrollingMomentum = false;
    _isScrolling = false;
    IsScrolling360 = false;
    if (!TryScrollToSelected(false)) OnScrollFinished();
}

void MomentumScrollBehaviour::Scroll360() {
    if (!IsScrollable() || !_controller) return;
    const float distance = _controller->CalculateScrollerDistance();
    RemainingDistanceToAutoScroll = distance;
    ScrollDirectionModifier = 1;
    _isScrollingMomentum = true;
    _isScrolling = true;
    IsScrolling360 = true;
    // The speed that this deceleration brings to rest after that distance: 2500 units at 5000 give
    // 5000 a second.
    CurrentVelocity = std::sqrt(2 * distance * Decceleration);
}

void MomentumScrollBehaviour::OnItemContainerTouchEnd(Ref<ItemContainer> itemContainer) {
    ItemContainerTouched = false;
    _isItemContainerDragged = false;
    if (_isScrollingMomentum) {
        // A coast that has already moved the strip outlives the lifted finger, and observers hear
        // nothing of the tap.
        if (IsScrollControllerMoved()) return;
        _isScrollingMomentum = false;
        if (IgnoreTapOnScrollingMomentum) return;
    }
    if (_controller) _controller->NotifyObservers(itemContainer);
}

}
