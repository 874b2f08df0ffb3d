/*
 * Turns seven animator callbacks into a single action. Each callback passes its own flag to ActOn,
 * which compares it with the configured flags and calls the subclass's OnFlagged on a match. Enter
 * and update run the base class handler first, so OnFlagged sees whatever state that handler has
 * set up.
 */
#include "framework/presentation/animation/behaviours/FlaggedAnimatorBehaviour.h"

namespace Kelto::Animations {

REGISTER_TYPE(FlaggedAnimatorBehaviour, AnimatorBehaviour);

void FlaggedAnimatorBehaviour::Describe(Fields<FlaggedAnimatorBehaviour>& fields) {
    fields.Optional("flags", &FlaggedAnimatorBehaviour::_flags);
}

void FlaggedAnimatorBehaviour::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo,
                                            int layerIndex) {
    AnimatorBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    ActOn(StateMachineBehaviourFlags::OnStateEnter, animator);
}

void FlaggedAnimatorBehaviour::OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
    AnimatorBehaviour::OnStateUpdate(animator, stateInfo, layerIndex);
    ActOn(StateMachineBehaviourFlags::OnStateUpdate, animator);
}

void FlaggedAnimatorBehaviour::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    ActOn(StateMachineBehaviourFlags::OnStateExit, animator);
}

void FlaggedAnimatorBehaviour::OnStateMove(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    ActOn(StateMachineBehaviourFlags::OnStateMove, animator);
}

void FlaggedAnimatorBehaviour::OnStateIK(Ref<Animator> animator, const AnimatorStateInfo&, int) {
    ActOn(StateMachineBehaviourFlags::OnStateIK, animator);
}

void FlaggedAnimatorBehaviour::OnStateMachineEnter(Ref<Animator> animator, int) {
    ActOn(StateMachineBehaviourFlags::OnStateMachineEnter, animator);
}

void FlaggedAnimatorBehaviour::OnStateMachineExit(Ref<Animator> animator, int) {
    ActOn(StateMachineBehaviourFlags::OnStateMachineExit, animator);
}

// One set of flags can select several callbacks. With OnStateEnter and OnStateExit set (2 + 4 =
// 6), entering and leaving each run OnFlagged once, while an update (32) shares no bit with 6 and
// does nothing.
void FlaggedAnimatorBehaviour::ActOn(StateMachineBehaviourFlags flag, Ref<Animator> animator) {
    if (HasFlag(_flags, flag)) OnFlagged(animator);
}

}
