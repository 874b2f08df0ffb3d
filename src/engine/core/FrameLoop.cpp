/*
 * Keeps one ordered list of shared steps for each phase, and runs a phase by walking a copy of its
 * list. The copy lets a step add or remove steps during the walk, and the shared pointers let a
 * removal reach a step that the copy still holds. The lists are static and have no lock, so all
 * calls belong on one thread.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

namespace {

struct LoopStep {
    FrameLoop::StepId Id;
    std::type_index Identity;
    Callback<> Run;
};

using LoopSteps = std::vector<std::shared_ptr<LoopStep>>;

// END_OF_FRAME must stay the last phase, since the number of lists follows from it.
constexpr int PHASE_COUNT = static_cast<int>(ePhase::END_OF_FRAME) + 1;

/// Never destroyed, so that static objects may remove their steps.
LoopSteps& StepsOf(ePhase phase) {
    static auto* phases = new LoopSteps[PHASE_COUNT];
    return phases[static_cast<int>(phase)];
}

/// A walk in progress still holds the step, so it is emptied as well as unlisted.
void EraseStep(LoopSteps& steps, LoopSteps::iterator step) {
    if (step == steps.end()) return;
    // Holds the step past the erase, so that its callback is released only once the list is
    // consistent again.
    const std::shared_ptr<LoopStep> removed = *step;
    steps.erase(step);
    removed->Run = nullptr;
}

}

FrameLoop::StepId FrameLoop::Append(ePhase phase, std::type_index identity, Callback<> step) {
    return Insert(phase, static_cast<int>(StepsOf(phase).size()), identity, std::move(step));
}

FrameLoop::StepId FrameLoop::Insert(ePhase phase, int index, std::type_index identity, Callback<> step) {
    // One counter serves all phases, so an id alone is enough to find its step.
    static StepId lastId = 0;
    LoopSteps& steps = StepsOf(phase);
    // An index equal to the size is valid: Append relies on it.
    if (index < 0 || index > std::ssize(steps)) throw ArgumentOutOfRangeError("index");
    steps.insert(steps.begin() + index, std::make_shared<LoopStep>(LoopStep{++lastId, identity, std::move(step)}));
    return lastId;
}

void FrameLoop::Remove(ePhase phase, std::type_index identity) {
    LoopSteps& steps = StepsOf(phase);
    if (const int index = IndexOf(phase, identity); index >= 0) EraseStep(steps, steps.begin() + index);
}

void FrameLoop::Remove(StepId id) {
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        LoopSteps& steps = StepsOf(static_cast<ePhase>(phase));
        EraseStep(steps, std::ranges::find(steps, id, &LoopStep::Id));
    }
}

int FrameLoop::IndexOf(ePhase phase, std::type_index identity) {
    const LoopSteps& steps = StepsOf(phase);
    const auto found = std::ranges::find(steps, identity, &LoopStep::Identity);
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

void FrameLoop::Run(ePhase phase) {
    for (const std::shared_ptr<LoopStep>& step : LoopSteps(StepsOf(phase))) {
        // Caught for each step, so that the steps after a failed one still run.
        try {
            if (step->Run.HasLostOwner()) Remove(step->Id);
            step->Run();
        } catch (const std::exception& error) {
            Log::Exception(error, SimpleTypeName(step->Identity));
        }
    }
}

void FrameLoop::Clear() {
    // Each list is moved out before its steps are destroyed, so a destructor that calls Remove
    // finds an empty list.
    for (int phase = 0; phase < PHASE_COUNT; ++phase)
        std::exchange(StepsOf(static_cast<ePhase>(phase)), {});
}

}
