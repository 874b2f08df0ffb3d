/*
 * Defines the base that ad services build on and the result codes with which a service explains a
 * refused show. A service comes to life through RegisterService, which hands the new object to
 * Register under its module key. A subclass supplies its configuration and, through
 * GetHandlerInstance, the handler that carries out the current request. AdvertisementHelper drives
 * the public methods one request at a time, learns the outcome through the callback it passes in,
 * and then has the handler dropped with CleanHandlerInstance.
 */
#pragma once

#include "framework/ads/configurations/AdWrapperConfiguration.h"
#include "framework/ads/services/AdRewardInfo.h"

namespace Kelto::Advertising {

// Only declared here: the full header is included below the class, where the template bodies need
// it.
class AdHandler;
class MasterKey;

/// Why a show may not run at a location: the OR of every refusal found.
enum class eShowInterstitialResult : unsigned {
    // Every refusal has a bit of its own, so several can be reported together: a first launch (4)
    // with a running global timer (128) gives 132. A new reason needs the next free power of two,
    // 16384.
    SUCCESS = 0,
    ADVERTISEMENT_DISABLED = 1,
    INTERNET_UNREACHABLE = 2,
    FIRST_LAUNCH_CHECK_FAILED = 4,
    SHOW_MINUTES_BEFORE_FIRST_AD_FAILED = 8,
    NO_ADS_IN_LOCATION_ENABLED = 16,
    LOCATION_PREFIX_UNDEFINED = 32,
    PROMO_TOGGLE_DISABLED = 64,
    GLOBAL_TIMER_FAILED = 128,
    FREQUENCY_CHECK_FAILED = 256,
    AD_TIMER_FAILED = 512,
    REQUIRED_KEY_CHECK_FAILED = 1024,
    CONDITIONAL_LOCATION_SHOWN = 2048,
    MAX_ADS_SHOWN_TODAY = 4096,
    SESSION_PLAY_TIME_BEFORE_FIRST_AD_FAILED = 8192
};

constexpr eShowInterstitialResult operator|(eShowInterstitialResult a, eShowInterstitialResult b) {
    return static_cast<eShowInterstitialResult>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// True if at least one bit of `flag` is set. With 132, asking for GLOBAL_TIMER_FAILED (128) gives
// true. Asking for SUCCESS always gives false, because it is 0; compare with == for that.
constexpr bool HasFlag(eShowInterstitialResult result, eShowInterstitialResult flag) {
    return (static_cast<unsigned>(result) & static_cast<unsigned>(flag)) != 0;
}

/// The answer of a typed load check.
enum class eLoadStatus { Loaded, NotLoaded, NoAnswer };

/// Base of every ad service: its rules, its cache status and the hand-over of each request to a fresh handler. A
/// subclass names its configuration and its handler.
class AdWrapper : public Tracked, public std::enable_shared_from_this<AdWrapper> {
public:
    enum class eCacheStatus { UNKNOWN = 0, SUCCESS = 1, FAILED = 2 };
    enum class eSDKType { CrossPromo = 0, ThirdParty = 1 };
    using Entries = std::vector<AdConfig::AdEntry>;
    using ResultCallback = Callback<void(bool)>;

    ~AdWrapper() override;

    /// Creates, names and registers a T, unless a service of that name is there already.
    template <std::derived_from<AdWrapper> T>
    static std::shared_ptr<T> RegisterService(const std::string& moduleKey);
    template <std::derived_from<AdWrapper> T>
    static bool IsInitialized();

    virtual void Initialize();
    /// Shows without applying the rules.
    virtual void ShowAd(const std::string& location, float reward, const ResultCallback& callback);
    // The helper treats a callback of true as the end of the request and one of false as the
    // signal to try the next service. Until the answer comes it keeps this service as the current
    // one and starts no other request, so an implementation has to answer in the end, and once
    // only.
    virtual void ShowInterstitial(const std::string& location, const std::string& locationPrefix, float reward,
                                  int frequency, const ResultCallback& callback, bool ignoreTimers);
    virtual eLoadStatus IsRewardAdLoaded(const AdConfig::AdEntry& entry);
    virtual eLoadStatus IsInterstitialLoaded(const AdConfig::AdEntry& entry);
    virtual eLoadStatus IsVideoAdLoaded(const AdConfig::AdEntry& entry);
    virtual eLoadStatus IsHubButtonAdLoaded(const AdConfig::AdEntry& entry);
    // A subclass that overrides the longer form below hides this one for calls made through the
    // subclass type, unless it adds a using-declaration.
    eShowInterstitialResult CanShowInterstitial(const std::string& location, const std::string& locationPrefix,
                                                int frequency, bool ignoreTimers);
    virtual eShowInterstitialResult CanShowInterstitial(const std::string& location, const std::string& locationPrefix,
                                                        Entries& entries, int frequency, bool ignoreTimers);
    // Decides GetSDKType too. The helper passes over a service that answers false when it preloads
    // a reward ad.
    virtual bool IsAdsSDK() const { return true; }
    virtual void LoadAdIdsForCache();
    virtual void RefreshCache();
    eSDKType GetSDKType() const { return IsAdsSDK() ? eSDKType::ThirdParty : eSDKType::CrossPromo; }
    /// Reads the service's key file "MasterKeys/" + its name in lower case, once.
    virtual void LoadMasterKey();
    const MasterKey* GetMasterKey() const { return m_MasterKey.get(); }
    bool IsSdkKeyValid() const { return IsValidSDKKey(); }

    void PreloadService(const ResultCallback& callback);
    // Forwards to PreloadAdvertisement, which differs from it only in the case of one letter.
    void PreLoadAdvertisement(const std::string& location, const std::string& locationPrefix, int frequency,
                              const ResultCallback& callback) {
        PreloadAdvertisement(location, locationPrefix, frequency, callback);
    }
    void PreloadAdvertisement(const std::string& location, const std::string& locationPrefix, int frequency,
                              const ResultCallback& callback);
    eLoadStatus CheckAdLoadStatus(const Entries& sortedAds);
    void UpdateMaxAdsTimeStamp(AdType adType);
    /// Whether the daily cap of reward ads is reached. A window of 24 hours that has passed is rolled first.
    bool MaxAdsPerDayShown(const Entries& entries);
    /// Called by the subclass when its own start-up is done.
    void SetInitComplete();
    // Keeps a copy of the entry. After a successful reward preload the helper reads it back
    // through GetCachedAd, to answer later questions about the currency of that location.
    void OnCacheSuccess(const AdConfig::AdEntry& entry) { m_CachedAd = entry; }
    void OnCacheRefreshCompleted(const AdConfig::AdEntry& entry, eCacheStatus status);
    void OnInternetStatusChanged(bool reachable);
    void TriggerTimedCleanUp();
    // Called by the helper at the end of a request. Without it GetHandlerInstance would hand the
    // old handler to the next request.
    void CleanHandlerInstance() { m_CurrentAdHandler = {}; }

    /// Creates the handler when there is none.
    Ref<AdHandler> GetCurrentInstance();
    Ref<AdHandler> GetCurrentHandler() const { return m_CurrentAdHandler; }
    const std::shared_ptr<AdWrapperConfiguration>& GetConfiguration() const { return m_Configuration; }
    const std::string& GetModuleKey() const { return m_ModuleKey; }
    // Null as long as no reward is set. The pointer looks into this object, so it must not outlive
    // the service or a change of `m_RewardInfo`.
    const AdRewardInfo* GetAdRewardInfo() const { return m_RewardInfo ? &*m_RewardInfo : nullptr; }
    bool GetInitialized() const { return m_IsInitialized; }
    bool GetIsFirstLaunch() const { return m_IsFirstLaunch; }
    double GetInitializationTime() const { return m_InitializationTime; }
    const AdConfig::AdEntry& GetCachedAd() const { return m_CachedAd; }
    const std::vector<std::pair<AdConfig::AdEntry, eCacheStatus>>& GetCacheMap() const { return m_CacheMap; }
    bool IsFrequencyPassed(const AdConfig::AdEntry& entry, int attemptFrequency) const {
        return FrequencyCheck(entry, attemptFrequency, entry.Location);
    }

protected:
    AdWrapper() = default;

    /// Sets `m_CurrentAdHandler`, as a rule through `GetHandlerInstance<T>()`.
    virtual void CreateInstance() = 0;
    virtual std::shared_ptr<AdWrapperConfiguration> GetWrapperConfiguration() = 0;
    virtual void CreateConfiguration();
    virtual void OnWrapperLoaded();
    virtual eShowInterstitialResult ServiceRules(eShowInterstitialResult previous, const std::string& location,
                                                 bool ignoreTimer);
    virtual eShowInterstitialResult LocationRules(eShowInterstitialResult previous, const std::string& location,
                                                  const std::string& locationPrefix, Entries& entries, int frequency);
    virtual void HandlePreloadAdvertisement(const Entries& sortedAds, const ResultCallback& callback);
    virtual void HandleAd(const Entries& sortedAds, const ResultCallback& callback);
    // A service that overrides nothing here reports its key as not valid through IsSdkKeyValid.
    virtual bool IsValidSDKKey() const { return false; }
    virtual bool TimerCheck(const AdConfig::AdEntry& entry) const;
    virtual bool FrequencyCheck(const AdConfig::AdEntry& entry, int attemptFrequency,
                                const std::string& location) const;
    virtual void OnResponseReceivedFromServer(DynamicConfiguration& configuration);

    template <class T>
    Ref<AdHandler> GetHandlerInstance();

    Entries GetEnabledEntries(const std::string& location) const;
    static Entries SortByPriority(Entries entries);
    bool IsIgnoringTime(const std::string& location) const;

    Ref<AdHandler> m_CurrentAdHandler;
    std::shared_ptr<AdWrapperConfiguration> m_Configuration;
    std::string FIRST_LAUNCH_KEY;
    std::string PROMO_POPUP_KEY;
    std::string m_ModuleKey = "AdWrapper";
    OrderedMap<std::string, double> m_LocationTimer;
    double m_InitializationTime = 0;
    bool m_IsFirstLaunch = true;
    bool m_IsInitialized = false;
    bool m_IsAdFeaturesInitialized = false;
    bool m_IsUpdatedFromServer = false;
    std::vector<std::pair<AdConfig::AdEntry, eCacheStatus>> m_CacheMap;
    AdConfig::AdEntry m_CachedAd;
    std::optional<AdRewardInfo> m_RewardInfo;
    std::shared_ptr<MasterKey> m_MasterKey;

private:
    Entries m_PendingShow;
    ResultCallback m_PendingShowCallback;

    /// Starts a new day window once 24 hours have passed since its first reward ad.
    static void RollRewardWindow();
    void OnHandlerCacheRefreshed(const AdConfig::AdEntry& entry, int status);
    void OnPreloadBeforeShow(bool success);
    void ShowSorted(const Entries& sorted, float reward, const ResultCallback& callback);
    Ref<SceneObject> CreateHandlerObject();
    void Register(const std::string& moduleKey);
};

}

#include "framework/ads/AdHandler.h"
#include "framework/ads/AdvertisementHelper.h"

namespace Kelto::Advertising {

template <std::derived_from<AdWrapper> T>
std::shared_ptr<T> AdWrapper::RegisterService(const std::string& moduleKey) {
    // A name already taken yields null, and the service registered first stays as it is. Callers
    // have to expect the null.
    if (!AdvertisementHelper::CanRegisterService(moduleKey)) return nullptr;
    auto wrapper = std::shared_ptr<T>(new T());
    // Registration is a step of its own, after the shared_ptr has taken the object: inside the
    // constructor shared_from_this would throw.
    wrapper->Register(moduleKey);
    return wrapper;
}

template <std::derived_from<AdWrapper> T>
bool AdWrapper::IsInitialized() {
    // A service that was not found counts as not initialized.
    const auto wrapper = AdvertisementHelper::GetAdWrapper<T>();
    return wrapper && wrapper->GetInitialized();
}

template <class T>
Ref<AdHandler> AdWrapper::GetHandlerInstance() {
    // Builds a handler only if none is held. An existing one is returned whatever its type, so
    // asking for another T has no effect until CleanHandlerInstance has run.
    if (!m_CurrentAdHandler) m_CurrentAdHandler = CreateHandlerObject()->template AddComponent<T>();
    return m_CurrentAdHandler;
}

}
