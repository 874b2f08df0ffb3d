#pragma once

#include "framework/foundation/time/AutoTimer.h"
#include "framework/telemetry/events/IEvent.h"

// A namespace of its own, because the engine has an `Event` too.
namespace Kelto::Analytics::Events {

/// Base of an event class: `class CakeEaten : public Events::Event`.
class Event : public Tracked, public IEvent {
public:
    virtual std::string GetEventName() const = 0;

    const TelemetryEvent* GetTelemetryEvent() const override { return _event ? &*_event : nullptr; }
    void Create() override;
    void AddProperty(const std::string& key, const std::string& value) override;
    void DelayBy(float duration) override;
    void Build() override {}
    void Dispose() override;

private:
    std::unique_ptr<AutoTimer> _timer;
    std::optional<TelemetryEvent> _event;
};

}
