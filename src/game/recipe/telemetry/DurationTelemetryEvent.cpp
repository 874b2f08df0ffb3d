/*
 * Adds up frame times between start and stop and sends the event. A derived class adds its
 * parameters, the duration among them, and then calls LogAndClear, which stops the timer but keeps
 * the time until the next start.
 */
#include "game/recipe/telemetry/DurationTelemetryEvent.h"

#include "engine/core/Math.h"
#include "framework/telemetry/KeltoTelemetry.h"

#include <cmath>

namespace Kelto::Baking {

void DurationTelemetryEvent::SetStartTime() {
    m_CurrentTime = 0;
    m_RunningTimer = true;
}

void DurationTelemetryEvent::UpdateTimer() {
    if (m_RunningTimer) m_CurrentTime += Time::Delta();
}

std::string DurationTelemetryEvent::GetDurationSecondsString() const {
    // Frame times add up with a little error: 150 frames of a sixtieth make 2.5000002, which is a half all the same.
    const double seconds = std::round(m_CurrentTime * 1e4) / 1e4;
    // In the default rounding mode a half goes to the even number: 2.5 gives "2" and 3.5 gives
    // "4".
    return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

void DurationTelemetryEvent::LogDebug() const {
    constexpr const char* RULE = "===================================== \n";
    std::string text = std::string(RULE) + GetEventName() + " \n ";
    for (const auto& [name, value] : GetParameters())
        text += name + " = " + value + "\n";
    Log::Info("{}{}", text, RULE);
}

void DurationTelemetryEvent::LogAndClear() {
    SetStopTime();
    // The parameters are handed over before they are cleared.
    KeltoTelemetry::LogEvent(GetEventName(), TelemetryParameters(GetParameters()), false);
    ClearParameters();
}

}
