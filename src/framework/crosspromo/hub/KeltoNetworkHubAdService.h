#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/ads/services/AdStatusListener.h"
#include "framework/crosspromo/hub/HubUIElements.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/hub/KeltoNetworkHubConfigurations.h"
#include "framework/crosspromo/network/AppDistributor.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::Videos {
class VideoResource;
}

namespace Kelto::KeltoNetwork::Hub {

class KeltoNetworkHubAgeGate;
class KeltoNetworkHubMoreKeltoAdService;

/// A downloaded video creative, ready for the player.
struct sVideo {
    std::string Path;
    std::shared_ptr<Videos::VideoResource> VideoResource;
    bool IsReady = false;
};

/// A downloaded picture creative. The ad that holds it owns its texture.
struct sImage {
    std::string Path;
    std::shared_ptr<Texture2D> Texture;
    bool IsReady = false;
};
using sBanner = sImage;
using sIcon = sImage;

enum class eStoreLoading { PRELOAD_STORE = 0, OPEN_PRELOADED_STORE = 1, OPEN_STORE = 2 };

/// The hub's side of the "CROSSPROMO" ad service: it keeps one hub ready for interstitial locations and one for the
/// hub button, shows them, gates the way to a store and opens the tapped app's page. All of it is static; the one
/// instance that the wrapper creates only starts it.
class KeltoNetworkHubAdService {
public:
    using Status = Advertising::AdvertisementServiceStatus;
    using LocationEntry = KeltoNetworkHubCampaignConfiguration::LocationEntry;

    /// One hub ad, from its caching to its dismissal.
    struct CachedAd {
        sVideo Video;
        sImage Image;
        sIcon Icon;
        Advertising::AdConfig::AdEntry AdEntry;
        std::optional<KeltoNetworkCreativesConfiguration::AppMetadata> App;
        std::optional<UIIcon::IconMetadata> TappedIcon;
        /// Shared with the campaign document; a reading of the document that replaces it leaves this one whole.
        std::shared_ptr<LocationEntry> CurrentServingRequest;
        int NbDownloadTapped = 0;
        std::optional<KeltoNetworkHubLayoutConfiguration::Layout> Layout;
    };

    KeltoNetworkHubAdService();

    static KeltoNetworkHubCampaignConfiguration* GetConfiguration() { return m_Configuration.get(); }
    static KeltoNetworkHubMoreKeltoAdService* GetMoreKeltoAdService() {
        return m_KeltoNetworkHubMoreKeltoAdService.get();
    }
    static bool GetSuppressExitGate() { return m_SuppressExitGateOnSuccess; }
    static void SetSuppressExitGate(bool suppress) { m_SuppressExitGateOnSuccess = suppress; }

    static inline Event<Status> HubAdStatusUpdated;
    /// Raised after each downloaded icon.
    static inline Event<> OnIntialized;
    static inline Event<> OnAgeGateSuccess;
    static inline Event<> OnAgeGateClosed;

    static void CacheInterstitialAd(const Advertising::AdConfig::AdEntry& adEntry);
    static void CacheHubButtonAd(const Advertising::AdConfig::AdEntry& adEntry);
    static bool IsInterstitialAdCached(const Advertising::AdConfig::AdEntry& adEntry);
    static bool IsHubButtonAdCached(const Advertising::AdConfig::AdEntry& adEntry);
    static void SetCurrentRequest(const Advertising::AdConfig::AdEntry& adEntry, CachedAd& cachedAd);

    static void PlayHubButtonAd();
    static void PlayInterstitialAd();

    static void OnInterstitialAdTapped(const UIIcon::IconMetadata& metadata);
    static void OnHubButtonAdTapped(const UIIcon::IconMetadata& metadata);
    static void OnDownloadButtonFired(const std::shared_ptr<CachedAd>& cachedAd);
    static void AgeGateClosed(AgeGates::AgeGateChallengeResult result);

    static void OnInterstitialAdDismissed();
    static void OnHubButtonAdDismissed();
    static void ClearHubButtonAdCache();
    static void ClearInterstitialAdCache();

    static void EnabledHubTouches();
    static void DisableTouches();
    static bool MoreKeltoHubIsShowing();
    static void OpenExternalURL(const std::string& url);
    static void OpenProductStorePage(const std::shared_ptr<CachedAd>& cachedAd, eStoreLoading loadType);
    /// The app a tap stands for: the tapped icon's, else the one the popup was built for.
    static const KeltoNetworkCreativesConfiguration::AppMetadata* TappedApp(const CachedAd& cachedAd);

    static const std::shared_ptr<CachedAd>& GetCachedInterstitialAd() { return m_CachedInterstitialAd; }
    static const std::shared_ptr<CachedAd>& GetCachedHubButtonAd() { return m_CachedHubButtonAd; }
    static const KeltoNetwork::StoreParameters& GetStoreParameters() { return m_StoreParameters; }
    static bool IsAgeGateOpen() { return m_AgeGate != nullptr; }

    /// Forgets everything, as a new run of the program would.
    static void Reset();

private:
    static void OnServerResponseReceived(DynamicConfiguration& configuration);
    static void InitiateCreativesDownload();
    static void OnDownloadComplete();
    static void CacheAd(std::shared_ptr<CachedAd>& slot, const Advertising::AdConfig::AdEntry& adEntry,
                        bool interstitial);
    static bool IsCached(std::shared_ptr<CachedAd>& slot, const Advertising::AdConfig::AdEntry& adEntry);
    static void OnAdTapped(const std::shared_ptr<CachedAd>& cachedAd, const UIIcon::IconMetadata& metadata,
                           bool hubButton);
    static void OnAdDismissed(std::shared_ptr<CachedAd>& cachedAd, bool hubButton);
    static void ClearAd(std::shared_ptr<CachedAd>& cachedAd);
    static void SetHubType(const CachedAd& cachedAd);

    static inline std::shared_ptr<KeltoNetworkHubCampaignConfiguration> m_Configuration;
    static inline std::shared_ptr<KeltoNetworkHubMoreKeltoAdService> m_KeltoNetworkHubMoreKeltoAdService;
    static inline KeltoNetwork::StoreParameters m_StoreParameters;
    static inline std::shared_ptr<CachedAd> m_CachedInterstitialAd;
    static inline std::shared_ptr<CachedAd> m_CachedHubButtonAd;
    static inline std::shared_ptr<CachedAd> m_CurrentCachedAd;
    static inline std::shared_ptr<KeltoNetworkHubAgeGate> m_AgeGate;
    static inline bool m_SuppressExitGateOnSuccess = false;
    /// The image cache keeps only what its clients declared, once each has declared all that it keeps.
    static inline bool s_HasDeclaredCachedAssets = false;
};

}
