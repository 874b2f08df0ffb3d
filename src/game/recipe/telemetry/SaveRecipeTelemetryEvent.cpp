/*
 * Sends a saved recipe card's details as one event.
 */
#include "game/recipe/telemetry/SaveRecipeTelemetryEvent.h"

#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Baking {

void SaveRecipeTelemetryEvent::LogEvent(const std::string& cakeName, const std::string& location,
                                        bool isFavorite) const {
    // Built locally instead of through AddParameter, so nothing needs clearing afterwards and the
    // method can be const.
    const TelemetryParameters parameters = {
        {"cake_name", cakeName}, {"location", location}, {"is_favourite", isFavorite ? "True" : "False"}};
    KeltoTelemetry::LogEvent(GetEventName(), parameters, false);
}

}
