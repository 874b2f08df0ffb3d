#include "framework/foundation/pausing/StoppableRoutine.h"

#include "framework/foundation/pausing/PauseManager.h"

namespace Kelto {

namespace {

bool IsGamePaused() { return !PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused(); }

}

StoppableRoutine::StoppableRoutine(Ref<Component> component, Routine routine, bool isPausable)
    : RoutineHandle(component->StartRoutine(std::move(routine), isPausable ? &IsGamePaused : nullptr)) {}

Routine WaitIfPaused(bool waitForEndOfFrame) {
    const Wait step = waitForEndOfFrame ? EndOfFrame() : NextFrame();
    while (IsGamePaused())
        co_await step;
}

}
