/*
 * Plugs the hub into the ad framework as one more ad service. The wrapper creates the hub's
 * service once its configuration is enabled and updated from the server, and reports itself
 * initialised when that service raises its event. The handler forwards load and show calls to the
 * service's static functions and turns the statuses that come back into framework callbacks, audio
 * pauses and telemetry. Interstitial and video ads share the same calls, while hub button ads have
 * their own. At start-up the initializer registers the wrapper and checks the hub's layer.
 */
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"

#include "engine/core/Strings.h"
#include "engine/scene/Layers.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"
#include "framework/crosspromo/hub/KeltoNetworkHubConfigurations.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"

namespace Kelto::KeltoNetwork::Hub {

REGISTER_TYPE(KeltoNetworkHubAdHandler, Component);
REGISTER_TYPE(KeltoNetworkHubInitializer, ModuleInitializer);

using Advertising::AdConfig;
using Advertising::AdType;
using Advertising::eLoadStatus;
using Status = Advertising::AdvertisementServiceStatus;

namespace {

eLoadStatus Answer(bool loaded) { return loaded ? eLoadStatus::Loaded : eLoadStatus::NotLoaded; }

// Keeps the button's own suffix out of telemetry: a location "ShopHubButton" is reported as
// "Shop".
std::string WithoutHubButton(const std::string& location) { return Strings::Replace(location, "HubButton", ""); }

}

void KeltoNetworkHubWrapper::Load() { RegisterService<KeltoNetworkHubWrapper>(MODULE_KEY); }

std::shared_ptr<Advertising::AdWrapperConfiguration> KeltoNetworkHubWrapper::GetWrapperConfiguration() {
    return DynamicConfiguration::Create<KeltoNetworkHubConfiguration>();
}

void KeltoNetworkHubWrapper::CreateInstance() { GetHandlerInstance<KeltoNetworkHubAdHandler>(); }

void KeltoNetworkHubWrapper::Initialize() {
    AdWrapper::Initialize();
    // A call that comes before the configuration is there, enabled and updated from the server
    // goes no further, so a later call can still finish the job. The flag then keeps a second
    // service from being created.
    if (m_IsAdFeaturesInitialized || !m_Configuration || !m_Configuration->GetEnabled() || !m_IsUpdatedFromServer)
        return;
    m_IsAdFeaturesInitialized = true;
    // Subscribed before the service is constructed, because an event raised during construction
    // would otherwise be missed and the wrapper would never report completion.
    KeltoNetworkHubAdService::OnIntialized.Add(this, &KeltoNetworkHubWrapper::OnSDKInitializeComplete);
    CoreServices::Set<KeltoNetworkHubAdService>(std::make_shared<KeltoNetworkHubAdService>());
}

void KeltoNetworkHubWrapper::OnSDKInitializeComplete() {
    KeltoNetworkHubAdService::OnIntialized.Remove(this, &KeltoNetworkHubWrapper::OnSDKInitializeComplete);
    SetInitComplete();
}

eLoadStatus KeltoNetworkHubWrapper::IsInterstitialLoaded(const AdConfig::AdEntry& adEntry) {
    return Answer(KeltoNetworkHubAdService::IsInterstitialAdCached(adEntry));
}

eLoadStatus KeltoNetworkHubWrapper::IsVideoAdLoaded(const AdConfig::AdEntry& adEntry) {
    // Videos are looked up among the interstitials because LoadVideoAd caches them there.
    return Answer(KeltoNetworkHubAdService::IsInterstitialAdCached(adEntry));
}

eLoadStatus KeltoNetworkHubWrapper::IsHubButtonAdLoaded(const AdConfig::AdEntry& adEntry) {
    return Answer(KeltoNetworkHubAdService::IsHubButtonAdCached(adEntry));
}

bool KeltoNetworkHubWrapper::IsAdsSDK() const {
    if (!m_Configuration) return false;
    // One enabled Reward entry is enough. A disabled one does not count, and with no configuration
    // the answer is false.
    return std::ranges::any_of(m_Configuration->GetLocations(), [](const AdConfig::AdEntry& entry) {
        return entry.Type == EnumName(AdType::Reward) && entry.Enabled;
    });
}

void KeltoNetworkHubAdHandler::Describe(Fields<KeltoNetworkHubAdHandler>&) {}

// Reached from disabling, destruction and clean-up, so it can run several times for one
// subscription. The event is static and can outlive the handler, which must not stay listed in it.
void KeltoNetworkHubAdHandler::Unsubscribe() {
    KeltoNetworkHubAdService::HubAdStatusUpdated.Remove(this, &KeltoNetworkHubAdHandler::OnAdStatusReceived);
}

void KeltoNetworkHubAdHandler::WhenEnabled() {
    AdHandler::WhenEnabled();
    KeltoNetworkHubAdService::HubAdStatusUpdated.AddOnce(this, &KeltoNetworkHubAdHandler::OnAdStatusReceived);
}

void KeltoNetworkHubAdHandler::WhenDisabled() {
    AdHandler::WhenDisabled();
    Unsubscribe();
}

void KeltoNetworkHubAdHandler::WhenDestroyed() {
    AdHandler::WhenDestroyed();
    Unsubscribe();
}

void KeltoNetworkHubAdHandler::CleanUpHandler() {
    AdHandler::CleanUpHandler();
    Unsubscribe();
}

void KeltoNetworkHubAdHandler::LoadInterstitialAd(const std::string& id) {
    AdHandler::LoadInterstitialAd(id);
    KeltoNetworkHubAdService::CacheInterstitialAd(m_AdBeingProcessed);
}

void KeltoNetworkHubAdHandler::LoadVideoAd(const std::string& id) {
    AdHandler::LoadVideoAd(id);
    KeltoNetworkHubAdService::CacheInterstitialAd(m_AdBeingProcessed);
}

void KeltoNetworkHubAdHandler::LoadHubButtonAd(const std::string& id) {
    AdHandler::LoadHubButtonAd(id);
    KeltoNetworkHubAdService::CacheHubButtonAd(m_AdBeingProcessed);
}

void KeltoNetworkHubAdHandler::CallService() {
    AdHandler::CallService();
    // The button path leaves HubTrigger as it is. The automatic path sets it, along with the
    // tapped-icon entry, before playing, so that values from an earlier opening do not describe
    // this one.
    if (m_AdType == AdType::HubButton) {
        UserActivity::AddToHubTelemery("open_reason", "Player");
        KeltoNetworkHubAdService::PlayHubButtonAd();
        return;
    }
    KeltoNetworkHubWrapper::HubTrigger = eHubTrigger::AUTOMATIC;
    UserActivity::AddToHubTelemery("open_reason", "Automatic");
    UserActivity::AddToHubTelemery("icon_button_tapped", "Automatic");
    KeltoNetworkHubAdService::PlayInterstitialAd();
}

void KeltoNetworkHubAdHandler::OnCallbackReceived(Advertising::AdStatusListener& listener) {
    AdHandler::OnCallbackReceived(listener);
    // Only a timeout drops the cached ad. Every kind other than HubButton clears the interstitial
    // cache, which is also where videos are kept.
    if (listener.GetStatus() != Status::AdCacheTimedOut) return;
    if (m_AdType == AdType::HubButton)
        KeltoNetworkHubAdService::ClearHubButtonAdCache();
    else
        KeltoNetworkHubAdService::ClearInterstitialAdCache();
}

void KeltoNetworkHubAdHandler::OnAdStatusReceived(Status status) {
    // The status event is shared, so a handler without a callback waiting ignores what it hears.
    if (!m_Callback) return;
    const AdType kind = Advertising::ParseAdType(m_AdBeingProcessed);
    switch (status) {
    case Status::AdDisplayed: {
        const std::string details = WithoutHubButton(m_AdBeingProcessed.Location);
        UserActivity::AddToHubTelemery("entry_point", m_AdBeingProcessed.EntryPoint);
        AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPoint, m_AdBeingProcessed.EntryPoint);
        UserActivity::AddToHubTelemery("entry_point_details", details);
        AgeGateTelemetry::AddProperty(AgeGateTelemetry::EntryPointDetails, details);
        // Paired with UnPauseAudio in the dismissed case; the two must stay matched or the sound
        // would remain paused after the hub closes.
        PauseAudio();
        SendStatus(Status::AdDisplayed);
        if (kind == AdType::Video || kind == AdType::Interstitial) {
            UserActivity::OpenInterstitial();
            // Read after OpenInterstitial, so whatever that call does to the count is already
            // included.
            AgeGateTelemetry::AddProperty(AgeGateTelemetry::ParentPositionNumber,
                                          UserActivity::GetCurrentSessionInterstitialCount());
        } else if (kind == AdType::HubButton) {
            UserActivity::OpenHub();
        }
        break;
    }
    case Status::AdDismissed: {
        UnPauseAudio();
        const auto reachability = KeltoInternetReachability::Instance();
        UserActivity::AddToHubTelemery("connection_status", reachability->IsInternetReachable() ? "online" : "offline");
        UserActivity::AddToHubTelemery("connection_type",
                                       reachability->GetNetworkReachability() == NetworkStatus::LocalArea ? "wifi"
                                                                                                          : "cellular");
        UserActivity::AddToHubTelemery("total_duration", Strings::ToText(GetAdDuration()));
        if (kind == AdType::Video || kind == AdType::Interstitial)
            UserActivity::CloseInterstitial();
        else if (kind == AdType::HubButton)
            UserActivity::CloseHub();
        // Cleared before success is reported, so a new show started by that report cannot have its
        // properties wiped here.
        AgeGateTelemetry::ClearAgeGateTelemetry();
        // A closed hub counts as a successful show, but one that earns no reward.
        AdShowSuccess(Advertising::RewardResult::None);
        break;
    }
    case Status::AdCacheSucess: CacheSuccess(""); break;
    case Status::AdCacheFailed: CacheFailed(""); break;
    case Status::AdClickedByUser: SendStatus(Status::AdClickedByUser); break;
    // Other statuses need nothing here; the cache timeout, for one, is dealt with in
    // OnCallbackReceived.
    default: break;
    }
}

void KeltoNetworkHubInitializer::Describe(Fields<KeltoNetworkHubInitializer>&) {}

bool KeltoNetworkHubInitializer::CheckForHubLayer() {
    // Name and position must both match: a layer with the right name at 30 fails just like a
    // missing one.
    if (Layers::Find(HubLayerName) == HubLayer) return true;
    Vevazez::LogError(fmt::format(
        "\"{0}\" can't be found at the correct position in your list of layers. Please add it at position 31.",
        HubLayerName));
    return false;
}

void KeltoNetworkHubInitializer::InitializeModule() {
    KeltoNetworkHubWrapper::Load();
    // The result is not used: a misplaced layer is logged, but the module still reports success.
    CheckForHubLayer();
    OnSuccess();
}

bool KeltoNetworkHubInitializer::IsModuleInitialized() const {
    // Follows the wrapper, which waits for the service's event, so this can still be false after
    // InitializeModule has reported success.
    return Advertising::AdWrapper::IsInitialized<KeltoNetworkHubWrapper>();
}

}
