/*
 * Keeps one interstitial ad and one hub button ad in static slots and carries them from caching
 * through display, taps and dismissal. Caching picks the campaign location, the app and a layout,
 * and the popup service then prepares and shows the ad and reports taps and dismissal back. A tap
 * leads to the store page or the app's own address, through the age gate first when the ad entry
 * asks for it. Dismissal unsubscribes the handlers, tells the listeners and empties the slot, so
 * another showing needs a new caching. Separately, a server response declares which creatives the
 * media cache should keep and downloads the icons.
 */
#include "framework/crosspromo/hub/KeltoNetworkHubAdService.h"

#include "engine/core/Strings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "framework/crosspromo/hub/KeltoNetworkHubAgeGate.h"
#include "framework/crosspromo/hub/KeltoNetworkHubMoreKelto.h"
#include "framework/crosspromo/hub/KeltoNetworkHubWrapper.h"
#include "framework/crosspromo/hub/MoreKeltoView.h"
#include "framework/crosspromo/hub/UserActivity.h"
#include "framework/crosspromo/network/KeltoNetworkCrossPromotionInitializer.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/downloads/requests/ContentProvider.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto::KeltoNetwork::Hub {

using Advertising::AdConfig;
using Advertising::AdType;
using Layouts = KeltoNetworkHubLayoutConfiguration;

using Videos::KeltoVideoPlayer;
using Videos::VideoResource;

namespace {

// Null when the cross-promotion service is absent, so callers test the result before use.
std::shared_ptr<Downloads::Requests::ContentProvider> MediaProvider() {
    const auto service = CoreServices::Get<ICrossPromotionService>();
    return service ? service->GetMediaProvider() : nullptr;
}

// Does nothing when the touch manager has no instance.
void SetTouchManager(bool handling) {
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->SetIsHandlingTouches(handling);
}

/// Every creative of the list, as the content host's address.
void AddAddresses(const std::optional<ConfigURIs>& uris, std::vector<std::string>& addresses) {
    if (!uris) return;
    for (const auto& creative : uris->Creatives)
        addresses.push_back(UriExtensions::BuildAssetUri(creative.URI));
}

}

KeltoNetworkHubAdService::KeltoNetworkHubAdService() {
    if (const auto provider = MediaProvider()) provider->RequiresCachedAssetCleanup();
    // The configuration is static, so a further construction neither loads it again nor adds the
    // handler twice. The handler is added before Load so that a response arriving during the call
    // is not missed.
    if (!m_Configuration) {
        m_Configuration = DynamicConfiguration::Create<KeltoNetworkHubCampaignConfiguration>();
        m_Configuration->ServerResponseReceived.Add(&KeltoNetworkHubAdService::OnServerResponseReceived);
        m_Configuration->Load();
    }
    m_KeltoNetworkHubMoreKeltoAdService = std::make_shared<KeltoNetworkHubMoreKeltoAdService>();
}

// The popup is unloaded before its service is released, and the response handler is removed while
// the configuration can still be reached. Outside listeners of the four public events are dropped
// too and must subscribe again.
void KeltoNetworkHubAdService::Reset() {
    if (m_KeltoNetworkHubMoreKeltoAdService) m_KeltoNetworkHubMoreKeltoAdService->UnLoadPopup();
    m_KeltoNetworkHubMoreKeltoAdService.reset();
    if (m_Configuration)
        m_Configuration->ServerResponseReceived.Remove(&KeltoNetworkHubAdService::OnServerResponseReceived);
    m_Configuration.reset();
    m_StoreParameters.clear();
    m_CachedInterstitialAd.reset();
    m_CachedHubButtonAd.reset();
    m_CurrentCachedAd.reset();
    m_AgeGate.reset();
    m_SuppressExitGateOnSuccess = false;
    s_HasDeclaredCachedAssets = false;
    HubAdStatusUpdated.Clear();
    OnIntialized.Clear();
    OnAgeGateSuccess.Clear();
    OnAgeGateClosed.Clear();
}

void KeltoNetworkHubAdService::OnServerResponseReceived(DynamicConfiguration&) { InitiateCreativesDownload(); }

