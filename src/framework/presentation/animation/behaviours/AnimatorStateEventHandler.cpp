/*
 * Connects a component's handler methods to the events of one invoker in an animator.
 * `ForEachBinding` holds the single table of flags, events and methods, and subscribing and
 * unsubscribing both walk it, so the two stay matched. A new event needs a line there and a
 * handler.
 */
#include "framework/presentation/animation/behaviours/AnimatorStateEventHandler.h"

#include "framework/presentation/animation/behaviours/AnimatorStateEventInvoker.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorStateEventHandler, Component);

void AnimatorStateEventHandler::Describe(Fields<AnimatorStateEventHandler>& fields) {
    fields.Optional("animator", &AnimatorStateEventHandler::_animator);
    fields.Optional("behaviourID", &AnimatorStateEventHandler::_behaviourID);
    fields.Optional("flags", &AnimatorStateEventHandler::_flags);
}

void AnimatorStateEventHandler::SetAnimator(Ref<Animator> animator) {
    // The old animator has to be released before the field is overwritten, as its invoker is found
    // through it.
    if (_animator) UnregisterCallbacks(_animator);
    _animator = animator;
    if (_animator) RegisterCallbacks(_animator);
}

// A template, because state events and state machine events have different types and the visitor
// must accept both.
template <class Visit>
void AnimatorStateEventHandler::ForEachBinding(Ref<Animator> animator, Visit visit) {
    const auto invoker = AnimatorBehaviour::Find<AnimatorStateEventInvoker>(animator, _behaviourID);
    // An empty id would match an invoker whose own id is empty, so it is made to bind nothing.
    if (!invoker || _behaviourID.empty()) return;

    using Flags = StateMachineBehaviourFlags;
    using Self = AnimatorStateEventHandler;
    if (HasFlag(_flags, Flags::OnStateEnter)) visit(invoker->StateEntered, &Self::OnStateEntered);
    if (HasFlag(_flags, Flags::OnStateExit)) visit(invoker->StateExited, &Self::OnStateExited);
    if (HasFlag(_flags, Flags::OnStateIK)) visit(invoker->StateIK, &Self::OnStateIK);
    if (HasFlag(_flags, Flags::OnStateMove)) visit(invoker->StateMoved, &Self::OnStateMoved);
    if (HasFlag(_flags, Flags::OnStateUpdate)) visit(invoker->StateUpdated, &Self::OnStateUpdated);
    if (HasFlag(_flags, Flags::OnStateMachineEnter)) visit(invoker->StateMachineEntered, &Self::OnStateMachineEntered);
    if (HasFlag(_flags, Flags::OnStateMachineExit)) visit(invoker->StateMachineExited, &Self::OnStateMachineExited);
}

void AnimatorStateEventHandler::RegisterCallbacks(Ref<Animator> animator) {
    // `SetAnimator` and `WhenEnabled` can both register with the same animator, hence `AddOnce`
    // rather than a plain add.
    ForEachBinding(animator, [this](auto& event, auto method) { event.AddOnce(this, method); });
}

void AnimatorStateEventHandler::UnregisterCallbacks(Ref<Animator> animator) {
    // An animator that was destroyed first has taken its subscriptions with it.
    if (!animator && !animator.GetHandle().IsNull()) return;
    ForEachBinding(animator, [this](auto& event, auto method) { event.Remove(this, method); });
}

}
