/*
 * Declares the base for behaviours whose single action can be tied to different animator moments
 * by data. A subclass supplies only OnFlagged; the overrides here decide when it runs, by way of
 * ActOn.
 */
#pragma once

#include "framework/presentation/animation/behaviours/AnimatorBehaviour.h"
#include "framework/presentation/animation/behaviours/StateMachineBehaviourFlags.h"

namespace Kelto::Animations {

/// A behaviour that does one thing at each of the state's callbacks that its flags name.
class FlaggedAnimatorBehaviour : public AnimatorBehaviour {
public:
    static void Describe(Fields<FlaggedAnimatorBehaviour>& fields);

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) override;
    void OnStateMove(Ref<Animator> animator, const AnimatorStateInfo&, int) override;
    void OnStateIK(Ref<Animator> animator, const AnimatorStateInfo&, int) override;
    void OnStateMachineEnter(Ref<Animator> animator, int) override;
    void OnStateMachineExit(Ref<Animator> animator, int) override;

protected:
    // Gets no hint of which callback led here, so an implementation must suit whichever flags are
    // set.
    virtual void OnFlagged(Ref<Animator> animator) = 0;

private:
    void ActOn(StateMachineBehaviourFlags flag, Ref<Animator> animator);

    // With None no bit can match, so OnFlagged is not called until flags are set.
    StateMachineBehaviourFlags _flags = StateMachineBehaviourFlags::None;
};

}
