/*
 * Collects events in order, a unique one first discarding those before it, and logs from a copy of
 * the list, which stays filled.
 */
#include "framework/telemetry/TelemetryContext.h"

#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics {

void TelemetryContext::AddEvent(TelemetryEvent telemetryEvent) {
    if (telemetryEvent.IsUniqueEvent()) ClearEvents();
    _contextEvents.push_back(std::move(telemetryEvent));
}

void TelemetryContext::LogEvents() const {
    for (const TelemetryEvent& event : std::vector(_contextEvents))
        KeltoTelemetry::LogEvent(event);
}

}
