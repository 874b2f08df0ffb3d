#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/ads/play-time/PlayTimeTracker.h"
#include "framework/ads/services/AdRequest.h"
#include "framework/ads/services/AdRewardInfo.h"
#include "framework/ads/services/AdService.h"

#include <deque>

namespace Kelto {
class DynamicConfiguration;
}

namespace Kelto::Advertising {

class AdWrapper;
class AdvertisementHelperConfiguration;

/// The standard location names.
struct AdvertisementLocationName {
    static constexpr const char* IntroVideo = "IntroVideo";
    static constexpr const char* Launch = "Launch";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* HomeButton = "HomeButton";
    static constexpr const char* InGame = "InGame";
    static constexpr const char* Parent = "Parent";
    static constexpr const char* Payoff = "Payoff";
    static constexpr const char* Activity = "Activity";
    static constexpr const char* MoreApps = "MoreApps";
    static constexpr const char* Reward = "Reward";
    static constexpr const char* Default = "Default";
    static constexpr const char* TimedAd = "TimedAd";
};

/// The one way to deal with advertisements, by location name. Ad services register here by an upper-case name; the
/// configuration "AdvertisementHelper" says which take part and in which order. Requests wait in one queue and are
/// worked off one at a time, service by service.
///
///     AdvertisementHelper::OnAdResult.AddOnce(this, &Menu::OnAdEnded);
///     AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
///     if (!AdvertisementHelper::IsAttemptingToShowAd) OnAdEnded();
class AdvertisementHelper {
public:
    static constexpr const char* PromoToggleKey = "AdvertisementPromoKey";
    static constexpr const char* LastSuccessfulServiceKey = "LAST_SUCCESSFUL_SERVICE";
    static constexpr const char* LastCountryInitialized = "_LastCountryInitialized";
    static constexpr const char* UnderageSaveKey = "UNDERAGE";
    static constexpr const char* BirthYearSaveKey = "BIRTHYEAR";
    static constexpr const char* AdvertisementIndexSaveKey = "ADVERTISEMENT_INDEX";
    static constexpr const char* WarningFrequencySaveKey = "AdvertisementWarningFrequency";
    static constexpr const char* AdsShownTodayKey = "AdsShownTodayCount";

    struct FilterActionKeys {
        static constexpr const char* DISABLED_COUNTRIES_ACTION = "DisabledMixedAudienceAgeGate";
        static constexpr const char* ENABLED_COUNTRIES_ACTION = "EnabledMixedAudienceAgeGate";
    };
    struct FilterActionValues {
        static constexpr const char* COUNTRIES = "Countries";
    };

    // Events. Subscribe with `AddOnce`, so that a handler is heard once.

    static inline Event<> OnAdSuccess;
    static inline Event<> OnAdFailure;
    /// A show request has ended, whatever the outcome.
    static inline Event<> OnAdResult;
    /// Every configured, registered service is ready.
    static inline Event<> AdvertisementsReady;
    static inline Event<> OnServerResponseReceivedCallback;
    static inline Event<bool, const std::string&> OnPreloadResult;
    static inline Event<bool, const std::string&> OnRewardPreloadResult;
    static inline Event<RewardResult, const AdRewardInfo&> OnAdRewardResult;

    // State that callers read

    static inline bool Initialized = false;
    /// Asked before each service is tried for a show.
    static inline Callback<bool()> CanShowAdvertisements;
    static inline bool IsAttemptingToShowAd = false;
    static inline std::string LocationBeingShown;
    static inline std::string LastServedService;
    static inline std::string SecondaryAdService;
    static inline AdType CurrentAdType = AdType::Interstitial;
    /// Unix seconds of the last ad shown that was not a hub-button ad.
    static inline double LastShownTime = 0;

    // The registry

    static void RegisterAdvertisement(std::shared_ptr<AdWrapper> wrapper, const std::string& serviceName);
    static bool CanRegisterService(const std::string& serviceName);
    static const AdService* GetAdServiceFromName(const std::string& serviceName);
    template <class T>
    static std::shared_ptr<T> GetAdWrapper();
    static std::vector<AdService> GetRegisteredServices();
    static bool HasAdServicesInRegistry() { return !s_advertisements.empty(); }
    static bool IsUsing3rdPartySDK();
    static bool IsUsingAdsSDKs(bool /*includeEnabled*/) { return IsUsing3rdPartySDK(); }
    static const AdService* GetLastSuccessfulAdService();
    static const AdService* GetCurrentProcessingAdService();
    static int GetAdServiceIndex() { return s_adServiceIndex; }

    // Start-up and configuration

    static void Initialize();
    static AdvertisementHelperConfiguration& GetConfiguration();
    static void UpdateConfiguration();
    static void StartPlaytimeTracker();
    static PlayTimeTracker* GetPlayTimeTracker() { return s_playTimeTracker.get(); }
    /// Called when a service's own configuration has answered.
    static void InitializeServices();
    /// Called by each service that completes its start-up.
    static void UpdateReadyStatus();

    static int IntroAdvertisementTimeOutTime();
    static bool ShouldShowMessageBox();
    static bool ShouldShowAgeGateAfterMessageBox();
    static bool ShouldShowMessageBoxAfterAgeGate();
    static bool ShouldRemoveAdvertisementOnAgeGateFail();
    static int AdulthoodAge();
    static bool GetAreAdvertisementsEnabled();
    /// Only recorded: the configuration decides.
    static void SetAreAdvertisementsEnabled(bool enabled) { s_isAdvertisementEnabled = enabled; }
    static std::vector<std::string> CountriesFilteredByAction(const std::string& action);

