#pragma once

#include "framework/foundation/services/CoreServices.h"
#include "framework/telemetry/events/IEvent.h"

namespace Kelto::Analytics {

/// Keeps one pending event for each event class. Found in `CoreServices`.
///
///     events->Get<CakeEaten>()->AddProperty("Bites", "7");
///     events->LogEvent<CakeEaten>();
class IEventService {
public:
    virtual ~IEventService() = default;

    /// The pending event, or a new one.
    template <std::derived_from<IEvent> T>
    std::shared_ptr<T> Create() {
        if (const auto pending = Find(typeid(T))) return std::static_pointer_cast<T>(pending);
        auto event = std::make_shared<T>();
        event->Create();
        Keep(typeid(T), event);
        return event;
    }

    template <class T>
    std::shared_ptr<T> Get() {
        return Create<T>();
    }

    /// Without a pending event, neither does anything.
    template <class T>
    void LogEvent() {
        LogPending(typeid(T));
    }
    template <class T>
    void LogEventWithDelay(float duration) {
        LogPendingAfter(typeid(T), duration);
    }

protected:
    virtual std::shared_ptr<IEvent> Find(std::type_index type) const = 0;
    virtual void Keep(std::type_index type, std::shared_ptr<IEvent> event) = 0;
    virtual void LogPending(std::type_index type) = 0;
    virtual void LogPendingAfter(std::type_index type, float duration) = 0;
};

}
