/*
 * Brings up the cross-promotion user and service at start-up and links them to telemetry,
 * advertising and server requests. The module registers the service, loads the profile and then
 * initializes, an order that matters because `Initialize` uses the user without testing it. The
 * user's record is read from stored JSON text, updated for this launch and written back after
 * changes. Once the launch telemetry reports its own events as logged, the user properties go out,
 * then the install event and, after a delay, the launch event.
 */
#include "framework/crosspromo/network/KeltoNetworkService.h"

#include "engine/core/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsFile.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"
#include "framework/crosspromo/network/AppDistributor.h"
#include "framework/crosspromo/network/AppsQueryService.h"
#include "framework/crosspromo/network/KeltoNetworkTelemetry.h"
#include "framework/crosspromo/network/RewardAdsTelemetry.h"
#include "framework/data/project/KeltoProjectSettings.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/foundation/time/DelayCall.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryHooks.h"

namespace Kelto::KeltoNetwork {

REGISTER_TYPE(ComponentHelper, SingletonComponentBase);
REGISTER_TYPE(KeltoNetworkInitializer, ModuleInitializer);

// The text in the user-data store wins. Only when that is empty does the save manager's copy
// count, and after it a fresh record, whose JSON is the default text. The chosen text is written
// to the store at once, so the next start finds it there.
KeltoNetworkUser::KeltoNetworkUser() : m_UserTelemetry(KeltoNetworkTracking::CreateNew()) {
    const Ref<Saving::SaveManager> saveManager = Saving::SaveManager::Instance();
    saveManager->AddCloudKey(TelemetrySaveKey, false);
    const std::string defaultText = m_UserTelemetry.ToJson();
    const std::string legacyText = saveManager->Load(TelemetrySaveKey, defaultText);
    Vevazez::LogNative("KNW", "Loading SaveData from KeyChain");
    std::string text = Saving::UserDataManager::LoadString(TelemetrySaveKey);
    if (text.empty()) {
        text = legacyText.empty() ? defaultText : legacyText;
        // The old copy goes first: where the user-data store keeps its texts in the save manager, the two are one.
        saveManager->Remove(TelemetrySaveKey);
        Saving::UserDataManager::SaveString(TelemetrySaveKey, text);
    }
    m_UserTelemetry = KeltoNetworkTracking::FromJson(text);
}

void KeltoNetworkUser::SaveTelemetry() const {
    Saving::UserDataManager::SaveString(TelemetrySaveKey, m_UserTelemetry.ToJson());
}

void KeltoNetworkUser::InitializeUserTelemetry(const std::string& projectID) {
    m_UserTelemetry.ProjectID = projectID;
    Advertising::AdvertisementHelper::AdvertisementsReady.AddOnce(&KeltoNetworkUser::RegisterAdSeenCallbacks);
    KeltoTelemetry::OnAttributionTokenReceived.AddOnce(&KeltoNetworkTelemetry::PostAttributionTokenEvent);
    // This removes the old save key after copying its value into the record, so `SaveTelemetry`
    // has to follow; until then the value exists only in memory.
    KeltoNetworkTelemetry::SetStoreExposed(m_UserTelemetry);
    LoadTelemetryData();
    SaveTelemetry();
}

void KeltoNetworkUser::RegisterAdSeenCallbacks() {
    // Taking the handler off before adding it keeps a single registration however often this runs;
    // a second one would count each ad twice.
    Advertising::AdvertisementStatusHandler::UnRegisterAdvertisementCallbacks(&KeltoNetworkUser::OnAdSeenByUser);
    Advertising::AdvertisementStatusHandler::RegisterAdvertisementCallbacks(&KeltoNetworkUser::OnAdSeenByUser);
}

void KeltoNetworkUser::OnAdSeenByUser(Advertising::AdStatusListener& listener) {
    if (listener.GetStatus() != Advertising::AdvertisementServiceStatus::AdDisplayed ||
        Hub::KeltoNetworkHubWrapper::HubTrigger != Hub::eHubTrigger::AUTOMATIC)
        return;
    const auto& user = KeltoNetworkService::GetUser();
    if (!user) return;
    // The count is raised first, so the property and the saved record carry the same number: after
    // 4 ads, 5 is both sent and stored.
    const int seen = ++user->m_UserTelemetry.TotalAdsSeen;
    KeltoTelemetry::SetUserProperty("total_ads_seen", std::optional<std::string>(std::to_string(seen)));
    user->SaveTelemetry();
}

void KeltoNetworkUser::LoadTelemetryData() { KeltoNetworkTelemetry::LoadTelemetryData(m_UserTelemetry); }

void KeltoNetworkUser::BuildUserProperties() {
    const std::string& apps = m_UserTelemetry.ListOfInstalledApps;
    KeltoTelemetry::SetUserProperty("list_app_current", apps);
    // An empty list sends no count at all; "a,b,c" sends 3.
    if (!apps.empty())
        KeltoTelemetry::SetUserProperty("nb_app_current", Strings::ToText(Strings::Split(apps, ',').size()));
    if (!m_UserTelemetry.ProjectID.empty()) KeltoTelemetry::SetUserProperty("project_name", m_UserTelemetry.ProjectID);
    if (const std::string& id = Saving::KeltoUserData::Instance()->GetPrivateId(); !id.empty())
        KeltoTelemetry::SetUserProperty("kelto_id", id);
    KeltoTelemetry::SetUserProperty("NB_DAYS_SINCE_INITIAL_INSTALL",
                                    Strings::ToText(m_UserTelemetry.NbDaysSinceInitialInstall));
    KeltoTelemetry::SetUserProperty("NB_DAYS_SINCE_REINSTALL", Strings::ToText(m_UserTelemetry.NbDaysSinceReInstall));
    KeltoTelemetry::SetUserProperty("total_ads_seen", Strings::ToText(m_UserTelemetry.TotalAdsSeen));
    const ScreenOrientation orientation = Screen::GetOrientation();
    // Any orientation other than the two landscape ones is reported as "Portrait".
    const bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    KeltoTelemetry::SetUserProperty("app_orientation", landscape ? "Landscape" : "Portrait");
    SaveTelemetry();
}

void KeltoNetworkUser::LogInitEvents() {
    // Must come before the launch event: it settles whether this is a first install, which
    // `Launch` then reports.
    KeltoNetworkTelemetry::LogInstall(m_UserTelemetry);
    DelayCall::BySeconds(2, [] {
        // The user is fetched again when the delay ends, since `SetUser` may have replaced or
        // cleared it in those two seconds; a captured `this` could be dangling by then.
        if (const auto& user = KeltoNetworkService::GetUser()) user->LogLaunch();
    });
}

void KeltoNetworkUser::LogLaunch() {
    KeltoNetworkTelemetry::Launch(m_UserTelemetry);
    // Background time is measured only from here on, so a pause before the launch event leads to
    // no resume event.
    ResumeLaunch::Init();
}

std::string KeltoNetworkUser::GetPlayerTierByLocale() const { return PlayerDefinition::CountryTierByLocale(); }

std::string KeltoNetworkUser::GetPlayerSpendingTier() const {
    return RevenueDefinition::GetPlayerSpendingTier(m_UserTelemetry.TotalRevenue);
}

KeltoNetworkService::KeltoNetworkService() = default;
KeltoNetworkService::~KeltoNetworkService() = default;

// Neither test is enough alone: the user exists from `LoadProfile` on, before `Initialize` has
// run, and `SetUser` can clear it after the flag is set.
bool KeltoNetworkService::IsReady() { return s_initialized && s_User; }

std::string KeltoNetworkService::GetUri() {
    // The doubled braces leave fmt as a literal {0}, the mark that `BuildAssetUri` replaces.
    return fmt::format("https://{}/prod/{{0}}", SettingsFile::GetText("crosspromo.contentHost"));
}

std::string KeltoNetworkService::GetCampaignTokenPrefix() {
    return "KN_" + KeltoProjectSettings::GetProjectShortCode();
}

std::string KeltoNetworkService::GetProviderToken() { return SettingsFile::GetText("crosspromo.providerToken"); }

void KeltoNetworkService::LoadProfile() {
    s_User = std::make_shared<KeltoNetworkUser>();
    // Loaded before `IsNewPrivateId` is asked; `LogInstall` later relies on that answer to tell a
    // new player from a returning one.
    Saving::KeltoUserData::Instance()->Load();
    KeltoNetworkTracking& record = s_User->GetUserTelemetry();
    record.KeltoIDCreated = Saving::KeltoUserData::Instance()->IsNewPrivateId();
    m_AppsQueryService = std::make_unique<AppsQueryService>();
    // Replaces the list that came with the stored record, so the record describes the device as it
    // is at this start.
    record.ListOfInstalledApps = m_AppsQueryService->GetListOfInstalledApps();
    // The exit gates report whether the app that a grown-up is sent to is on the device already.
    AgeGateTelemetry::SetListOfInstalledApps(record.ListOfInstalledApps);
}

void KeltoNetworkService::SaveUserData() {
    if (s_User) s_User->SaveTelemetry();
}

void KeltoNetworkService::Initialize() {
    if (s_initialized) return;
    // Set before the work below, so a call made from within it returns at once and adds no second
    // set of hooks.
    s_initialized = true;
    s_User->InitializeUserTelemetry(KeltoProjectSettings::GetProjectShortCode());
    if (!DataServerClient::IsInstanceNull())
        DataServerClient::Instance()->Add(std::make_shared<KeltoNetworkParameterProvider>());
    CreateAppDistributor();
    ComponentHelper::Init();

    // The launch telemetry asks for the install count and hands over to the network once its own events are out.
    Analytics::TelemetryHooks::GetInstallCount = []() -> std::optional<int> {
        // Without a user the hook gives no number, because `GetUserTelemetry` would dereference a
        // null pointer.
        if (!IsReady()) return std::nullopt;
        return GetUserTelemetry().TotalNbInstall;
    };
    Analytics::TelemetryHooks::LaunchEventsLogged.AddOnce(&OnLaunchEventsLogged);
    Advertising::AdvertisingHooks::GetLaunchCount = []() -> std::optional<int> {
        if (!IsReady()) return std::nullopt;
        return GetUserTelemetry().TotalNbLaunch;
    };
    RewardAdsTelemetry::Subscribe();
}

void KeltoNetworkService::OnLaunchEventsLogged() {
    if (!s_User) return;
    s_User->BuildUserProperties();
    s_User->LogInitEvents();
}

void KeltoNetworkService::CreateAppDistributor() { s_Distributor = std::make_shared<GooglePlay>(); }

std::optional<std::string> KeltoNetworkParameterProvider::GetValue() {
    return Saving::KeltoUserData::Instance()->GetPrivateId();
}

std::string UriExtensions::BuildAssetUri(const std::string& assetName) {
    if (!CoreServices::Get<IKeltoNetworkService>()) return "";
    // The name is put in as it stands: "a/b.png" gives an address ending in "/prod/a/b.png".
    return Strings::Replace(KeltoNetworkService::GetUri(), "{0}", assetName);
}

void ComponentHelper::WhenAppPaused(bool paused) {
    if (!ApplicationPaused.IsEmpty()) ApplicationPaused(paused);
}

void KeltoNetworkInitializer::InitializeModule() {
    const auto service = std::make_shared<KeltoNetworkService>();
    // `IsModuleInitialized` is true from this registration on, and the service can be looked up
    // while its profile is still loading. An exception from the two calls below, such as the
    // FormatError of an unreadable record, leaves `OnSuccess` uncalled.
    CoreServices::Set<IKeltoNetworkService>(service);
    service->LoadProfile();
    service->Initialize();
    OnSuccess();
}

bool KeltoNetworkInitializer::IsModuleInitialized() const {
    return CoreServices::Get<IKeltoNetworkService>() != nullptr;
}

}
