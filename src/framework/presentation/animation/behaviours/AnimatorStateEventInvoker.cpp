/*
 * Passes the animator's state callbacks on as events, each gated by its flag. All of them go
 * through `Raise`, which invokes the optional asset and then the event. The start and end of
 * transitions have no callback of their own, so they are worked out by comparing state hashes on
 * enter, update and exit. Two flags keep each of them to one report per entry.
 */
#include "framework/presentation/animation/behaviours/AnimatorStateEventInvoker.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorStateEventInvoker, AnimatorBehaviour);

void AnimatorStateEventInvoker::Describe(Fields<AnimatorStateEventInvoker>& fields) {
    fields.Optional("flags", &AnimatorStateEventInvoker::_flags);
    fields.Optional("stateEnteredEvent", &AnimatorStateEventInvoker::_stateEnteredEvent);
    fields.Optional("stateExitedEvent", &AnimatorStateEventInvoker::_stateExitedEvent);
    fields.Optional("stateIKEvent", &AnimatorStateEventInvoker::_stateIKEvent);
    fields.Optional("stateMovedEvent", &AnimatorStateEventInvoker::_stateMovedEvent);
    fields.Optional("stateTransitionInEndedEvent", &AnimatorStateEventInvoker::_stateTransitionInEndedEvent);
    fields.Optional("stateTransitionOutStartedEvent", &AnimatorStateEventInvoker::_stateTransitionOutStartedEvent);
    fields.Optional("stateUpdatedEvent", &AnimatorStateEventInvoker::_stateUpdatedEvent);
    fields.Optional("stateMachineEnteredEvent", &AnimatorStateEventInvoker::_stateMachineEnteredEvent);
    fields.Optional("stateMachineExitedEvent", &AnimatorStateEventInvoker::_stateMachineExitedEvent);
}

// `Args` is deduced from the event as well as from the last argument, so callers may pass a braced
// list there.
template <class EventAsset, class Args>
void AnimatorStateEventInvoker::Raise(Flags flag, const EventAsset& asset,
                                      const Event<IAnimatorBehaviour&, const Args&>& event, const Args& args) {
    if (!HasFlag(_flags, flag)) return;
    // The asset is optional; subscribers of the event are called with or without it.
    if (asset) asset->Invoke(args);
    event(*this, args);
}

void AnimatorStateEventInvoker::OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo,
                                             int layerIndex) {
    // The base call resets the iteration first, so handlers of `StateEntered` already read 0.
    AnimatorBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    // Rearms both transition events for this new entry.
    _hasTransitionedIn = _isTransitioningOut = false;
    const AnimatorStateEventArgs args{animator, layerIndex, stateInfo};
    Raise(Flags::OnStateEnter, _stateEnteredEvent, StateEntered, args);
    // The state may already be the current one on entry, and then the transition in ends without
    // waiting for an update.
    TestTransitionIn(args);
}

void AnimatorStateEventInvoker::OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo,
                                              int layerIndex) {
    // Runs before the events, so a loop is reported ahead of `StateUpdated` and its handlers see
    // the new iteration.
    AnimatorBehaviour::OnStateUpdate(animator, stateInfo, layerIndex);
    const AnimatorStateEventArgs args{animator, layerIndex, stateInfo};
    Raise(Flags::OnStateUpdate, _stateUpdatedEvent, StateUpdated, args);
    TestTransitionIn(args);
    TestTransitionOut(args);
}

void AnimatorStateEventInvoker::OnStateExit(Ref<Animator> animator, const AnimatorStateInfo& stateInfo,
                                            int layerIndex) {
    const AnimatorStateEventArgs args{animator, layerIndex, stateInfo};
    // A transition may start and finish between two updates. This last test still reports its
    // start, and does so before the exit.
    TestTransitionOut(args);
    Raise(Flags::OnStateExit, _stateExitedEvent, StateExited, args);
    _hasTransitionedIn = _isTransitioningOut = false;
}

void AnimatorStateEventInvoker::OnStateMove(Ref<Animator> animator, const AnimatorStateInfo& stateInfo,
                                            int layerIndex) {
    Raise(Flags::OnStateMove, _stateMovedEvent, StateMoved, {animator, layerIndex, stateInfo});
}

void AnimatorStateEventInvoker::OnStateIK(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    Raise(Flags::OnStateIK, _stateIKEvent, StateIK, {animator, layerIndex, stateInfo});
}

void AnimatorStateEventInvoker::OnStateMachineEnter(Ref<Animator> animator, int pathHash) {
    // Machine events carry a path hash instead of a layer and state info, and leave the transition
    // flags alone.
    Raise(Flags::OnStateMachineEnter, _stateMachineEnteredEvent, StateMachineEntered, {animator, pathHash});
}

void AnimatorStateEventInvoker::OnStateMachineExit(Ref<Animator> animator, int pathHash) {
    Raise(Flags::OnStateMachineExit, _stateMachineExitedEvent, StateMachineExited, {animator, pathHash});
}

void AnimatorStateEventInvoker::Dispose() {
    // Assigning empty events removes the subscribers. The event assets and flags stay, so later
    // callbacks still invoke the assets.
    StateEntered = StateExited = StateIK = StateMoved = StateUpdated = {};
    StateTransitionInEnded = StateTransitionOutStarted = {};
    StateMachineEntered = StateMachineExited = {};
}

void AnimatorStateEventInvoker::TestTransitionIn(IAnimatorStateEventArgs& args) {
    // `Raise` checks the flag as well, but checking here skips the animator lookup and keeps the
    // event from being marked as done.
    if (_hasTransitionedIn || !HasFlag(_flags, Flags::OnStateTransitionInEnded)) return;
    // Until this state is its layer's current one it is still coming in, and the next update tests
    // again.
    if (args.Animator->GetCurrentStateInfo(args.LayerIndex).ShortNameHash != args.StateInfo.ShortNameHash) return;
    _hasTransitionedIn = true;
    Raise(Flags::OnStateTransitionInEnded, _stateTransitionInEndedEvent, StateTransitionInEnded, args);
}

void AnimatorStateEventInvoker::TestTransitionOut(IAnimatorStateEventArgs& args) {
    if (_isTransitioningOut || !HasFlag(_flags, Flags::OnStateTransitionOutStarted)) return;
    const int next = args.Animator->GetNextStateInfo(args.LayerIndex).ShortNameHash;
    // The next state tells where the layer is heading, and a hash of 0 means there is none, so the
    // current state decides. While this state is coming in, next is this state itself and nothing
    // is raised; once next is another state, the way out has begun. A transition from the state to
    // itself keeps the same hash and does not count.
    const int latest = next != 0 ? next : args.Animator->GetCurrentStateInfo(args.LayerIndex).ShortNameHash;
    if (latest == args.StateInfo.ShortNameHash) return;
    _isTransitioningOut = true;
    Raise(Flags::OnStateTransitionOutStarted, _stateTransitionOutStartedEvent, StateTransitionOutStarted, args);
}

}
