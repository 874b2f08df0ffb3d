#pragma once

#include "framework/ads/configurations/AdConfig.h"
#include "framework/ads/services/AdRewardInfo.h"
#include "framework/ads/services/AdStatusListener.h"

namespace Kelto {
class AutoTimer;
class ITimer;
}

namespace Kelto::Advertising {

class AdService;
class AdWrapper;

/// What an object that hears an ad library's notifications answers to.
class IHandlerCallback {
public:
    virtual ~IHandlerCallback() = default;

    virtual void OnCacheSuccess() = 0;
    virtual void OnCacheFailed(const std::string& reason) = 0;
    virtual void OnDisplayed() = 0;
    virtual void OnDismissed() = 0;
    virtual void OnDisplayFailed() = 0;
};

/// Carries out one preload or show of a service: takes the candidate entries one a frame, asks the service for each,
/// waits for its status with a time-out, logs the ad telemetry, pauses the game's sound around a shown ad, and gives
/// the result to the wrapper when it is destroyed. A service supplies a subclass that talks to its ads.
class AdHandler : public Component {
public:
    static constexpr const char* HANDLER_PREFIX = "AdHandler";
    static constexpr const char* AD_START = "StartAd";
    static constexpr const char* AD_DISPLAY_REQUEST = "ADDISPLAYREQUEST";
    static constexpr const char* AD_CACHE_REQUEST = "ADCACHEREQUEST";
    static constexpr const char* AD_FAILED = "ADFAILED";
    static constexpr const char* ERROR_CODE = "error_code";

    using Entries = std::vector<AdConfig::AdEntry>;
    using ResultCallback = Callback<void(bool)>;
    using CacheSuccessCallback = Callback<void(const AdConfig::AdEntry&)>;

    AdHandler();
    ~AdHandler() override;

    /// Raised per entry during a cache refresh; the status is that of `AdWrapper::eCacheStatus`.
    Event<const AdConfig::AdEntry&, int> CacheRefreshed;

    virtual void ManageAd(const Entries& entries, const ResultCallback& callback, bool testMode);
    virtual void ManagePreloadAd(const Entries& entries, const ResultCallback& callback,
                                 const CacheSuccessCallback& onCacheSuccess);

    // The service reports through these.
    virtual void CacheSuccess(const std::string& info);
    virtual void CacheFailed(const std::string& error);
    virtual void ThirdPartyCacheFailed(const std::string& error);
    virtual void AdShowFailed(RewardResult rewardResult);
    virtual void AdShowSuccess(RewardResult rewardResult);

    /// For the service, when its ad comes on screen and when it goes.
    void PauseAudio();
    void UnPauseAudio();
    void StartTimedCleanUp();
    double GetAdDuration() const;
    virtual void CleanUpHandler();

    AdType GetAdType() const { return m_AdType; }
    const AdConfig::AdEntry& GetAdBeingProcessed() const { return m_AdBeingProcessed; }
    bool IsPreloadAction() const { return m_IsPreloadAction; }
    bool IsDestroyed() const { return _isDestroyed; }
    int GetWaitTime() const { return _waitTime; }
    AdStatusListener* GetListener() const { return m_Listener.get(); }
    bool HoldsTouches() const { return _touchesHeld; }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void EachFrame() override;

    virtual void InitHandler(const Entries& entries, const ResultCallback& callback, bool isPreloading,
                             const CacheSuccessCallback& onCacheSuccess);
    virtual void PreLoadAdService(const std::string& id);
    virtual void LoadInterstitialAd(const std::string& /*id*/) {}
    virtual void LoadVideoAd(const std::string& /*id*/) {}
    virtual void LoadRewardedAd(const std::string& /*id*/) {}
    virtual void LoadHubButtonAd(const std::string& /*id*/) {}
    /// Asks the service to show the entry being processed. A subclass runs the base first.
    virtual void CallService();
    virtual RewardResult HandleRewardResult(RewardResult rewardResult);
    virtual void OnCallbackReceived(AdStatusListener& listener);

    void SendStatus(AdvertisementServiceStatus status);
    std::shared_ptr<AdWrapper> GetWrapper() const;
    const std::string& GetServiceName() const;

    Entries m_AdEntryList;
    ResultCallback m_Callback;
    CacheSuccessCallback m_OnCacheSuccess;
    AdConfig::AdEntry m_AdBeingProcessed;
    bool m_AdFailed = false;
    bool m_PreloadFailed = false;
    bool m_AdSuccess = false;
    bool m_PreloadSuccess = false;
    AdType m_AdType = AdType::Interstitial;
    bool m_IsCurrentlyProcessingAd = true;
    bool m_IsPreloadAction = false;
    bool m_RewardGiven = false;
    std::shared_ptr<AdStatusListener> m_Listener;
    std::string m_ServiceName;

private:
    void LogTelemetry(const std::string& eventName, bool trackPreviousService);
    void FinishAdCycle();
    void AttemptNextAdEntry();
    void OnAdHandlerTimerDone(ITimer& timer);
    void DisposeCleanupTimer();
    /// An ad on screen takes the touches away from the game until the request ends.
    void HoldTouches();
    void ReleaseTouches();

    std::unique_ptr<AutoTimer> _adHandlerTimer;
    std::size_t _currentAdEntryIndex = 0;
    bool _isDestroyed = false;
    int _waitTime = 0;
    double _adTimeAtStart = 0;
    double _adDuration = 0;
    bool _mMusicPausedByAd = false;
    bool _mSfxPausedByAd = false;
    bool _mVoPausedByAd = false;
    bool _touchesHeld = false;
};

}
