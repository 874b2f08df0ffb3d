/*
 * Counts the loops of a state from its normalized time, whose whole part is the iteration and
 * whose fraction is the place within it. In a looping state, a fall in the fraction raises
 * `Looped`.
 */
#include "framework/presentation/animation/behaviours/AnimatorBehaviour.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorBehaviour, StateBehaviour);

void AnimatorBehaviour::Describe(Fields<AnimatorBehaviour>& fields) { fields.Optional("id", &AnimatorBehaviour::_id); }

void AnimatorBehaviour::OnStateEnter(Ref<Animator>, const AnimatorStateInfo& stateInfo, int) {
    _iteration = 0;
    _previousNormalizedTime = stateInfo.NormalizedTime;
}

void AnimatorBehaviour::OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    _iteration = static_cast<int>(stateInfo.NormalizedTime);
    const float fraction = stateInfo.NormalizedTime - static_cast<float>(_iteration);
    // A step from 0.95 to 1.02 makes the iteration 1 and the fraction about 0.02, which is below
    // 0.95, so a loop is reported.
    if (stateInfo.Loop && fraction < _previousNormalizedTime) {
        _stateEventArgs = {animator, layerIndex, stateInfo};
        OnLooped();
    }
    _previousNormalizedTime = fraction;
}

void AnimatorBehaviour::OnLooped() { Looped(*this, _stateEventArgs); }

}
