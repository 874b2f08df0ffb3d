/*
 * Declares a state behaviour that offers its state's callbacks as events for code and as event
 * assets for content. The overrides feed one private `Raise`, and two private tests derive the
 * transition events from the animator's current and next states. Listeners find the behaviour by
 * the id it inherits.
 */
#pragma once

#include "framework/presentation/animation/behaviours/AnimatorBehaviour.h"
#include "framework/presentation/animation/behaviours/StateMachineBehaviourFlags.h"
#include "framework/presentation/animation/events/ScriptableAnimatorEvents.h"

namespace Kelto::Animations {

/// Turns the flagged moments of its state into events, each raised after its event asset.
class AnimatorStateEventInvoker : public AnimatorBehaviour {
public:
    static void Describe(Fields<AnimatorStateEventInvoker>& fields);

    AnimatorStateEvent StateEntered, StateExited, StateIK, StateMoved, StateUpdated;
    /// At most once for each entry into the state.
    AnimatorStateEvent StateTransitionInEnded, StateTransitionOutStarted;
    // Kept apart from the state events because their arguments differ.
    AnimatorStateMachineEvent StateMachineEntered, StateMachineExited;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateMove(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateIK(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateMachineEnter(Ref<Animator> animator, int pathHash) override;
    void OnStateMachineExit(Ref<Animator> animator, int pathHash) override;

    /// Drops all subscribers.
    virtual void Dispose();

private:
    using Flags = StateMachineBehaviourFlags;

    // Defined in the .cpp file, which is enough because only this class's own methods there call
    // it.
    template <class EventAsset, class Args>
    void Raise(Flags flag, const EventAsset& asset, const Event<IAnimatorBehaviour&, const Args&>& event,
               const Args& args);
    // Called on enter and on each update, until it succeeds once.
    void TestTransitionIn(IAnimatorStateEventArgs& args);
    // Called on each update and once more on exit, in case no update saw the transition.
    void TestTransitionOut(IAnimatorStateEventArgs& args);

    // Starts as none, so neither assets nor events are raised until flags are set.
    Flags _flags = Flags::None;
    std::shared_ptr<ScriptableAnimatorStateEvent> _stateEnteredEvent, _stateExitedEvent, _stateIKEvent,
        _stateMovedEvent, _stateTransitionInEndedEvent, _stateTransitionOutStartedEvent, _stateUpdatedEvent;
    std::shared_ptr<ScriptableAnimatorStateMachineEvent> _stateMachineEnteredEvent, _stateMachineExitedEvent;
    // Cleared on enter and exit, and stays false while its flag is off.
    bool _hasTransitionedIn = false;
    bool _isTransitioningOut = false;
};

}
