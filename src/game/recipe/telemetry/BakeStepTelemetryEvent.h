#pragma once

#include "game/recipe/telemetry/DurationTelemetryEvent.h"

namespace Kelto::Baking {

/// Reports a finished step. Whoever learns something about the step in play notes it here.
class BakeStepTelemetryEvent : public DurationTelemetryEvent {
public:
    static constexpr const char* NO_STEP_NAME = "no_step_name";
    static constexpr const char* NO_STEP_CHOICE = "no_step_choice";

    explicit BakeStepTelemetryEvent(std::string eventName = "CompleteBakeStep", bool isUniqueEvent = false)
        : DurationTelemetryEvent(std::move(eventName), isUniqueEvent) {}

    std::string CakeName = "no_cake_name";
    std::string StepName = NO_STEP_NAME;
    std::string StepChoice = NO_STEP_CHOICE;
    int StepNumber = 0;
    int NumDecorationsAdded = 0;
    int NumDecorationsRemoved = 0;
    int DecorationsTabsTapped = 0;

    void AddDecorationType(const std::string& stickerName);
    /// Sends it, and clears the step's data.
    void LogEvent();
    void ClearData();

private:
    std::vector<std::string> m_AddedDecorations;
};

}
