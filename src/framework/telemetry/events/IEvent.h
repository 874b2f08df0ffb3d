#pragma once

#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Analytics {

/// An event that several places may add to before `IEventService` logs it.
class IEvent {
public:
    virtual ~IEvent() = default;

    Event<> DelayComplete;

    /// Null until `Create`.
    virtual const TelemetryEvent* GetTelemetryEvent() const = 0;
    virtual void Create() = 0;
    virtual void AddProperty(const std::string& key, const std::string& value) = 0;
    /// In seconds of game time.
    virtual void DelayBy(float duration) = 0;
    /// The last chance to add properties, right before it is logged.
    virtual void Build() = 0;
    virtual void Dispose() = 0;
};

}
