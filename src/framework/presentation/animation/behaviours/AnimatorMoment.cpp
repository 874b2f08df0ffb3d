/*
 * Fires an event when a state's loop reaches a set point, if the iteration and an optional
 * parameter window allow it. Each update first lets the base class count loops, then runs the
 * checks, then invokes the event asset and `Triggered`. Two flags stop repeats: one is cleared at
 * each loop, the other only on entry.
 */
#include "framework/presentation/animation/behaviours/AnimatorMoment.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorMoment, AnimatorBehaviour);

void AnimatorMoment::Describe(Fields<AnimatorMoment>& fields) {
    fields.Optional("event", &AnimatorMoment::_event);
    fields.Optional("isOneShot", &AnimatorMoment::_isOneShot);
    fields.Optional("iterationInterval", &AnimatorMoment::_iterationInterval);
    fields.Optional("normalizedTime", &AnimatorMoment::_normalizedTime);
    fields.Optional("useParameter", &AnimatorMoment::_useParameter);
    fields.Optional("parameterName", &AnimatorMoment::_parameterName);
    fields.Optional("parameterMinValue", &AnimatorMoment::_parameterMinValue);
    fields.Optional("parameterMaxValue", &AnimatorMoment::_parameterMaxValue);
}

void AnimatorMoment::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    AnimatorBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    _hasTriggered = _hasTriggeredForIteration = false;
}

void AnimatorMoment::OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    // Must come first: it sets the iteration that `IsDue` reads, and a loop found here calls
    // `OnLooped`, which rearms the moment.
    AnimatorBehaviour::OnStateUpdate(animator, stateInfo, layerIndex);
    if (!IsParameterInWindow(*animator) || !IsDue(stateInfo)) return;
    _hasTriggered = _hasTriggeredForIteration = true;
    const AnimatorStateEventArgs args{animator, layerIndex, stateInfo};
    if (_event) _event->Invoke(args);
    Triggered(*this, args);
}

void AnimatorMoment::OnLooped() {
    AnimatorBehaviour::OnLooped();
    _hasTriggeredForIteration = false;
}

bool AnimatorMoment::IsParameterInWindow(const Animator& animator) const {
    if (!_useParameter) return true;
    const float value = animator.GetFloat(_parameterName);
    // The minimum is inside the window and the maximum is not, so equal bounds let nothing
    // through.
    return value >= _parameterMinValue && value < _parameterMaxValue;
}

bool AnimatorMoment::IsDue(const AnimatorStateInfo& stateInfo) const {
    if (_hasTriggeredForIteration || (_isOneShot && _hasTriggered)) return false;
    // With an interval of 2 and a point of 0.5, time 2.6 fires (iteration 2, fraction 0.6) but 3.6
    // does not. An interval below 1 counts as 1, which also avoids a remainder by zero.
    return stateInfo.NormalizedTime - static_cast<float>(GetIteration()) >= Math::Clamp01(_normalizedTime) &&
           GetIteration() % std::max(_iterationInterval, 1) == 0;
}

}