    static bool IsUnknownCountryCode(const std::string& code) { return code.empty() || code == "XX"; }
    static void CheckCountryChange(const std::string& newCountry);
    static void ResetAttemptCount();

    // Requests

    static void PreloadAdvertisement(const std::string& location, bool ignorePlaytimeTimer);
    static void PreloadRewardAdvertisement(const std::string& location, bool ignorePlaytimeTimer);
    static void ShowAdvertisement(const std::string& location, float reward, const std::string& locationPrefix,
                                  bool ignoreTimers);
    static void ShowRewardAdvertisement(const std::string& location, bool ignoreTimers);
    static void PreLoadInterstitial(const std::string& location) { PreloadAdvertisement(location, false); }
    static void ShowInterstitial(const std::string& location, float reward, const std::string& locationPrefix) {
        ShowAdvertisement(location, reward, locationPrefix, false);
    }
    static void ShowTelemetryInterstitial(const std::string& eventName, const std::string& locationPrefix);

    static bool CanShowAdvertisement(const std::string& location, bool ignoreTimer);
    static void AdRewardResult(RewardResult result);
    static bool IsAdBeingDisplayed();
    static int GetRewardCurrencyValue(const std::string& location);
    static std::string GetRewardCurrencyType(const std::string& location);
    static void OnAdPromptShown(const std::string& location);
    static void RefreshCache();
    static bool IsCacheRefreshing();
    static void PreloadAllServices();
    static void PreloadService(const AdService& service, const Callback<void(bool)>& callback);
    static void PreloadService(const std::string& serviceName, const Callback<void(bool)>& callback);
    /// Back to the state before `Initialize`; the registry stays.
    static void ResetAll();
    /// Drops the registry, the timers and the configuration when the engine stops.
    static void ReleaseAll();

    /// The attempt count of the location being shown, counted up and saved; 0 when no show is in progress.
    static int IncreaseAttempt();
    /// Called by a service whose rules let a show pass.
    static void MoveToNextService();
    static int GetLocationAttemptCount(const std::string& location);
    static const std::string& GetLocationBeingCached() { return s_locationBeingCached; }
    static const std::string& GetLocationPrefix() { return s_locationPrefix; }
    static const AdConfig::AdEntry& GetLastCachedRewardAd() { return s_lastCachedRewardAd; }

    // The warning screen's questions

    static bool ShouldShowAdvertisementWarning();
    static eWarningViewAction GetWarningViewAction();
    static std::string GetFlowAction();
    static bool ShouldExitOnAgeGateFailure();
    static bool IsUnderage();
    static bool IsAdvertisementMixedAudienceGateEnabledByCountry();

private:
    friend class AdvertisementStatusHandler;

    static void InitConfiguration();
    static void OnResponseReceivedFromServer(DynamicConfiguration& configuration);
    static void UpdateUnderageStatus();
    static void QueueRequest(AdRequest::eType type, Advertisement advertisement);
    static void ProcessQueue();
    static void ReOrderAdServiceList();
    static void FillServiceList();
    static std::optional<std::string> NextServiceName();
    static void DisplayAd(const AdRequest& request);
    static void ShowAd(bool ignoreTimers);
    static void AdResultCallback(bool success);
    static void ShowAdvertisementFinished();
    static void PreloadAd(const AdRequest& request);
    static void CacheAdvertisement();
    static void AdResultPreloadCallback(bool success);
    static void RewardAdResultPreloadCallback(bool success);
    static void FinishedCaching();
    static void FinishedCachingReward();
    static void UpdateAdsShownToday();
    static AdService* FindService(const std::string& serviceName);
    static bool IsConfiguredService(const std::string& serviceName);

    static inline int s_adServiceIndex = 0;
    static inline bool s_initializeStarted = false;
    static inline std::string s_lastCountryInitialized;
    static inline std::string s_locationBeingCached;
    static inline std::string s_locationPrefix;
    static inline std::string s_viewLocation;
    static inline std::shared_ptr<AdvertisementHelperConfiguration> s_configuration;
    static inline OrderedMap<std::string, int> s_locationAttemptCount;
    static inline std::deque<std::string> s_listOfAdServices;
    /// In registration order.
    static inline std::deque<AdService> s_advertisements;
    static inline std::optional<AdRequest> s_currentProcessingAdRequest;
    static inline AdConfig::AdEntry s_lastCachedRewardAd;
    static inline std::unique_ptr<PlayTimeTracker> s_playTimeTracker;
    static inline float s_requestedReward = 0;
    static inline bool s_onServerResponseReceived = false;
    static inline bool s_isAdvertisementEnabled = false;
    /// An index into the registry; none while no service works on a request.
    static inline std::optional<std::size_t> s_currentService;
};

/// Works on every registered service at once.
class AdvertisementStatusHandler {
public:
    static void StopAdvertisementTimerForAllServices();
    static void RegisterAdvertisementCallbacks(const Callback<void(AdStatusListener&)>& callback);
    static void UnRegisterAdvertisementCallbacks(const Callback<void(AdStatusListener&)>& callback);
    /// Answers from the first registered service alone.
    static bool DidShowAdAtLocation(const std::string& location, const std::vector<std::string>& servicesToCheck);
    static bool CheckIfLocationWasServed(const std::string& location, const AdService& service);
};

template <class T>
std::shared_ptr<T> AdvertisementHelper::GetAdWrapper() {
    for (const AdService& service : s_advertisements)
        if (auto wrapper = std::dynamic_pointer_cast<T>(service.GetAdvertisement())) return wrapper;
    return nullptr;
}

}
