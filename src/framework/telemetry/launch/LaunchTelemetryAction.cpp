/*
 * Feeds telemetry at launch in two ways: user properties, mostly handed over as functions so that
 * a push reads current values, and a series of events logged straight away. `Invoke` registers the
 * properties, then starts the location reporting, then calls `TriggerTelemetryEvents`. The small
 * helpers fall back to a default where a service, device or hook is absent, so the launch is still
 * reported. Reading the day count also writes saved data, so its result stays in a static string
 * until the engine stops. A second action hands the quit dialog to the screen flow.
 */
#include "framework/telemetry/launch/LaunchTelemetryAction.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/BridgeValue.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/time/ValidatedTime.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/platform/IApplicationService.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryHooks.h"
#include "framework/telemetry/abtesting/ABTest.h"
#include "framework/telemetry/abtesting/ABTestConfiguration.h"
#include "framework/telemetry/launch/TelemetryLocationInfo.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"

namespace Kelto::Analytics {

REGISTER_TYPE(LaunchTelemetryAction, ScriptableAction);
REGISTER_TYPE(LaunchAndroidAction, ScriptableAction);
REGISTER_TYPE(CloudStorageDebugButtons, Component);
// The cached day count is static, so a second run in the same process would report the first run's
// number if it were not cleared here.
REGISTER_HOOK(ENGINE_STOP, LaunchTelemetryAction::ForgetDaysSinceLastLaunch);

namespace {

constexpr const char* ShortDatePattern = "MM/dd/yyyy";

std::string ToText(bool value) { return value ? "True" : "False"; }
std::string OnOff(bool value) { return value ? "On" : "Off"; }

// While the hook is unset, the defaults of the struct itself are reported; `GetPlayTime` follows
// the same rule.
TelemetryHooks::SoundSwitches GetSoundSwitches() {
    return TelemetryHooks::GetSoundSwitches ? TelemetryHooks::GetSoundSwitches() : TelemetryHooks::SoundSwitches();
}

TelemetryHooks::PlayTime GetPlayTime() {
    return TelemetryHooks::GetPlayTime ? TelemetryHooks::GetPlayTime() : TelemetryHooks::PlayTime();
}

std::string GetLocaleId() {
    const auto localization = CoreServices::Get<ILocalizationService>();
    // A pointer to the optional covers two cases without copying the locale: no service, and a
    // service that has no locale yet. Both end as "Unknown".
    const std::optional<Locale>* locale = localization ? &localization->GetLocale() : nullptr;
    return locale && *locale ? (*locale)->GetID() : "Unknown";
}

bool IsInternalDevice() {
    const auto authentication = CoreServices::Get<IAuthenticationService>();
    return authentication && authentication->IsAuthenticated();
}

// Looks the display up inside the returned function, not at registration, so a display that
// appears later is still found. While there is none, the property reads "0".
template <class Read>
UserProperties::Function FromDisplay(Read read) {
    return Unowned([read] {
        const auto display = FindDevice<IDisplay>();
        return display ? read(*display) : std::string("0");
    });
}

// Takes a pointer to member, so one helper serves all the integer figures. Each reading fetches
// the whole `PlayTime` again and picks its field.
UserProperties::Function FromPlayTime(int TelemetryHooks::PlayTime::*field) {
    return Unowned([field] { return Strings::ToText(GetPlayTime().*field); });
}

std::string GetBuildNumber() {
    const auto application = CoreServices::Get<IApplicationService>();
    std::string revision;
    // A build that cannot tell its version code has no revision, and its launch is reported all the same.
    try {
        if (application) revision = application->GetRevision();
    } catch (const BridgeError&) {
    }
    // No service, a caught `BridgeError` and an empty answer all arrive here as an empty revision.
    // An exception of another type would leave `Invoke` before the launch events are logged.
    return revision.empty() ? "dev" : revision;
}

}

void LaunchTelemetryAction::SetUserProperty(const std::string& key, const std::optional<std::string>& value) {
    if (key.empty()) throw ArgumentNullError("key");
    // Tests only whether a value is present: an empty string passes and is set as it is.
    if (!value) throw ArgumentNullError("value");
    TelemetryServiceManager::SetUserProperty(key, value);
}

void LaunchTelemetryAction::SetUserProperty(const std::string& key, UserProperties::Function value) {
    if (key.empty()) throw ArgumentNullError("key");
    // An empty function is refused here, at the caller, since it could not be called when the
    // property is read.
    if (!value) throw ArgumentNullError("value");
    TelemetryServiceManager::SetUserProperty(key, std::move(value));
}

void LaunchTelemetryAction::Invoke() {
    SetUserProperty("DEVICE_LOCATION", [] { return TelemetryLocationInfo::GetDeviceLocation(); });
    SetUserProperty("INTERNAL_DEVICE", [] { return ToText(IsInternalDevice()); });
    SetUserProperty("IS_USING_VALIDATED_TIME", [] { return ToText(ValidatedTime::IsTrusted()); });
    SetUserProperty("IS_MUSIC_ENABLED", [] { return ToText(GetSoundSwitches().MusicEnabled); });
    SetUserProperty("IS_VOICEOVER_ENABLED", [] { return ToText(GetSoundSwitches().VoiceoversEnabled); });
    SetUserProperty("LANGUAGE", [] { return GetLocaleId(); });
    SetUserProperty("LOCATION", [] { return TelemetryLocationInfo::GetStoreLocation(); });
    SetUserProperty("NB_DAYS_SINCE_LAST_LOGIN", [] { return GetDaysSinceLastLaunch(); });
    SetUserProperty("PLATFORM", [] { return std::string("Google"); });
    SetUserProperty("DEVICE_DISPLAY_WIDTH",
                    FromDisplay([](const IDisplay& display) { return Strings::ToText(display.GetResolution().x); }));
    SetUserProperty("DEVICE_DISPLAY_HEIGHT",
                    FromDisplay([](const IDisplay& display) { return Strings::ToText(display.GetResolution().y); }));
    SetUserProperty("DEVICE_DISPLAY_DPI",
                    FromDisplay([](const IDisplay& display) { return Strings::ToText(display.GetDensityDpi()); }));
    SetUserProperty("DEVICE_DISPLAY_SIZE",
                    FromDisplay([](const IDisplay& display) { return Strings::ToText(display.GetPhysicalSize()); }));

    // Raised ahead of the play-time registrations, so that anything its listeners do to the
    // figures comes before these properties can be read.
    TelemetryHooks::PlayTimeDue();
    SetUserProperty("TOTAL_PLAYTIME_MIN", FromPlayTime(&TelemetryHooks::PlayTime::TotalMinutes));
    SetUserProperty("TOTAL_PLAYTIME_MIN_CURRENT_INSTALL",
                    FromPlayTime(&TelemetryHooks::PlayTime::MinutesOfCurrentInstall));
    SetUserProperty("TOTAL_PLAYTIME_CALENDAR_MONTHS", FromPlayTime(&TelemetryHooks::PlayTime::ActiveCalendarMonths));
    SetUserProperty("TOTAL_PLAYTIME_30DAY_MONTHS", FromPlayTime(&TelemetryHooks::PlayTime::Active30DayMonths));
    SetUserProperty("DAILY_PLAYTIME", FromPlayTime(&TelemetryHooks::PlayTime::DailyPlayTime));
    SetUserProperty("TOTAL_NB_SESSIONS_CURRENT_INSTALL",
                    FromPlayTime(&TelemetryHooks::PlayTime::SessionsOfCurrentInstall));
    SetUserProperty("TOTAL_NB_ACTIVE_DAYS", FromPlayTime(&TelemetryHooks::PlayTime::ActiveDays));

    // The version and the build number are passed as plain values, worked out once here, because
    // they do not change while the app runs.
    SetUserProperty("APP_VERSION", AppInfo::GetVersion());
    SetUserProperty("BUILD_NUMBER", GetBuildNumber());

    // Subscribe before `Initialize`, which can raise `InfoChanged` during the call itself; the
    // other way round, that first notice would be missed.
    TelemetryLocationInfo::InfoChanged.AddOnce(&TelemetryServiceManager::UpdateUserProperties);
    TelemetryLocationInfo::Initialize();
    TriggerTelemetryEvents();
}

void LaunchTelemetryAction::TriggerTelemetryEvents() {
    KeltoTelemetry::StartTimedEvent("Timer.AppLaunchToHome");
    // Taken once, so that the three sound events below describe the same moment.
    const TelemetryHooks::SoundSwitches switches = GetSoundSwitches();
    KeltoTelemetry::LogEvent("Session_User_Type", {{"result", "PAID"}});
    KeltoTelemetry::LogEvent("Settings.Settings_Language", {{"result", GetLocaleId()}});
    KeltoTelemetry::LogEvent("Settings.Settings_Music", {{"result", OnOff(switches.MusicEnabled)}});
    KeltoTelemetry::LogEvent("Settings.Settings_SoundEffects", {{"result", OnOff(switches.SoundEffectsEnabled)}});
    KeltoTelemetry::LogEvent("Settings.Settings_VoiceOvers", {{"result", OnOff(switches.VoiceoversEnabled)}});

    TelemetryHooks::LaunchEventsLogged();

    if (const auto& abTest = ABTest::GetConfiguration()) {
        // Set whether or not the details event is due, and before the test below.
        abTest->SetLaunchTelemetryWasTriggered(true);
        if (abTest->GetDetailsUpdatedEventRequired()) {
            // Cleared before logging, so a repeated call does not log the same update twice. The
            // `true` below fills the parameter that `TelemetryService` uses for
            // `IsWhitelistIgnored`.
            abTest->SetDetailsUpdatedEventRequired(false);
            KeltoTelemetry::LogEvent("ABTest_DetailsUpdated", {}, true);
        }
    }
}

// Compares the saved date with today and then overwrites it with today. A second calculation in
// the same run would therefore find today's date and give 0, which is why the first result is
// cached and returned from then on.
std::string LaunchTelemetryAction::GetDaysSinceLastLaunch() {
    if (!s_DaysSinceLastLaunch.empty()) return s_DaysSinceLastLaunch;
    const auto saves = SaveManager::Instance();
    const std::string saved = saves->Load(LastLaunchDateKey, "");
    const DateTime now = Clock::LocalNow();
    double days = 0;
    // The usual format holds no time, so whole dates are compared: saved on the 1st and launched
    // on the 4th, at whatever hour, gives 3. Text in another format that still parses is compared
    // as a moment, with its time of day. If neither parse succeeds, as on a first launch with
    // nothing saved, the count stays 0.
    if (const std::optional<DateTime> date = DateTime::TryParseExact(saved, ShortDatePattern))
        days = (now.GetDate() - *date).GetDays();
    else if (const std::optional<DateTime> moment = DateTime::TryParse(saved))
        days = (now - *moment).GetDays();
    saves->Save(LastLaunchDateKey, now.ToString(ShortDatePattern));
    // A device clock set back makes the difference negative; a result of -2 is reported as 0.
    s_DaysSinceLastLaunch = Strings::ToText(std::max(0.0, days));
    return s_DaysSinceLastLaunch;
}

void LaunchAndroidAction::Invoke() {
    // Without a flow manager or a dialog factory, the flow's quit dialog is left as it is.
    // Otherwise the dialog is created now, not when the user asks to leave.
    if (FlowManager::IsInstanceNull() || !TelemetryHooks::CreateQuitDialog) return;
    FlowManager::Instance()->SetAppQuitConfirmationDialog(TelemetryHooks::CreateQuitDialog());
}

}
