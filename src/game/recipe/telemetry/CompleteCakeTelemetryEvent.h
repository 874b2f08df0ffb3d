#pragma once

#include "game/recipe/telemetry/DurationTelemetryEvent.h"

namespace Kelto::Baking {

/// Reports a play of a recipe, finished or not.
class CompleteCakeTelemetryEvent : public DurationTelemetryEvent {
public:
    CompleteCakeTelemetryEvent() : DurationTelemetryEvent("CompleteCake") {}

    int DecorationsTabsTapped = 0;
    /// The step at which the recipe was left.
    std::string StepName;

    void LogEvent(const std::string& cakeName, bool isOrder, bool orderSuccess, int orderFailCount,
                  const std::vector<std::string>& failItems, bool wasCompleted, int starValue);
};

}
