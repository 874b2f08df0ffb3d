#pragma once

#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Analytics {

/// Base of the adapter to one analytics back-end. It holds the first events until that back-end is configured.
class TelemetryService {
public:
    static constexpr size_t QueueCapacity = 21;

    static bool IsEventListed(const std::string& eventName, const std::vector<std::string>& eventList);

    virtual ~TelemetryService() = default;

    bool IsEnabled() const { return Enabled; }
    virtual void SetEnabled(bool isEnabled) { Enabled = isEnabled; }

    virtual std::string GetName() const = 0;
    virtual void Initialize(const std::string& saveManagerKey);

    /// Drops the event when the queue is full or has been flushed.
    virtual void QueueEvent(const std::string& eventName, const TelemetryParameters& parameters);
    /// For when the back-end has its configuration: sends the queue, then what the save library has to report.
    virtual void LogInitEvents();
    /// Sends the queued events that are allowed, and ends the queue for good.
    void LogPendingEventAndFlush();
    virtual bool CanQueueEvents() const = 0;

    virtual bool CanLogEvent(const std::string& eventName) const = 0;
    virtual void LogEvent(const std::string& eventName, const TelemetryParameters& parameters) = 0;
    virtual void StartTimedEvent(const std::string& eventName, const TelemetryParameters& parameters) = 0;
    virtual void EndTimedEvent(const std::string& eventName, const TelemetryParameters& parameters) = 0;

    /// Only stores it; `UpdateUserProperties` sends what is stored.
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
    virtual void RemoveUserProperty(const std::string& key) = 0;
    virtual void AddUserProperty(const std::string& key, const TelemetryParameters& parameters) = 0;
    virtual void AppendUserProperty(const std::string& key, const TelemetryParameters& parameters) = 0;
    virtual void UpdateUserProperties() = 0;

protected:
    using SQueuedEvent = QueuedEvent;

    bool Enabled = true;
    bool DebugEnabled = false;
    bool IsInitialized = false;
    bool LoggingEnabled = false;
    /// The prefix of this service's saved values.
    std::string SaveManagerKey;
    /// None once it has been flushed.
    std::optional<std::vector<SQueuedEvent>> QueuedEvents{std::in_place};

private:
    static void OnSaveManagerEventQueued();
};

}
