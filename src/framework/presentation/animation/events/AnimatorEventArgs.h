/*
 * Defines what animator events carry: the behaviour that raises them and a small argument struct,
 * passed to listeners as const references.
 */
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

class IAnimatorBehaviour {
public:
    virtual ~IAnimatorBehaviour() = default;

    virtual const std::string& GetID() const = 0;
    /// The completed loops of its state.
    virtual int GetIteration() const = 0;
};

struct AnimatorStateEventArgs {
    // The Engine qualifier is needed because the member has the same name as its type.
    Ref<Engine::Animator> Animator;
    int LayerIndex = 0;
    AnimatorStateInfo StateInfo = {};
};

struct AnimatorStateMachineEventArgs {
    // Qualified for the same reason as in the struct above.
    Ref<Engine::Animator> Animator;
    int StateMachinePathHash = 0;
};

/// The arguments as listeners get them: read-only.
using IAnimatorStateEventArgs = const AnimatorStateEventArgs;
using IAnimatorStateMachineEventArgs = const AnimatorStateMachineEventArgs;

using AnimatorStateEvent = Event<IAnimatorBehaviour&, IAnimatorStateEventArgs&>;
using AnimatorStateMachineEvent = Event<IAnimatorBehaviour&, IAnimatorStateMachineEventArgs&>;

}
