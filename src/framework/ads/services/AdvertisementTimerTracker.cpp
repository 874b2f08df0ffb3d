/*
 * Runs one countdown for a service's answer and, when it ends, sends a time-out through the
 * listener of the service being processed at that moment. Stopping destroys the inner timer, so a
 * stopped tracker ignores later starts and reports 0 time remaining.
 */
#include "framework/ads/services/AdvertisementTimerTracker.h"

#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/services/AdService.h"
#include "framework/foundation/time/AutoTimer.h"

namespace Kelto::Advertising {

AdvertisementTimerTracker::AdvertisementTimerTracker(float seconds)
    : _adTimer(std::make_unique<AutoTimer>(seconds, true)) {
    _adTimer->Completed.Add(this, &AdvertisementTimerTracker::OnTimerDone);
}

AdvertisementTimerTracker::~AdvertisementTimerTracker() {
    if (_adTimer) _adTimer->Dispose();
}

void AdvertisementTimerTracker::StartTimer(eTimerType type) {
    // A second start during a countdown changes neither its type nor its remaining time. A paused
    // one does not count as running, so a start resets it.
    if (!_adTimer || IsRunning()) return;
    _timerType = type;
    _adTimer->Reset();
    _adTimer->Start();
}

void AdvertisementTimerTracker::StopTimer() {
    if (!_adTimer) return;
    _adTimer->Stop();
    _adTimer->Dispose();
    _adTimer.reset();
}

bool AdvertisementTimerTracker::IsRunning() const {
    return _adTimer && _adTimer->IsStarted() && !_adTimer->IsCompleted() && !_adTimer->IsPaused();
}

float AdvertisementTimerTracker::GetTimeRemaining() const { return _adTimer ? _adTimer->GetTimeRemaining() : 0; }

void AdvertisementTimerTracker::OnTimerDone(ITimer&) {
    const AdService* service = AdvertisementHelper::GetCurrentProcessingAdService();
    // With no service at work when the time runs out, there is nobody to report to and the
    // time-out is dropped.
    if (!service || !service->GetListener()) return;
    const AdvertisementServiceStatus status =
        _timerType == eTimerType::AD_CACHING   ? AdvertisementServiceStatus::AdCacheTimedOut
        : _timerType == eTimerType::AD_DISPLAY ? AdvertisementServiceStatus::AdDisplayTimedOut
                                               : AdvertisementServiceStatus::Unknown;
    service->GetListener()->SendServiceStatus(status);
}

}
