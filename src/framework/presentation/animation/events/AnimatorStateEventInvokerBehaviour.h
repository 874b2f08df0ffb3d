/*
 * Declares the component whose InvokeEvent, registered as a method by name, leads from a text key
 * to event assets.
 */
#pragma once

#include "framework/presentation/animation/events/ScriptableStringAnimatorEventPairings.h"

namespace Kelto::Animations {

/// Lets a clip raise event assets: `<Event at="0.4" call="InvokeEvent" with="Landed" />`.
class AnimatorStateEventInvokerBehaviour : public Component {
public:
    static void Describe(Fields<AnimatorStateEventInvokerBehaviour>& fields);

    void InvokeEvent(const std::string& eventKey);

private:
    Ref<Animator> _animator;
    // The layer whose current state is reported to the listeners.
    int _layerIndex = 0;
    std::shared_ptr<ScriptableStringAnimatorEventPairings> _stringEventPairs;
};

}
