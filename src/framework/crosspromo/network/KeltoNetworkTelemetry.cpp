/*
 * Keeps the install and launch figures of the tracking record and reports them as telemetry events
 * and user properties. `LoadTelemetryData` first updates counts and dates; `LogInstall` then
 * settles on a first launch whether this is a first install or a return, and `Launch` and the
 * attribution answer read that shared flag. Keys in the save manager mark steps that are to happen
 * once, such as counting an install or sending the attribution token. `ResumeLaunch` runs beside
 * this, timing how long the app stays in the background and reporting long absences.
 */
#include "framework/crosspromo/network/KeltoNetworkTelemetry.h"

#include "engine/core/Strings.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/hub/KeltoNetworkHardwareSettings.h"
#include "framework/crosspromo/network/AppDistributor.h"
#include "framework/crosspromo/network/KeltoNetworkNativeUtilities.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/crosspromo/network/KeltoNetworkTracking.h"
#include "framework/crosspromo/network/MathExtensions.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/project/KeltoProjectSettings.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/time/ValidatedTime.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/hardware/Devices.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/locale/StoreLocale.h"
#include "framework/telemetry/time/Timestamp.h"

namespace Kelto::KeltoNetwork {

namespace {

constexpr const char* DatePattern = "yyyy-MM-dd";
// Indexed by the value of the category's `Tier`, so the order here has to follow that enum.
constexpr const char* TierNames[] = {"P00", "P01", "P10", "P20", "P30"};

const std::pair<const char*, const char*> CountryTiers[] = {
    {"US", "T1US"}, {"AU,CA,GB", "T1EN"}, {"DE,FR,IT", "T1EU"}, {"CN,HK,MO,TW", "T1ZH"}, {"All", "TROW"}};

const std::pair<const char*, const char*> SupportedViews[] = {{"CROSS_PROMO_DRAWER", "LandingPage"},
                                                              {"LANDING_PAGE", "LandingPage"},
                                                              {"SETTINGS", "Settings"},
                                                              {"AGE_GATE", "AgeGate"}};

bool IsUnknownDate(const std::string& date) { return date.empty() || Strings::EqualsIgnoreCase(date, "UNKNOWN"); }

/// Whole days from a stored date to today; none when the date does not parse.
std::optional<int> DaysSince(const std::string& date) {
    // Both sides are cut to the day before subtracting, so the hour plays no part: from the 1st to
    // the 3rd of a month is 2. A stored date in the future gives a negative number.
    const auto parsed = DateTime::TryParse(date);
    if (!parsed) return std::nullopt;
    const DateTime today = Downloads::Timestamp::GetDateTime().GetDate();
    return static_cast<int>((today - parsed->GetDate()).GetTotalDays());
}

Ref<Saving::SaveManager> GetSaveManager() { return Saving::SaveManager::Instance(); }

std::string GetPrivateId() { return Saving::KeltoUserData::Instance()->GetPrivateId(); }

void SetDeviceProperty(const char* name, const std::string& value) {
    KeltoTelemetry::SetUserProperty(fmt::format("DEVICE_{}", name), value);
}

std::string GetTimeZoneText() {
    const TimeSpan offset = ValidatedTime::GetLocalTime() - ValidatedTime::GetUtcTime();
    // The two clocks are read one after the other, so their difference can be off by a fraction of
    // a second. Rounding to whole minutes removes that: 19799.98 seconds become 19800.
    const auto totalSeconds = static_cast<std::int64_t>(std::llround(offset.GetTotalSeconds() / 60) * 60);
    const std::int64_t magnitude = totalSeconds < 0 ? -totalSeconds : totalSeconds;
    // The magnitude is split and the sign written apart, so a minus appears once. 19800 gives
    // "UTC05:30:00" and -10800 gives "UTC-03:00:00"; a positive offset has no plus sign.
    return fmt::format("UTC{}{:02}:{:02}:{:02}", totalSeconds < 0 ? "-" : "", magnitude / 3600, magnitude / 60 % 60,
                       magnitude % 60);
}

std::string GetVolumeSource(const std::string& route) {
    if (route.empty()) return "Unknown";
    if (route == "Speaker" || route == "Speakers") return "Device";
    // The order decides for names that hold both words: "Bluetooth Headphone" is reported as
    // "Bluetooth". A route that fits none of the tests is passed on unchanged.
    if (Strings::Contains(route, "Bluetooth")) return "Bluetooth";
    if (Strings::Contains(route, "Headphone")) return "Headphone";
    return route;
}

}

std::string PlayerDefinition::CountryTierByLocale() {
    return CountryTierOf(Analytics::StoreLocalization::GetLocale().GetCountryCode());
}

std::string PlayerDefinition::CountryTierOf(const std::string& countryCode) {
    // The code is searched for as part of the comma-separated text, so "GB" is found in "AU,CA,GB"
    // and gives T1EN. An empty code is ruled out because it would be found in the first entry and
    // give T1US.
    for (const auto& [countries, tier] : CountryTiers)
        if (!countryCode.empty() && Strings::Contains(countries, countryCode)) return tier;
    return "TROW";
}

const std::vector<RevenueDefinition::Category>& RevenueDefinition::GetCategories() {
    static const std::vector<Category> categories{{0, 0, Type::P00},
                                                  {0.01f, 9.99f, Type::P01},
                                                  {10, 19.99f, Type::P10},
                                                  {20, 29.99f, Type::P20},
                                                  {30, std::numeric_limits<float>::max(), Type::P30}};
    return categories;
}

// Both bounds belong to a category: 15 lies between 10 and 19.99 and gives P10, and 30 gives P30.
// A negative amount fits none and ends as P00.
std::string RevenueDefinition::GetPlayerSpendingTier(float amount) {
    for (const Category& category : GetCategories())
        if (category.Minimum <= amount && amount <= category.Maximum) return TierNames[static_cast<int>(category.Tier)];
    return "P00";
}

std::string KeltoNetworkTelemetry::Today() { return Downloads::Timestamp::GetDateTime().ToString(DatePattern); }

void KeltoNetworkTelemetry::LoadTelemetryData(KeltoNetworkTracking& record) {
    const Ref<Saving::SaveManager> saveManager = GetSaveManager();
    // The key and the record are stored apart. Where the record outlives the key, the missing key
    // counts as one more install: a record that says 1 becomes 2. The steps below read this count,
    // so it is settled first.
    if (!saveManager->ContainsKey(FirstInstallKey)) {
        saveManager->Save(FirstInstallKey, true);
        ++record.TotalNbInstall;
    }
    if (IsUnknownDate(record.InitialInstallDate)) record.InitialInstallDate = Today();
    // Needs the initial date filled in by the step above. With a count of 0 or 1 the first-time
    // date copies it; from 2 on, a blank first-time date becomes today.
    if (IsUnknownDate(record.FirstTimeInstallDate))
        record.FirstTimeInstallDate = record.TotalNbInstall < 2 ? record.InitialInstallDate : Today();
    if (saveManager->IsFirstLaunch() && record.TotalNbInstall > 1) record.ReInstallDate = Today();

    Vevazez::LogNative("KNW: InitialInstallDate", record.InitialInstallDate);
    if (!record.FirstTimeInstallDate.empty()) {
        Vevazez::LogNative("KNW: FirstTimeInstallDate", record.FirstTimeInstallDate);
        // A date that does not parse leaves the number of days from the record as it was.
        if (const auto days = DaysSince(record.FirstTimeInstallDate)) record.NbDaysSinceInitialInstall = *days;
    }
    if (!record.ReInstallDate.empty()) {
        Vevazez::LogNative("KNW: ReInstallDate", record.ReInstallDate);
        if (const auto days = DaysSince(record.ReInstallDate)) record.NbDaysSinceReInstall = *days;
    }
    // Each call adds a launch, so this method is to run once per start. On a new record the count
    // is 1 by the time `LogInstall` and `Launch` read it.
    ++record.TotalNbLaunch;
    record.iCloudEnabled = saveManager->IsCloudEnabled();
}

void KeltoNetworkTelemetry::LogInstall(KeltoNetworkTracking& record) {
    if (!GetSaveManager()->IsFirstLaunch()) return;
    // A newly made id suggests a first install, but the counts can overrule it. New id, 1 install,
    // 1 launch: "FirstInstall". New id, 2 installs: "Reinstall". An id that existed before:
    // "Reinstall", whatever the counts say.
    m_IsFirstInstall = record.KeltoIDCreated;
    bool reinstall = false;
    if (record.KeltoIDCreated) {
        reinstall = true;
        if (record.TotalNbInstall > 1 || record.TotalNbLaunch > 1)
            m_IsFirstInstall = false;
        else
            reinstall = false;
    } else {
        // An id from before means an earlier install, so a count of 1 is raised to 2. A count
        // above 1 already shows the return and is left alone.
        if (record.TotalNbInstall <= 1) ++record.TotalNbInstall;
        reinstall = true;
        m_IsFirstInstall = false;
    }
    // On a first launch the initial date becomes today for a reinstall too; `FirstTimeInstallDate`
    // keeps the value that `LoadTelemetryData` settled.
    record.InitialInstallDate = Today();
    TelemetryParameters parameters{{"projectID", record.ProjectID},
                                   {"keltoID", GetPrivateId()},
                                   {"icloud_enabled", Strings::ToText(record.iCloudEnabled)},
                                   {"total_nb_install", Strings::ToText(record.TotalNbInstall)},
                                   {"reinstall", reinstall ? "true" : "false"},
                                   {"install_date", record.InitialInstallDate}};
    SetConnectionStatus(parameters);
    KeltoTelemetry::LogEvent(m_IsFirstInstall ? "FirstInstall" : "Reinstall", parameters);
}

std::string KeltoNetworkTelemetry::GetInitialLaunchDate() {
    const Ref<Saving::SaveManager> saveManager = GetSaveManager();
    // The first call fixes the date and later calls return the stored one, so asking for it is
    // also what records it.
    if (saveManager->ContainsKey(FirstLaunchDateKey)) return saveManager->Load(FirstLaunchDateKey, "");
    std::string today = Today();
    saveManager->Save(FirstLaunchDateKey, today);
    return today;
}

void KeltoNetworkTelemetry::Launch(KeltoNetworkTracking& record) {
    // The launch event comes from a delayed call, so the save manager may be gone by the time this
    // runs.
    if (Saving::SaveManager::IsInstanceNull()) return;
    const bool isFirstLaunch = GetSaveManager()->IsFirstLaunch();
    // On a first launch exactly one of these two is true; on later launches both are false,
    // whatever the flag holds.
    const bool fromFirstInstall = isFirstLaunch && m_IsFirstInstall;
    const bool fromReinstall = isFirstLaunch && !m_IsFirstInstall;
    if (record.TotalNbInstall == 0) record.TotalNbInstall = 1;
    TelemetryParameters parameters{{"projectID", record.ProjectID},
                                   {"keltoID", GetPrivateId()},
                                   {"initial_launch_date", GetInitialLaunchDate()},
                                   {"total_nb_install", Strings::ToText(record.TotalNbInstall)},
                                   {"total_nb_launch", Strings::ToText(record.TotalNbLaunch)},
                                   {"launch_from_first_install", fromFirstInstall ? "true" : "false"},
                                   {"launch_from_reinstall", fromReinstall ? "true" : "false"}};
    SetConnectionStatus(parameters);
    SetHardwareInfoProperties();
    KeltoTelemetry::LogEvent("Launch", parameters);
}

void KeltoNetworkTelemetry::SetStoreExposed(KeltoNetworkTracking& record) {
    const Ref<Saving::SaveManager> saveManager = GetSaveManager();
    // The key is removed after the copy, so later starts stop here and the old value cannot
    // overwrite a newer one in the record.
    if (!saveManager->ContainsKey(LegacyStoreExposedKey)) return;
    record.StoreExposed = saveManager->Load(LegacyStoreExposedKey, 0);
    saveManager->Remove(LegacyStoreExposedKey);
}

void KeltoNetworkTelemetry::SetConnectionStatus(TelemetryParameters& parameters) {
    const bool reachable = KeltoInternetReachability::Instance()->IsInternetReachable();
    const NetworkStatus status = KeltoInternetReachability::Instance()->GetNetworkReachability();
    // Either source saying "not reachable" is enough for offline; both have to agree before the
    // type is looked at.
    if (!reachable || status == NetworkStatus::NotReachable) {
        parameters.insert_or_assign("connection_status", "offline");
        parameters.insert_or_assign("connection_type", "No Connection");
        return;
    }
    parameters.insert_or_assign("connection_status", "online");
    // Any reachable status other than carrier data is reported as "wifi".
    parameters.insert_or_assign("connection_type", status == NetworkStatus::CarrierData ? "cellular" : "wifi");
}

void KeltoNetworkTelemetry::SetHardwareInfoProperties() {
    const int memory = DeviceFacts::GetSystemMemorySize();
    SetDeviceProperty("RAM", memory < 1 ? "Unknown" : Strings::ToText(memory));
    // Empty on platforms other than Android, which are therefore reported as "Unknown".
    const std::string architecture = KeltoNetworkNativeUtilities::GetAndroidDeviceArchitecture();
    SetDeviceProperty("ARCHITECTURE", architecture.empty() ? "Unknown" : architecture);
    SetDeviceProperty("TIMEZONE", GetTimeZoneText());

    const float level = DeviceFacts::GetBatteryLevel();
    BatteryStatus status = DeviceFacts::GetBatteryStatus();
    // A battery still charging at a level of exactly 1, which is 100%, is reported as full.
    if (status == BatteryStatus::Charging && level == 1) status = BatteryStatus::Full;
    SetDeviceProperty("BATTERY_STATE", std::string(EnumName(status)));
    // A level of -1 stands for no battery and must not reach the percentage. Otherwise the
    // fraction is cut, not rounded: 0.456 gives "45%".
    SetDeviceProperty("BATTERY_LEVEL",
                      level == -1
                          ? std::string("NoBattery")
                          : fmt::format("{}%", static_cast<std::int64_t>(MathExtensions::Truncate(level * 100.0))));
    SetDeviceProperty("ASPECTRATIO", Hub::KeltoNetworkHardwareSettings::GetAspectRatio());

    // Only the first speaker in the list is asked. Without a hardware service or a speaker the
    // source is "Unknown" and the level "0%".
    std::shared_ptr<ISpeaker> speaker;
    if (const auto hardware = CoreServices::Get<IHardwareService>()) {
        const auto speakers = hardware->GetDevices<ISpeaker>();
        if (!speakers.empty()) speaker = speakers.front();
    }
    SetDeviceProperty("VOLUME_SOURCE", GetVolumeSource(speaker ? speaker->GetAudioSource() : ""));
    const double ratio = speaker ? speaker->GetVolumeRatio() : 0.0;
    SetDeviceProperty("VOLUME_LEVEL",
                      fmt::format("{}%", static_cast<std::int64_t>(MathExtensions::Truncate(ratio * 100))));
}

bool KeltoNetworkTelemetry::IsInternalDevice() {
    const auto authentication = CoreServices::Get<IAuthenticationService>();
    return authentication && authentication->IsAuthenticated();
}

std::string KeltoNetworkTelemetry::GetAttributionUrl() {
    const bool isTestProject =
        KeltoProjectSettings::GetProjectShortCode() == SettingsFile::GetText("crosspromo.testProject");
    const std::string path = isTestProject ? "dev/v2/ios-search-ads-attribution" : "live/v2/ios-search-ads-attribution";
    // The token can arrive before the network is ready; the project is then sent as an empty text.
    const std::string projectID =
        KeltoNetworkService::IsReady() ? KeltoNetworkService::GetUserTelemetry().ProjectID : "";
    return fmt::format("https://{}/{}?id={}&app={}", SettingsFile::GetText("servers.networkApi"), path,
                       AppDistributor::EscapeQueryValue(GetPrivateId()), AppDistributor::EscapeQueryValue(projectID));
}

void KeltoNetworkTelemetry::PostAttributionTokenEvent(const std::string& token) {
    // The saved key stops a token that a past run already delivered, and the held request stops a
    // second post while one is under way. After a failure neither applies, so the next token is
    // posted.
    if (GetSaveManager()->Load(AttributionTokenSentKey, false) || s_AttributionRequest) return;
    const std::string projectID =
        KeltoNetworkService::IsReady() ? KeltoNetworkService::GetUserTelemetry().ProjectID : "";
    const std::string body = KeltoJson::JSONEncode(Hashtable{{"token", token},
                                                             {"is_dev", Strings::ToText(IsInternalDevice())},
                                                             {"keltoID", GetPrivateId()},
                                                             {"projectID", projectID}});
    // The static pointer keeps the request alive after this function returns and marks it as under
    // way until `OnRequestCompleted` clears it.
    s_AttributionRequest = HttpRequest::Post(GetAttributionUrl(), body);
    s_AttributionRequest->SetHeader("Content-Type", "application/json");
    // Attached before `Send`, so a request that completes during that call is still handled.
    s_AttributionRequest->Completed.Add(&OnRequestCompleted);
    s_AttributionRequest->Send();
}

void KeltoNetworkTelemetry::OnRequestCompleted(HttpRequest& request) {
    // Clearing the static pointer lets a later token be posted, even when this request failed. The
    // local copy keeps the object behind `request` alive until the end of this function; without
    // it, the reset could destroy the request while it is still being read.
    const std::shared_ptr<HttpRequest> finished = std::exchange(s_AttributionRequest, nullptr);
    if (request.GetResult() != HttpResult::Success) {
        Vevazez::LogNative("AdServices", request.GetError());
        return;
    }
    const JsonValue answer = KeltoJson::JSONDecode(request.GetBody());
    // An answer that is not a table sets no properties, yet the token still counts as delivered.
    if (const Hashtable* properties = answer.AsTable()) KeltoTelemetry::SetUserProperties(*properties);
    // Saved ahead of the readiness test, so a delivered token is not sent again even when no event
    // can be logged.
    GetSaveManager()->Save(AttributionTokenSentKey, true);
    if (!KeltoNetworkService::IsReady()) return;
    const KeltoNetworkTracking& record = KeltoNetworkService::GetUserTelemetry();
    bool reinstall = !m_IsFirstInstall;
    // The counts overrule the flag here: 1 install and 2 launches send "true" for the reinstall.
    // The flag is cleared along with it, so a `Launch` that follows agrees with this event.
    if (record.TotalNbInstall > 1 || record.TotalNbLaunch > 1) {
        reinstall = true;
        m_IsFirstInstall = false;
    }
    KeltoTelemetry::LogEvent("IdentifySource", {{"keltoID", GetPrivateId()},
                                                {"icloud_enabled", Strings::ToText(record.iCloudEnabled)},
                                                {"is_dev", Strings::ToText(IsInternalDevice())},
                                                {"projectID", record.ProjectID},
                                                {"type", "UA"},
                                                {"source", "SearchAds"},
                                                {"install_date", record.InitialInstallDate},
                                                {"total_nb_install", Strings::ToText(record.TotalNbInstall)},
                                                {"reinstall", reinstall ? "true" : "false"}});
}

void ResumeLaunch::Init() { ComponentHelper::ApplicationPaused.AddOnce(&ResumeLaunch::OnApplicationPaused); }

void ResumeLaunch::OnApplicationPaused(bool paused) {
    const double now = static_cast<double>(Downloads::Timestamp::GetUTCDateTime().ToUnixSeconds());
    if (paused) {
        // Overwrites any earlier stamp, so the absence is measured from the latest pause.
        m_ToBackgroundTimeStamp = now;
        return;
    }
    // A resume that no pause went before has nothing to measure from.
    if (m_ToBackgroundTimeStamp == 0) return;
    // The stamp is reset to 0 as it is read, so one pause leads to at most one resume event, also
    // when the absence turns out too short.
    const double absence = now - std::exchange(m_ToBackgroundTimeStamp, 0.0);
    // An absence of exactly `LongAbsenceSeconds` is long enough to be reported.
    if (absence < LongAbsenceSeconds || !KeltoNetworkService::IsReady()) return;
    const KeltoNetworkTracking& record = KeltoNetworkService::GetUserTelemetry();
    // The duration is sent in minutes with the third decimal and beyond cut off: 400 seconds
    // become 6.66.
    TelemetryParameters parameters{
        {"projectID", record.ProjectID},
        {"keltoID", GetPrivateId()},
        {"initial_launch_date", KeltoNetworkTelemetry::GetInitialLaunchDate()},
        {"total_nb_install", Strings::ToText(record.TotalNbInstall)},
        {"total_nb_launch", Strings::ToText(record.TotalNbLaunch)},
        {"duration_minimized", Strings::ToText(MathExtensions::TruncateToTwoDecimals(absence / 60))}};
    KeltoNetworkTelemetry::SetConnectionStatus(parameters);
    parameters.insert_or_assign("resume_entry_point", GetEntryPoint());
    KeltoTelemetry::LogEvent("ResumeLaunch", parameters);
}

// Names the screen that the player comes back to. No flow manager, no current view and a view
// outside the table all give "GameLoop"; the drawer and the landing page share "LandingPage".
std::string ResumeLaunch::GetEntryPoint() {
    if (Flow::FlowManager::IsInstanceNull()) return "GameLoop";
    const Ref<Flow::View> view = Flow::FlowManager::Instance()->GetCurrentView();
    if (!view) return "GameLoop";
    for (const auto& [key, entryPoint] : SupportedViews)
        if (view->GetKey() == key) return entryPoint;
    return "GameLoop";
}

}
