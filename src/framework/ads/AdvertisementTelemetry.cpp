/*
 * Turns ad events into telemetry events of one of two shapes and keeps running totals of watched
 * ads. Log builds the event through GetTelemetryEvent, adds the caller's parameters and passes the
 * result to LogEvent. The builder also depends on shared state in AdvertisementHelper: the
 * secondary service name and the last successful service. The totals follow a separate path, from
 * static counters to SaveManager and to the telemetry user properties.
 */
#include "framework/ads/AdvertisementTelemetry.h"

#include "engine/core/Strings.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/services/AdService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Advertising {

namespace {

// Gives an empty key when there is no flow manager or no current view, so the event is still
// built, with an empty view.
std::string CurrentViewKey() {
    if (FlowManager::IsInstanceNull()) return {};
    const Ref<View> view = FlowManager::Instance()->GetCurrentView();
    return view ? view->GetKey() : std::string();
}

struct WatchedCount {
    AdType Kind;
    const char* Key;
    int* Count;
};

// Saving and loading both walk this table, so a newly counted kind needs its row here to get
// either. The keys name stored totals; after a rename the old total would no longer be found.
// Banner and None have no row.
std::array<WatchedCount, 4> WatchedCounts(int& interstitials, int& rewards, int& videos, int& hubButtons) {
    return {{{AdType::Interstitial, "INTERSTITIAL_WATCHED_COUNT", &interstitials},
             {AdType::Reward, "REWARD_WATCHED_COUNT", &rewards},
             {AdType::Video, "VIDEO_WATCHED_COUNT", &videos},
             {AdType::HubButton, "HUB_BUTTON_WATCHED_COUNT", &hubButtons}}};
}

}

AdTelemetryData::AdTelemetryData(const std::string& eventName, const AdConfig::AdEntry& entry,
                                 const std::string& serviceName, bool includeMediationData, const std::string& duration)
    : m_EventName(eventName.empty() ? UNKNOWN_CODE : eventName), m_AdEntry(entry),
      m_ServiceName(serviceName.empty() ? UNKNOWN_CODE : serviceName), m_IncludeMediationData(includeMediationData),
      m_AdDuration(duration) {}

// Building with mediation data changes shared state, because it clears the secondary service name,
// so build such an event once and reuse the result.
Analytics::TelemetryEvent AdvertisementTelemetry::GetTelemetryEvent(const AdTelemetryData& data) {
    const AdConfig::AdEntry& entry = data.GetAdEntry();
    const std::string location = Strings::ToUpper(entry.Location);
    const std::string type = Strings::ToUpper(entry.Type);
    std::string service = data.GetServiceName();
    // A prompt is credited to the last service that succeeded; if there is none, the name given in
    // the data stays.
    if (data.GetEventName() == AD_PROMPT)
        if (const AdService* last = AdvertisementHelper::GetLastSuccessfulAdService()) service = last->GetServiceName();

    const std::string view = CurrentViewKey();
    if (!data.GetIncludeMediationData()) {
        // Event SHOWN for a Video entry at Default, with service A and secondary service B, is
        // named SHOWN.VIDEO.DEFAULT.A.B. Type and location are upper-cased, the service names are
        // not.
        std::string name = data.GetEventName() + "." + type + "." + location + "." + service;
        if (!AdvertisementHelper::SecondaryAdService.empty()) name += "." + AdvertisementHelper::SecondaryAdService;
        Analytics::TelemetryEvent plain(name);
        plain.AddParameter("view", view);
        plain.AddParameter("custom", "True");
        return plain;
    }

    std::string provider = service;
    std::string mediationService;
    // A secondary service becomes the provider and the main one the mediator: service A with
    // secondary B gives provider B and mediationService A. Without a secondary, A is the provider
    // and mediationService is left out. The main name must be moved before the clear, which keeps
    // B from labelling the next mediated event.
    if (!AdvertisementHelper::SecondaryAdService.empty()) {
        provider = AdvertisementHelper::SecondaryAdService;
        mediationService = service;
        AdvertisementHelper::SecondaryAdService.clear();
    }
    Analytics::TelemetryEvent mediation(data.GetEventName());
    mediation.AddParameter("view", view);
    mediation.AddParameter("custom", "True");
    if (!mediationService.empty()) mediation.AddParameter("mediationService", mediationService);
    mediation.AddParameter("ad_type", type);
    mediation.AddParameter("provider", provider);
    mediation.AddParameter("location_name", entry.Location);
    if (!data.GetAdDuration().empty()) mediation.AddParameter("duration", data.GetAdDuration());
    return mediation;
}

void AdvertisementTelemetry::LogEvent(const std::optional<Analytics::TelemetryEvent>& telemetryEvent) {
    if (telemetryEvent) KeltoTelemetry::LogEvent(*telemetryEvent, false);
}

void AdvertisementTelemetry::Log(const AdTelemetryData& data, const Analytics::TelemetryParameters& extra) {
    Analytics::TelemetryEvent telemetryEvent = GetTelemetryEvent(data);
    for (const auto& [key, value] : extra)
        telemetryEvent.AddParameter(key, value);
    LogEvent(telemetryEvent);
}

void AdvertisementTelemetry::SaveAdCount(AdType kind) {
    for (const WatchedCount& count :
         WatchedCounts(m_InterWatched, m_RewardWatched, m_VideoWatched, m_HubButtonWatched)) {
        if (count.Kind != kind) continue;
        ++*count.Count;
        // Without a save manager the count still grows in memory and in the user property; it is
        // just not stored.
        if (!Saving::SaveManager::IsInstanceNull())
            Saving::SaveManager::Instance()->Save(count.Key, *count.Count, true);
        KeltoTelemetry::SetUserProperty(count.Key, Strings::ToText(*count.Count));
    }
    // Runs for uncounted kinds too, though they change no count.
    KeltoTelemetry::UpdateUserProperties();
}

void AdvertisementTelemetry::LoadAdWatchedCount() {
    if (Saving::SaveManager::IsInstanceNull()) return;
    const auto save = Saving::SaveManager::Instance();
    // The current count is the fallback, so a key that was never saved leaves its counter as it
    // is.
    for (const WatchedCount& count : WatchedCounts(m_InterWatched, m_RewardWatched, m_VideoWatched, m_HubButtonWatched))
        *count.Count = save->Load(count.Key, *count.Count);
}

}