void KeltoNetworkHubAdService::OnDownloadComplete() { OnIntialized(); }

// Collects the apps of the campaign's locations, taking an app once even if several locations name
// it: lists A, B and B, C give A, B, C. Codes without creatives are passed over. Icons are
// downloaded here, while videos and images are only declared as worth keeping.
void KeltoNetworkHubAdService::InitiateCreativesDownload() {
    if (!m_Configuration) return;
    std::vector<KeltoNetworkCreativesConfiguration::AppMetadata*> apps;
    for (const auto& location : m_Configuration->GetLocations())
        for (const std::string& code : location->Apps)
            if (auto* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(code);
                metadata && std::ranges::find(apps, metadata) == apps.end())
                apps.push_back(metadata);
    std::vector<std::string> downloads;
    std::vector<std::string> kept;
    for (const auto* app : apps) {
        AddAddresses(app->IconURIInfo, downloads);
        AddAddresses(app->IconURIInfo, kept);
        AddAddresses(app->VideoURIInfo, kept);
        AddAddresses(app->ImageURIInfo, kept);
    }
    const auto provider = MediaProvider();
    if (!provider) return;
    const std::string baseUri = KeltoNetworkService::GetUri();
    for (const std::string& uri : kept) {
        auto cleanup = std::make_shared<Downloads::Requests::ContentProvider::CleanupCacheRequestInfo>(baseUri);
        cleanup->Uri = uri;
        provider->QueueCachedAssetsCleanup(cleanup);
    }
    // The exchange returns the old flag, so the declarations are completed on the first pass that
    // has a provider and not again until Reset. This comes after the queueing above, so that the
    // first set is complete when it is announced.
    if (!std::exchange(s_HasDeclaredCachedAssets, true)) provider->CompleteCachedAssetDeclarations();
    for (const std::string& uri : downloads)
        provider->Download(uri, Callback<>(&KeltoNetworkHubAdService::OnDownloadComplete));
}

// Location names that contain "HubButton" share one campaign key, so "MenuHubButton" is looked up
// as "HubButton"; other names must match exactly. The first location that lists the key wins, and
// without one cachedAd stays as it was.
void KeltoNetworkHubAdService::SetCurrentRequest(const AdConfig::AdEntry& adEntry, CachedAd& cachedAd) {
    if (!m_Configuration) return;
    const std::string key = Strings::Contains(adEntry.Location, "HubButton") ? "HubButton" : adEntry.Location;
    for (const auto& location : m_Configuration->GetLocations())
        if (std::ranges::find(location->Locations, key) != location->Locations.end()) {
            cachedAd.CurrentServingRequest = location;
            return;
        }
}

void KeltoNetworkHubAdService::CacheInterstitialAd(const AdConfig::AdEntry& adEntry) {
    CacheAd(m_CachedInterstitialAd, adEntry, true);
}

void KeltoNetworkHubAdService::CacheHubButtonAd(const AdConfig::AdEntry& adEntry) {
    CacheAd(m_CachedHubButtonAd, adEntry, false);
}

// Fills the slot with a new ad even when caching then stops early. Such an ad has no layout, so
// IsCached turns it down and empties the slot.
void KeltoNetworkHubAdService::CacheAd(std::shared_ptr<CachedAd>& slot, const AdConfig::AdEntry& adEntry,
                                       bool interstitial) {
    slot = std::make_shared<CachedAd>();
    // This second reference keeps the ad alive if a status listener empties the slot while the ad
    // is being cached.
    const std::shared_ptr<CachedAd> ad = slot;
    SetCurrentRequest(adEntry, *ad);
    // An unknown location ends here without a status, whereas a known one without apps reports
    // AdCacheFailed.
    if (!ad->CurrentServingRequest) return;
    if (ad->CurrentServingRequest->Apps.empty()) {
        HubAdStatusUpdated(Status::AdCacheFailed);
        return;
    }
    // The metadata is copied into the ad, so a reload that rebuilds the app table leaves the
    // cached ad whole.
    if (const std::optional<std::string> app = ad->CurrentServingRequest->GetApp())
        if (const auto* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(*app)) ad->App = *metadata;
    ad->AdEntry = adEntry;
    if (interstitial && KeltoNetworkHubWrapper::HubTrigger != eHubTrigger::HUB_BUTTON_TAPPED)
        UserActivity::AddToHubTelemery("button_animation", "Automatic");
    if (!m_KeltoNetworkHubMoreKeltoAdService) return;
    // The layout has to be set before Cache, which receives the ad with its layout; IsCached later
    // checks that same layout against the ad type.
    ad->Layout = m_KeltoNetworkHubMoreKeltoAdService->GetRandomLayout(adEntry, Advertising::ParseAdType(adEntry));
    m_KeltoNetworkHubMoreKeltoAdService->Cache(HubAdStatusUpdated, ad);
}

