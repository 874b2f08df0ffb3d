#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// A component's routine that stands still while the game is paused, repeating its last wait. This is only a handle:
/// it may be empty, copied or dropped, and is true while the routine runs.
class StoppableRoutine : public RoutineHandle {
public:
    StoppableRoutine() = default;
    /// Starts the routine at once.
    StoppableRoutine(Ref<Component> component, Routine routine, bool isPausable = true);
};

inline StoppableRoutine StartStoppableRoutine(Ref<Component> component, Routine routine, bool isPausable = true) {
    return {component, std::move(routine), isPausable};
}

/// `co_await WaitIfPaused();` goes on at the first step at which the game is not paused.
Routine WaitIfPaused(bool waitForEndOfFrame = false);

}
