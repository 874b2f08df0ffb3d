#pragma once

#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Analytics {

/// The events of one screen, which are logged together when it closes.
class TelemetryContext {
public:
    explicit TelemetryContext(std::string contextName, bool trackTelemetry = true)
        : _contextName(std::move(contextName)), _trackTelemetry(trackTelemetry) {}

    const std::string& GetContextName() const { return _contextName; }
    /// For the context's creator; the facade never asks.
    bool GetTrackTelemetry() const { return _trackTelemetry; }

    void AddEvent(TelemetryEvent telemetryEvent);
    void ClearEvents() { _contextEvents.clear(); }
    void LogEvents() const;

private:
    std::string _contextName;
    bool _trackTelemetry;
    std::vector<TelemetryEvent> _contextEvents;
};

}
