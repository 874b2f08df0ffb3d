#pragma once

#include "framework/foundation/Kelto.h"

#include <list>

namespace Kelto::Advertising {

class AdvertisementTimerTracker;
enum class eTimerType;

/// What a service reports about its ad. Names are kept as written, since they reach telemetry as text.
enum class AdvertisementServiceStatus {
    Unknown = 0,
    AdCacheRequested = 1,
    AdDisplayRequested = 2,
    AdDisplayTimedOut = 3,
    AdDisplayed = 4,
    AdClosedByUser = 5,
    AdDisplayFailed = 6,
    AdDismissed = 7,
    AdCacheSucess = 8,
    AdCacheFailed = 9,
    AdCacheTimedOut = 10,
    AdClickedByUser = 11,
    AdPaused = 12,
    AdPlaying = 13,
    AdStopped = 14,
    AdRewardRecieved = 15,
    AdStatusCheck = 16
};
ENUM_NAMES(AdvertisementServiceStatus, Unknown, AdCacheRequested, AdDisplayRequested, AdDisplayTimedOut, AdDisplayed,
           AdClosedByUser, AdDisplayFailed, AdDismissed, AdCacheSucess, AdCacheFailed, AdCacheTimedOut, AdClickedByUser,
           AdPaused, AdPlaying, AdStopped, AdRewardRecieved, AdStatusCheck)

/// What a listener remembers of the ads its service served.
struct AdServiceInfo {
    /// Most recent first. Every listener shares the one list of `Empty()`.
    std::shared_ptr<std::list<std::string>> LocationsServed;
    std::string LastShownLocation;
    double LastShownTime = 0;
    std::string ServiceName;

    static const AdServiceInfo& Empty();
};

/// The current status of one service, and the event that every status change raises.
class AdStatusListener : public Tracked {
public:
    static constexpr const char* DefaultServiceName = "DEFAULT";
    static constexpr int DefaultWaitTime = 10;

    explicit AdStatusListener(const std::string& serviceName);
    ~AdStatusListener() override;

    static AdStatusListener& DefaultService();

    Event<AdStatusListener&> AdStatusReceived;

    AdvertisementServiceStatus GetStatus() const { return m_Status; }
    void SetStatus(AdvertisementServiceStatus status) { m_Status = status; }
    bool GetRefreshRequested() const { return m_RefreshRequested; }
    void SetRefreshRequested(bool requested) { m_RefreshRequested = requested; }
    bool GetDidSucceedLastAttempt() const { return m_DidSucceedLastAttempt; }
    void SetDidSucceedLastAttempt(bool succeeded) { m_DidSucceedLastAttempt = succeeded; }
    const AdServiceInfo& GetAdInfo() const { return m_Info; }
    const AdvertisementTimerTracker* GetAdTimer() const { return m_AdTimer.get(); }

    /// Records a displayed ad's location, then raises `AdStatusReceived`.
    void SendServiceStatus(AdvertisementServiceStatus status);
    /// Replaces the timer that is held, without stopping it.
    void StartAdvertisementTimer(eTimerType timerType, float seconds);
    void StopAdvertisementTimer();

private:
    AdvertisementServiceStatus m_Status = AdvertisementServiceStatus::Unknown;
    bool m_RefreshRequested = false;
    bool m_DidSucceedLastAttempt = false;
    AdServiceInfo m_Info;
    std::unique_ptr<AdvertisementTimerTracker> m_AdTimer;
};

}
