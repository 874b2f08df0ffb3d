#pragma once

#include "framework/telemetry/services/TelemetryService.h"

namespace Kelto::Analytics {

/// The analytics service as one of the telemetry services. It stays disabled, queueing the first events, until
/// `AmplitudeWrapper` has set the client up; user properties are cached and handed over before every event.
class AmplitudeTelemetryService : public TelemetryService {
public:
    /// Shared by every instance.
    static OrderedMap<std::string, std::string>& GetUserPropertyCache();

    std::string GetName() const override { return "Amplitude"; }
    void Initialize(const std::string& saveManagerKey) override;
    bool CanQueueEvents() const override { return QueuedEvents.has_value(); }
    void EndTimedEvent(const std::string&, const TelemetryParameters&) override {}
    void RemoveUserProperty(const std::string& key) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;
    void AddUserProperty(const std::string& key, const TelemetryParameters& parameters) override;
    void AppendUserProperty(const std::string& key, const TelemetryParameters& parameters) override;
    void StartTimedEvent(const std::string&, const TelemetryParameters&) override {}
    void UpdateUserProperties() override;
    bool CanLogEvent(const std::string& eventName) const override;
    void LogEvent(const std::string& eventName, const TelemetryParameters& parameters) override;

private:
    bool IsEventAllowed(const std::string& eventName) const;
    bool IsEventBlocked(const std::string& eventName) const;
};

}
