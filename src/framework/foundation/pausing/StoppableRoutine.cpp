/*
 * Starts coroutines that can stand still during the global pause, and offers a wait that a routine
 * can place itself.
 */
#include "framework/foundation/pausing/StoppableRoutine.h"

#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

StoppableRoutine::StoppableRoutine(Ref<Component> component, Routine routine, bool isPausable)
    : RoutineHandle(component->StartRoutine(std::move(routine), isPausable ? &PauseManager::IsGamePaused : nullptr)) {}

Routine WaitIfPaused(bool waitForEndOfFrame) {
    const Wait step = waitForEndOfFrame ? EndOfFrame() : NextFrame();
    // Ends at once when nothing is paused; otherwise it checks again after each step.
    while (PauseManager::IsGamePaused())
        co_await step;
}

}