// More than a query: success puts the new entry into the ad, so later taps use its exit gate
// setting and entry point, and failure drops the ad. A layout that does not suit the new entry's
// ad type counts as failure.
bool KeltoNetworkHubAdService::IsCached(std::shared_ptr<CachedAd>& slot, const AdConfig::AdEntry& adEntry) {
    if (slot && slot->Layout && slot->CurrentServingRequest && m_KeltoNetworkHubMoreKeltoAdService &&
        m_KeltoNetworkHubMoreKeltoAdService->IsCached(*slot) &&
        Layouts::IsValidLayout(slot->Layout->Name, Advertising::ParseAdType(adEntry))) {
        slot->AdEntry = adEntry;
        return true;
    }
    slot.reset();
    return false;
}

bool KeltoNetworkHubAdService::IsInterstitialAdCached(const AdConfig::AdEntry& adEntry) {
    return IsCached(m_CachedInterstitialAd, adEntry);
}

bool KeltoNetworkHubAdService::IsHubButtonAdCached(const AdConfig::AdEntry& adEntry) {
    return IsCached(m_CachedHubButtonAd, adEntry);
}

// Sends the same layout name to the hub's and the age gate's telemetry, or empty text when the ad
// has no layout.
void KeltoNetworkHubAdService::SetHubType(const CachedAd& cachedAd) {
    const std::string hubType = cachedAd.Layout ? std::string(EnumName(cachedAd.Layout->Name)) : "";
    UserActivity::AddToHubTelemery("hub_type", hubType);
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::HubType, hubType);
}

// Does nothing without a cached ad. The handlers added here are removed in OnAdDismissed;
// otherwise a second showing would report its taps twice.
void KeltoNetworkHubAdService::PlayHubButtonAd() {
    if (!m_CachedHubButtonAd || !m_KeltoNetworkHubMoreKeltoAdService) return;
    SetHubType(*m_CachedHubButtonAd);
    m_KeltoNetworkHubMoreKeltoAdService->Show(HubAdStatusUpdated, m_CachedHubButtonAd);
    m_KeltoNetworkHubMoreKeltoAdService->ButtonTapped.Add(&KeltoNetworkHubAdService::OnHubButtonAdTapped);
    m_KeltoNetworkHubMoreKeltoAdService->AdDismissed.Add(&KeltoNetworkHubAdService::OnHubButtonAdDismissed);
}

void KeltoNetworkHubAdService::PlayInterstitialAd() {
    if (!m_CachedInterstitialAd || !m_KeltoNetworkHubMoreKeltoAdService) return;
    // Holds the ad through Cache and Show, during which a status listener could clear the slot.
    const std::shared_ptr<CachedAd> ad = m_CachedInterstitialAd;
    SetHubType(*ad);
    m_KeltoNetworkHubMoreKeltoAdService->Cache(HubAdStatusUpdated, ad);
    m_KeltoNetworkHubMoreKeltoAdService->Show(HubAdStatusUpdated, ad);
    m_KeltoNetworkHubMoreKeltoAdService->ButtonTapped.Add(&KeltoNetworkHubAdService::OnInterstitialAdTapped);
    m_KeltoNetworkHubMoreKeltoAdService->AdDismissed.Add(&KeltoNetworkHubAdService::OnInterstitialAdDismissed);
}

void KeltoNetworkHubAdService::OnInterstitialAdTapped(const UIIcon::IconMetadata& metadata) {
    OnAdTapped(m_CachedInterstitialAd, metadata, false);
}

