#pragma once

#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Baking {

/// An event that reports how long something took. Its owner calls `UpdateTimer` every frame.
class DurationTelemetryEvent : public TelemetryEvent {
public:
    static constexpr const char* DURATION = "duration";

    using TelemetryEvent::TelemetryEvent;

    /// From 0.
    void SetStartTime();
    void SetStopTime() { m_RunningTimer = false; }
    void UpdateTimer();
    /// In whole seconds.
    std::string GetDurationSecondsString() const;
    void LogDebug() const;

protected:
    void LogAndClear();

private:
    double m_CurrentTime = 0;
    bool m_RunningTimer = false;
};

}
