/*
 * Logs pending events, found by their type, either at once or when their delay completes, and then
 * disposes of and forgets them.
 */
#include "framework/telemetry/events/EventService.h"

#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics {

std::shared_ptr<IEvent> EventService::Find(std::type_index type) const {
    const auto entry = _events.find(type);
    return entry == _events.end() ? nullptr : entry->second;
}

void EventService::LogPending(std::type_index type) {
    const std::shared_ptr<IEvent> event = Find(type);
    if (!event) return;
    event->Build();
    KeltoTelemetry::LogEvent(*event->GetTelemetryEvent());
    event->Dispose();
    _events.erase(type);
}

void EventService::LogPendingAfter(std::type_index type, float duration) {
    const std::shared_ptr<IEvent> event = Find(type);
    if (!event) return;
    // The handler captures the type and looks the event up again, so one that was already logged
    // is simply not found.
    event->DelayComplete.Add(this, [this, type] { LogPending(type); });
    event->DelayBy(duration);
}

}