void KeltoNetworkHubAdService::OnHubButtonAdTapped(const UIIcon::IconMetadata& metadata) {
    OnAdTapped(m_CachedHubButtonAd, metadata, true);
}

void KeltoNetworkHubAdService::OnAdTapped(const std::shared_ptr<CachedAd>& cachedAd,
                                          const UIIcon::IconMetadata& metadata, bool hubButton) {
    if (!cachedAd) return;
    // Must be set before OnDownloadButtonFired, which takes the gate's picture and title and the
    // store key from the tapped icon.
    cachedAd->TappedIcon = metadata;
    const std::string position = std::to_string(metadata.AppPosition);
    UserActivity::AddToHubTelemery("app_postion", position);
    if (hubButton) {
        UserActivity::AddHubButtonAppTappedPosition(position);
        AgeGateTelemetry::AddProperty(AgeGateTelemetry::ParentPositionNumber, position);
    }
    OnDownloadButtonFired(cachedAd);
}

// Counts the tap first, so taps that only meet an open gate are included in the number reported at
// dismissal. Then it either raises the age gate and leaves the store to AgeGateClosed, or opens
// the store at once.
void KeltoNetworkHubAdService::OnDownloadButtonFired(const std::shared_ptr<CachedAd>& cachedAd) {
    ++cachedAd->NbDownloadTapped;
    UserActivity::TapCTAKNHub();
    if (cachedAd->AdEntry.ShowExitGate && !m_SuppressExitGateOnSuccess) {
        // One gate at a time: a further tap while it is open leaves the running gate and its ad
        // unchanged.
        if (m_AgeGate) return;
        // The gate shows the icon's texture, so without one there is no gate and no store, and the
        // hub takes touches again.
        if (!cachedAd->TappedIcon || !cachedAd->TappedIcon->IconTexture) {
            EnabledHubTouches();
            return;
        }
        m_AgeGate = std::make_shared<KeltoNetworkHubAgeGate>();
        // Remembers which ad the gate was raised for, because the gate's answer carries only a
        // result.
        m_CurrentCachedAd = cachedAd;
        const std::string code = cachedAd->TappedIcon->AppAcronym.value_or("");
        const auto* metadata = KeltoNetworkCreativesConfiguration::GetAppMetadata(code);
        AgeGateTelemetry::AddProperty(AgeGateTelemetry::AppName, code);
        // Without the app's end-card text the gate names it as its icon does.
        std::string title = metadata && metadata->EndCardText ? *metadata->EndCardText : "";
        // An empty end-card text counts as a missing one. Trim removes the joining space when a
        // name line is absent, so "Puzzle" with no second line gives "Puzzle".
        if (title.empty())
            title = Strings::Trim(cachedAd->TappedIcon->AppNameLine1.value_or("") + " " +
                                  cachedAd->TappedIcon->AppNameLine2.value_or(""));
        m_AgeGate->Show(cachedAd,
                        Callback<void(AgeGates::AgeGateChallengeResult)>(&KeltoNetworkHubAdService::AgeGateClosed),
                        cachedAd->TappedIcon->IconTexture, title);
        SetTouchManager(false);
        return;
    }
    SetTouchManager(true);
    EnabledHubTouches();
    OpenProductStorePage(cachedAd, eStoreLoading::OPEN_STORE);
}

// Touches come back whatever the answer is, since raising the gate switched them off. The store
// opens only on success, before OnAgeGateSuccess is raised.
void KeltoNetworkHubAdService::AgeGateClosed(AgeGates::AgeGateChallengeResult result) {
    SetTouchManager(true);
    EnabledHubTouches();
    if (result == AgeGates::AgeGateChallengeResult::Success) {
        // A copy rather than a reference, because OpenProductStorePage resets m_CurrentCachedAd
        // while it works on this ad. If no ad was remembered, the interstitial goes before the hub
        // button.
        const std::shared_ptr<CachedAd> ad =
            m_CurrentCachedAd ? m_CurrentCachedAd
                              : (m_CachedInterstitialAd ? m_CachedInterstitialAd : m_CachedHubButtonAd);
        if (ad) OpenProductStorePage(ad, eStoreLoading::OPEN_STORE);
        OnAgeGateSuccess();
    } else {
        OnAgeGateClosed();
    }
    // The gate runs its own closing after this answer, so it goes once that is done.
    if (m_AgeGate) m_AgeGate->ForgetWhenClosed(std::move(m_AgeGate));
}

