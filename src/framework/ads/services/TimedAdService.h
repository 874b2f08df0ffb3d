#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {
class ITimer;
class AutoTimer;
}

namespace Kelto::Advertising {

class AdStatusListener;

/// A fixed time after an ad has closed, preloads the location "TimedAd" and says when that ad is ready.
class TimedAdService {
public:
    static constexpr const char* LocationName = "TimedAd";

    /// The pending timed ad: a countdown that preloads at every interval until it is cleaned up.
    class TimedAd : public Tracked {
    public:
        TimedAd(std::string location, float seconds);
        ~TimedAd() override;

        const std::string& GetLocation() const { return _location; }
        float GetTimeRemaining() const;

    private:
        void OnAdTimerCompleted(ITimer& timer);

        std::string _location;
        std::unique_ptr<AutoTimer> _adTimer;
    };

    static inline Event<const std::string&> TimedAdReady;

    /// Listens to every registered service. Runs each time all configured services are ready.
    static void Init();
    static void OnAdStatusReceived(AdStatusListener& listener);
    static void RequestTimedAd();
    static void CleanUpTimedAd();
    static void PreloadAdvertisement(const std::string& location);
    static void OnPreloadComplete(bool success, const std::string& location);

    static const TimedAd* GetPendingTimedAd() { return s_timedAd.get(); }

private:
    static inline std::unique_ptr<TimedAd> s_timedAd;
};

}
