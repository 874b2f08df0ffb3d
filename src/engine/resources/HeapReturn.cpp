#include "engine/resources/HeapReturn.h"

#include "engine/core/BackgroundWork.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"

#include <malloc.h>

#include <optional>

namespace Engine::HeapReturn {

namespace {

constexpr double DELAY = 2;

std::optional<double> s_DueTime;
/// The identity of the frame step.
struct HeapReturnStep {};

void GiveBackWhenDue() {
    if (!s_DueTime || Time::Real() < *s_DueTime) return;
    s_DueTime.reset();
    BackgroundWork::Post([] { malloc_trim(0); });
}

void StartHeapReturn() {
    s_DueTime.reset();
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(HeapReturnStep), &GiveBackWhenDue);
}

REGISTER_HOOK(ENGINE_START, StartHeapReturn);

}

void GiveBackSoon() { s_DueTime = Time::Real() + DELAY; }

}