// The order matters here: the tap count is read while the ad exists, and listeners hear
// AdDismissed before the cache is cleared, because ClearAd also removes them.
void KeltoNetworkHubAdService::OnAdDismissed(std::shared_ptr<CachedAd>& cachedAd, bool hubButton) {
    // Suppressing the exit gate lasts for one hub showing at most.
    m_SuppressExitGateOnSuccess = false;
    if (cachedAd) UserActivity::AddToHubTelemery("nb_download_tapped", std::to_string(cachedAd->NbDownloadTapped));
    if (m_KeltoNetworkHubMoreKeltoAdService) {
        if (hubButton) {
            m_KeltoNetworkHubMoreKeltoAdService->ButtonTapped.Remove(&KeltoNetworkHubAdService::OnHubButtonAdTapped);
            m_KeltoNetworkHubMoreKeltoAdService->AdDismissed.Remove(&KeltoNetworkHubAdService::OnHubButtonAdDismissed);
        } else {
            m_KeltoNetworkHubMoreKeltoAdService->ButtonTapped.Remove(&KeltoNetworkHubAdService::OnInterstitialAdTapped);
            m_KeltoNetworkHubMoreKeltoAdService->AdDismissed.Remove(
                &KeltoNetworkHubAdService::OnInterstitialAdDismissed);
        }
    }
    if (!hubButton) UserActivity::SetCDNAnalytics(MoreKeltoView::LastDownloadRequest.get());
    // A gate still open when its hub goes away is closed through the flow.
    if (m_AgeGate && !FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction("CLOSE");
    HubAdStatusUpdated(Status::AdDismissed);
    if (hubButton && KeltoNetworkHubWrapper::HubTrigger == eHubTrigger::HUB_BUTTON_TAPPED) {
        // Reset before the wrapper is told, so that code run by HubButtonHubFinished already sees
        // NONE.
        KeltoNetworkHubWrapper::HubTrigger = eHubTrigger::NONE;
        KeltoNetworkHubWrapper::HubButtonHubFinished();
    }
    if (hubButton)
        ClearHubButtonAdCache();
    else
        ClearInterstitialAdCache();
    // Comes last, when the ad has let go of its textures and they can count as unused.
    Resources::UnloadUnused();
}

void KeltoNetworkHubAdService::OnInterstitialAdDismissed() { OnAdDismissed(m_CachedInterstitialAd, false); }

void KeltoNetworkHubAdService::OnHubButtonAdDismissed() { OnAdDismissed(m_CachedHubButtonAd, true); }

// The textures are released by hand because other holders, such as m_CurrentCachedAd, may still
// share the ad. The status event serves both slots, so clearing either one removes the listeners
// of both.
void KeltoNetworkHubAdService::ClearAd(std::shared_ptr<CachedAd>& cachedAd) {
    if (cachedAd) {
        cachedAd->Image.Texture.reset();
        cachedAd->Icon.Texture.reset();
    }
    cachedAd.reset();
    HubAdStatusUpdated.Clear();
}

void KeltoNetworkHubAdService::ClearHubButtonAdCache() { ClearAd(m_CachedHubButtonAd); }

void KeltoNetworkHubAdService::ClearInterstitialAdCache() { ClearAd(m_CachedInterstitialAd); }

// Concerns the popup's own touches; SetTouchManager handles the global switch separately.
void KeltoNetworkHubAdService::EnabledHubTouches() {
    if (m_KeltoNetworkHubMoreKeltoAdService) m_KeltoNetworkHubMoreKeltoAdService->EnableTouches();
}

void KeltoNetworkHubAdService::DisableTouches() {
    if (m_KeltoNetworkHubMoreKeltoAdService) m_KeltoNetworkHubMoreKeltoAdService->DisableTouches();
}

bool KeltoNetworkHubAdService::MoreKeltoHubIsShowing() {
    return m_KeltoNetworkHubMoreKeltoAdService && m_KeltoNetworkHubMoreKeltoAdService->GetMoreKeltoIsShowing();
}

void KeltoNetworkHubAdService::OpenExternalURL(const std::string& url) { UrlOpener::Open(url); }

// Falls back to the ad's app when no icon was tapped or its code is not among the creatives, and
// gives null if there is none either. The pointer belongs to the shared app table or to cachedAd,
// so it should not be stored.
const KeltoNetworkCreativesConfiguration::AppMetadata* KeltoNetworkHubAdService::TappedApp(const CachedAd& cachedAd) {
    // The tapped icon's app decides where the tap leads, not the app the popup was built for.
    if (cachedAd.TappedIcon && cachedAd.TappedIcon->AppAcronym)
        if (const auto* app = KeltoNetworkCreativesConfiguration::GetAppMetadata(*cachedAd.TappedIcon->AppAcronym))
            return app;
    return cachedAd.App ? &*cachedAd.App : nullptr;
}

// Builds the campaign parameters anew, then opens the app's own address if it has one, and
// otherwise hands the tapped icon's store key to the distributor.
void KeltoNetworkHubAdService::OpenProductStorePage(const std::shared_ptr<CachedAd>& cachedAd, eStoreLoading loadType) {
    const std::string assetType = UserActivity::GetValueForKey("cross_promo_type");
    m_StoreParameters.clear();
    const auto* app = TappedApp(*cachedAd);
    const std::string url = app ? app->Url : "";
    std::string prefix = KeltoNetworkService::GetCampaignTokenPrefix();
    if (!url.empty()) prefix = Strings::Replace(prefix, "KN", "DD");
    const auto& user = KeltoNetworkService::GetUser();
    // An ad without a layout, or with LargeIcons, is reported as the button hub ("But", "Hub");
    // other layouts count as the interstitial one ("Int", "HubInterstitial").
    const bool popup = cachedAd->Layout && cachedAd->Layout->Name != Layouts::eLayout::LargeIcons;
    // A missing user leaves two fields empty but keeps their separators, so the positions hold:
    // prefix "KN", type "X", a popup and entry point "Menu" give "KN___X_Int_Menu".
    const std::string token = fmt::format("{0}_{1}_{2}_{3}_{4}_{5}", prefix, user ? user->GetPlayerTierByLocale() : "",
                                          user ? user->GetPlayerSpendingTier() : "", assetType, popup ? "Int" : "But",
                                          cachedAd->AdEntry.EntryPoint);
    m_StoreParameters["utm_campaign"] = token;
    m_StoreParameters["utm_medium"] = assetType;
    m_StoreParameters["utm_source"] = popup ? "HubInterstitial" : "Hub";
    // Preloading shows the player no store, so it is not reported as a prompt.
    if (loadType != eStoreLoading::PRELOAD_STORE) UserActivity::PromptStore(token);
    if (!url.empty()) {
        OpenExternalURL(url);
        return;
    }
    const std::optional<std::string> storeKey = cachedAd->TappedIcon ? cachedAd->TappedIcon->StoreKey : std::nullopt;
    // With neither a store key nor an address there is nothing to open.
    if (!storeKey || storeKey->empty()) return;
    const auto& distributor = KeltoNetworkService::GetDistributor();
    if (!distributor) return;
    // The parameters are passed by address from a static map, which outlives this call but is
    // refilled by the next one. Both opening cases end the pending tap by releasing
    // m_CurrentCachedAd, while a preload keeps it for the opening that may follow.
    switch (loadType) {
    case eStoreLoading::OPEN_STORE:
        distributor->OpenProductPage(storeKey, &m_StoreParameters);
        m_CurrentCachedAd.reset();
        break;
    case eStoreLoading::OPEN_PRELOADED_STORE:
        distributor->OpenPreloadedProductPage(storeKey, &m_StoreParameters);
        m_CurrentCachedAd.reset();
        break;
    case eStoreLoading::PRELOAD_STORE: distributor->PreloadProductPage(storeKey, &m_StoreParameters); break;
    }
}

}
