/*
 * Turns a text key into animator events: the key is looked up in the pairings asset, and the
 * events found there are raised with the animator's current state.
 */
#include "framework/presentation/animation/events/AnimatorStateEventInvokerBehaviour.h"

#include "engine/animation/Animator.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorStateEventInvokerBehaviour, Component);

void AnimatorStateEventInvokerBehaviour::Describe(Fields<AnimatorStateEventInvokerBehaviour>& fields) {
    fields.Required("animator", &AnimatorStateEventInvokerBehaviour::_animator);
    fields.Optional("layerIndex", &AnimatorStateEventInvokerBehaviour::_layerIndex);
    fields.Required("stringEventPairs", &AnimatorStateEventInvokerBehaviour::_stringEventPairs);
    fields.Method("InvokeEvent", &AnimatorStateEventInvokerBehaviour::InvokeEvent);
}

void AnimatorStateEventInvokerBehaviour::InvokeEvent(const std::string& eventKey) {
    if (!_stringEventPairs) return;
    const StringEventPair pair = _stringEventPairs->Find(eventKey);
    // Read once before either event is raised, so both report the same state even if a listener of
    // the first changes it.
    const AnimatorStateInfo state = _animator->GetCurrentStateInfo(_layerIndex);
    // Either event may be missing, and an unknown key gives neither.
    if (pair.AnimatorStateEvent) pair.AnimatorStateEvent->Invoke({_animator, _layerIndex, state});
    if (pair.AnimatorStateMachineEvent) pair.AnimatorStateMachineEvent->Invoke({_animator, state.FullPathHash});
}

}
