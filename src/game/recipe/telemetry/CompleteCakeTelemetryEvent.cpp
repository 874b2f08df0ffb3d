/*
 * Sends one event for a whole play, joining the outcome passed by the caller with the step name
 * and tab count noted in the fields during play.
 */
#include "game/recipe/telemetry/CompleteCakeTelemetryEvent.h"

#include "engine/core/Strings.h"

namespace Kelto::Baking {

void CompleteCakeTelemetryEvent::LogEvent(const std::string& cakeName, bool isOrder, bool orderSuccess,
                                          int orderFailCount, const std::vector<std::string>& failItems,
                                          bool wasCompleted, int starValue) {
    AddParameter("cake_name", cakeName);
    AddParameter("is_order", Strings::ToText(isOrder));
    AddParameter("order_success", Strings::ToText(orderSuccess));
    AddParameter("order_fail_count", std::to_string(orderFailCount));
    AddParameter("order_fail_items", Strings::Join(failItems, ", "));
    AddParameter("exit_reason", wasCompleted ? "complete" : "quit");
    // Sent for completed plays too, so StepName must be set before this call.
    AddParameter("exit_reason_step", StepName);
    AddParameter(DURATION, GetDurationSecondsString());
    AddParameter("star_value", std::to_string(starValue));
    AddParameter("decoration_tabs_tapped", std::to_string(DecorationsTabsTapped));
    LogAndClear();
    // LogAndClear drops only the parameters, so the fields are reset here for the next play.
    DecorationsTabsTapped = 0;
    StepName.clear();
}

}
