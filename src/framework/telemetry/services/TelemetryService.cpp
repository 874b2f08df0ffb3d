/*
 * Common base work for telemetry services: set-up, and holding events until the service can log
 * them. `QueueEvent` collects events up to a fixed capacity; `LogInitEvents` replays them and
 * closes the queue for good, then passes on what the save manager has queued.
 */
#include "framework/telemetry/services/TelemetryService.h"

#include "engine/platform/AppInfo.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/saving/SaveManagerTelemetry.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics {

namespace {

/// The marker stays true for the whole first run, and turns false in the second.
void AdvanceFirstLaunchMarker() {
    if (SaveManager::IsInstanceNull()) return;
    const auto saves = SaveManager::Instance();
    const std::string key = SaveManagerTelemetry::FirstLaunchEvent;
    if (saves->IsFirstLaunch()) saves->Save(key, !saves->ContainsKey(key));
}

}

bool TelemetryService::IsEventListed(const std::string& eventName, const std::vector<std::string>& eventList) {
    return std::ranges::find(eventList, eventName) != eventList.end();
}

void TelemetryService::Initialize(const std::string& saveManagerKey) {
    SetUserProperty("PLATFORM", "Google");
    SetUserProperty("APP_VERSION", AppInfo::GetVersion());
    // Only the first call sets the key; a repeated `Initialize` keeps it, whatever argument it
    // gets.
    if (!std::exchange(IsInitialized, true)) SaveManagerKey = saveManagerKey + GetName();
    SetEnabled(Enabled);
    AdvanceFirstLaunchMarker();
}

void TelemetryService::QueueEvent(const std::string& eventName, const TelemetryParameters& parameters) {
    // When the queue is full the newest event is dropped and the older ones stay. After the replay
    // there is no queue, and the call does nothing.
    if (QueuedEvents && QueuedEvents->size() < QueueCapacity) QueuedEvents->push_back({eventName, parameters});
}

void TelemetryService::LogInitEvents() {
    SaveManagerTelemetry::EventQueued.AddOnce(&OnSaveManagerEventQueued);
    LogPendingEventAndFlush();
    // Called by hand as well, for events queued before the subscription above.
    OnSaveManagerEventQueued();
}

void TelemetryService::LogPendingEventAndFlush() {
    // Closed before the replay, so nothing logged meanwhile can be added to the list being walked.
    const auto pending = std::exchange(QueuedEvents, std::nullopt);
    if (!pending) return;
    for (const SQueuedEvent& event : *pending)
        if (Enabled && CanLogEvent(event.EventName)) LogEvent(event.EventName, event.Parameters);
}

void TelemetryService::OnSaveManagerEventQueued() {
    // The shared list is emptied before logging, so another service that runs this does not log
    // the same events again.
    for (const auto& event : std::exchange(SaveManagerTelemetry::GetQueuedEvents(), {}))
        KeltoTelemetry::LogEvent(event.Name, event.Parameters, event.IsWhitelistIgnored);
}

}
