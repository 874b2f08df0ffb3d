/*
 * Forwards touch phases to the owner's ITouchable and records the latest phase in
 * TouchComponentState. End and cancel both arrive as OnTouchEnded(), and each checks the state for
 * the other, so whichever comes first is the one reported. A begin or move sets the state anew and
 * so reopens reporting.
 */
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Kelto {

TouchableComponent::TouchableComponent(Component& owner, bool swallowsTouches)
    : BaseTouchComponent(owner, swallowsTouches), _touchable(RequireOwner<ITouchable>(owner, "TouchableComponent")) {}

bool TouchableComponent::FingerBegin(const TouchEvent& evt) {
    TouchComponentState = TouchableComponentState::TouchBegan;
    return _touchable && _touchable->OnTouchBegan(evt);
}

void TouchableComponent::FingerMove(const TouchEvent& evt) {
    TouchComponentState = TouchableComponentState::TouchMoved;
    if (_touchable) _touchable->OnTouchMoved(evt);
}

void TouchableComponent::FingerEnd(const TouchEvent& evt) {
    // The state starts as TouchCancel, so an end before any begin or move is dropped too.
    if (TouchComponentState == TouchableComponentState::TouchCancel) return;
    TouchComponentState = TouchableComponentState::TouchEnded;
    if (_touchable) _touchable->OnTouchEnded(evt);
}

void TouchableComponent::FingerCancel(const TouchEvent& evt) {
    if (TouchComponentState == TouchableComponentState::TouchEnded) return;
    TouchComponentState = TouchableComponentState::TouchCancel;
    if (_touchable) _touchable->OnTouchEnded(evt);
}

}
