/*
 * Backs the typed templates of `IEventService` with a map keyed by event class. `Create` stores a
 * `T` under `typeid(T)`, which is what lets `GetEvent` cast without a check; a mismatched key
 * would break that.
 */
#pragma once

#include "framework/telemetry/events/IEventService.h"

namespace Kelto::Analytics {

class EventService : public Tracked, public IEventService {
public:
    /// Null when none is pending.
    template <class T>
    std::shared_ptr<T> GetEvent() const {
        return std::static_pointer_cast<T>(Find(typeid(T)));
    }

private:
    std::shared_ptr<IEvent> Find(std::type_index type) const override;
    void Keep(std::type_index type, std::shared_ptr<IEvent> event) override { _events[type] = std::move(event); }
    void LogPending(std::type_index type) override;
    void LogPendingAfter(std::type_index type, float duration) override;

    std::unordered_map<std::type_index, std::shared_ptr<IEvent>> _events;
};

}
