/*
 * Gathers the figures of one step in public fields while it is played, then sends them as text
 * parameters and resets them for the next step. CakeName is not reset, so it carries over from
 * step to step.
 */
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"

#include "engine/core/Strings.h"

namespace Kelto::Baking {

void BakeStepTelemetryEvent::AddDecorationType(const std::string& stickerName) {
    // Keeps each name once, in order of first use: star, heart, star is reported as "star, heart".
    if (std::ranges::find(m_AddedDecorations, stickerName) == m_AddedDecorations.end())
        m_AddedDecorations.push_back(stickerName);
}

void BakeStepTelemetryEvent::LogEvent() {
    AddParameter("cake_name", CakeName);
    AddParameter("step_name", StepName);
    // Covers a choice that was set to empty text after the reset.
    AddParameter("step_choice", StepChoice.empty() ? NO_STEP_CHOICE : StepChoice);
    AddParameter("step_number", std::to_string(StepNumber));
    AddParameter("nb_decorations_added", std::to_string(NumDecorationsAdded));
    AddParameter("nb_decorations_removed", std::to_string(NumDecorationsRemoved));
    AddParameter("list_decorations_added",
                 m_AddedDecorations.empty() ? "no_decorations" : Strings::Join(m_AddedDecorations, ", "));
    AddParameter("decoration_tabs_tapped", std::to_string(DecorationsTabsTapped));
    AddParameter(DURATION, GetDurationSecondsString());
    // Sends and then drops the parameters, so they must all be added above.
    LogAndClear();
    ClearData();
}

void BakeStepTelemetryEvent::ClearData() {
    StepName = NO_STEP_NAME;
    StepChoice = NO_STEP_CHOICE;
    StepNumber = 0;
    NumDecorationsAdded = 0;
    NumDecorationsRemoved = 0;
    DecorationsTabsTapped = 0;
    m_AddedDecorations.clear();
}

}
