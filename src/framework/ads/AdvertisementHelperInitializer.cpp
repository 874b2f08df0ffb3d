/*
 * Hangs the play-time tracker and its reader on the telemetry hooks, ties the user's advertisement
 * preference to the helper, and then starts the helper, the services and the playtime count in
 * that order. ReadPlayTime runs only when telemetry calls the hook, and copies the tracker's
 * record into the telemetry struct.
 */
#include "framework/ads/AdvertisementHelperInitializer.h"

#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/play-time/PlayTimeTrackerEvents.h"
#include "framework/gates/settings/UserPreferences.h"
#include "framework/telemetry/TelemetryHooks.h"

namespace Kelto::Advertising {

REGISTER_TYPE(AdvertisementHelperSettings, ModuleSettings);
REGISTER_TYPE(AdvertisementHelperInitializer, ModuleInitializer);

namespace {

Analytics::TelemetryHooks::PlayTime ReadPlayTime() {
    Analytics::TelemetryHooks::PlayTime playTime;
    const PlayTimeTracking* record = PlayTimeTrackerEvents::GetPlayTimeTracking();
    // Without a record the caller gets the struct as default-constructed, not an error.
    if (!record) return playTime;
    playTime.TotalMinutes = record->TotalPlaytime;
    playTime.MinutesOfCurrentInstall = record->TotalPlaytimeCurrentInstall;
    playTime.ActiveCalendarMonths = record->ActiveCalendarMonths;
    playTime.Active30DayMonths = record->Active30DayMonths;
    playTime.DailyPlayTime = record->DailyPlayTime;
    playTime.SessionsOfCurrentInstall = record->SessionsCurrentInstall;
    playTime.ActiveDays = record->ActiveDays;
    return playTime;
}

}

void AdvertisementHelperSettings::Describe(Fields<AdvertisementHelperSettings>&) {}

void AdvertisementHelperInitializer::Describe(Fields<AdvertisementHelperInitializer>& fields) {
    fields.Optional("adServices", &AdvertisementHelperInitializer::_adServices);
}

void AdvertisementHelperInitializer::InitializeModule() {
    Analytics::TelemetryHooks::PlayTimeDue.AddOnce(&PlayTimeTrackerEvents::Initialize);
    Analytics::TelemetryHooks::GetPlayTime = &ReadPlayTime;
    Settings::Configurations::UserPreferences::AdvertisementsEnabledApplied.AddOnce(
        &AdvertisementHelper::SetAreAdvertisementsEnabled);
    // The hooks above are set first, so a play-time request or preference change during this call
    // already reaches them.
    AdvertisementHelper::Initialize();
    for (const auto& service : _adServices)
        if (service) service->Initialize();
    AdvertisementHelper::StartPlaytimeTracker();
    OnSuccess();
}

// Reads the helper's shared flag, not state of this object, so it tells nothing about the
// individual ad services.
bool AdvertisementHelperInitializer::IsModuleInitialized() const { return AdvertisementHelper::Initialized; }

}
