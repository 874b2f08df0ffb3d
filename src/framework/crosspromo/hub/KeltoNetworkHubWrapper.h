#pragma once

#include "framework/ads/AdHandler.h"
#include "framework/ads/AdWrapper.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::KeltoNetwork::Hub {

/// What opened the hub last.
enum class eHubTrigger { NONE = 0, AUTOMATIC = 1, HUB_BUTTON_TAPPED = 2 };
ENUM_NAMES(eHubTrigger, NONE, AUTOMATIC, HUB_BUTTON_TAPPED)

/// The hub as an ad service among the others, under the name "CROSSPROMO".
class KeltoNetworkHubWrapper : public Advertising::AdWrapper {
public:
    static constexpr const char* MODULE_KEY = "CROSSPROMO";
    static constexpr const char* OLD_MODULE_KEY = "KELTONETWORKHUB";

    static inline eHubTrigger HubTrigger = eHubTrigger::NONE;
    /// Raised when a hub that the hub button opened has closed.
    static inline Event<> HubButtonHubFinished;

    static void Load();

    void Initialize() override;
    Advertising::eLoadStatus IsInterstitialLoaded(const Advertising::AdConfig::AdEntry& adEntry) override;
    Advertising::eLoadStatus IsVideoAdLoaded(const Advertising::AdConfig::AdEntry& adEntry) override;
    Advertising::eLoadStatus IsHubButtonAdLoaded(const Advertising::AdConfig::AdEntry& adEntry) override;
    bool IsAdsSDK() const override;

protected:
    void CreateInstance() override;
    std::shared_ptr<Advertising::AdWrapperConfiguration> GetWrapperConfiguration() override;

private:
    void OnSDKInitializeComplete();
};

/// Turns the framework's load and show calls into the hub's, and the hub's statuses back into the framework's.
class KeltoNetworkHubAdHandler : public Advertising::AdHandler {
public:
    static void Describe(Fields<KeltoNetworkHubAdHandler>& fields);
    void CleanUpHandler() override;
    void OnAdStatusReceived(Advertising::AdvertisementServiceStatus status);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void LoadInterstitialAd(const std::string& id) override;
    void LoadVideoAd(const std::string& id) override;
    void LoadHubButtonAd(const std::string& id) override;
    void CallService() override;
    void OnCallbackReceived(Advertising::AdStatusListener& listener) override;

private:
    void Unsubscribe();
};

/// Registers the hub's ad service at start-up and checks that the hub has its own layer.
class KeltoNetworkHubInitializer : public ModuleInitializer {
public:
    static constexpr const char* HubLayerName = "KeltoNetworkHub";
    static constexpr int HubLayer = 31;
    static void Describe(Fields<KeltoNetworkHubInitializer>& fields);
    /// False, with an error logged, when the hub's layer is missing or elsewhere.
    static bool CheckForHubLayer();

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
