#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {
class AutoTimer;
class ITimer;
}

namespace Kelto::Advertising {

enum class eTimerType { NONE = 0, AD_CACHING = 1, AD_DISPLAY = 2 };

/// The wait for a service's answer. Running out reports a time-out to whichever service works on the current request.
class AdvertisementTimerTracker : public Tracked {
public:
    using eTimerType = Advertising::eTimerType;

    explicit AdvertisementTimerTracker(float seconds);
    ~AdvertisementTimerTracker() override;

    /// Nothing while the countdown runs.
    void StartTimer(eTimerType type);
    /// Ends the tracker for good.
    void StopTimer();

    eTimerType GetTimerType() const { return _timerType; }
    bool IsRunning() const;
    float GetTimeRemaining() const;

private:
    void OnTimerDone(ITimer& timer);

    std::unique_ptr<AutoTimer> _adTimer;
    eTimerType _timerType = eTimerType::NONE;
};

}
