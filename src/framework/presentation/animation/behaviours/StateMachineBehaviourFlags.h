/*
 * Defines the callback flags as separate bits, so that one value can hold several moments, and the
 * test for them.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

/// The moments of a state that a behaviour acts on.
enum class StateMachineBehaviourFlags {
    None = 0,
    OnStateEnter = 2,
    OnStateExit = 4,
    OnStateIK = 8,
    OnStateMove = 16,
    OnStateUpdate = 32,
    OnStateMachineEnter = 64,
    OnStateMachineExit = 128,
    OnStateTransitionInEnded = 256,
    OnStateTransitionOutStarted = 512,
};
ENUM_NAMES(StateMachineBehaviourFlags, None, OnStateEnter, OnStateExit, OnStateIK, OnStateMove, OnStateUpdate,
           OnStateMachineEnter, OnStateMachineExit, OnStateTransitionInEnded, OnStateTransitionOutStarted)

inline bool HasFlag(StateMachineBehaviourFlags flags, StateMachineBehaviourFlags flag) {
    // Any shared bit is enough: 6 & 4 gives 4, so true; 6 & 32 gives 0. None never matches.
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}
