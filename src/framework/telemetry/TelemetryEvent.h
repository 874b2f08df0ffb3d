#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Analytics {

using TelemetryParameters = OrderedMap<std::string, std::string>;

/// An event name with its parameters, and the base of the game's own events.
class TelemetryEvent {
public:
    explicit TelemetryEvent(std::string eventName, bool isUniqueEvent = false)
        : m_EventName(std::move(eventName)), m_IsUniqueEvent(isUniqueEvent) {}

    const std::string& GetEventName() const { return m_EventName; }
    /// A unique event replaces whatever its context has collected.
    bool IsUniqueEvent() const { return m_IsUniqueEvent; }
    const TelemetryParameters& GetParameters() const { return m_Parameters; }

    void AddParameter(const std::string& key, std::string value) { m_Parameters[key] = std::move(value); }
    void RemoveParameter(const std::string& key) { m_Parameters.erase(key); }
    void ClearParameters() { m_Parameters.clear(); }

private:
    std::string m_EventName;
    bool m_IsUniqueEvent;
    TelemetryParameters m_Parameters;
};

/// An event that is kept to be logged later.
struct QueuedEvent {
    std::string EventName;
    TelemetryParameters Parameters;
};

}
