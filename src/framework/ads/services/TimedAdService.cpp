/*
 * Preloads an ad for one fixed location after a configured interval, driven by the status reports
 * of the ad services. A closed or dismissed ad starts a countdown, and a displayed one removes it.
 * When the countdown ends, it restarts and asks for a preload, whose result comes back through
 * `OnPreloadComplete`. A success announces the ad and begins a fresh interval. At most one timed
 * ad is held at a time, in `s_timedAd`.
 */
#include "framework/ads/services/TimedAdService.h"

#include "engine/core/Strings.h"
#include "framework/ads/AdvertisementHelper.h"
#include "framework/ads/configurations/AdvertisementHelperConfiguration.h"
#include "framework/ads/debugging/AdvertisementConsole.h"
#include "framework/ads/services/AdStatusListener.h"
#include "framework/foundation/time/AutoTimer.h"

namespace Kelto::Advertising {

namespace {

void LogTimedAd(const std::string& message) {
    AdvertisementConsole::LogServiceResponse(AdvertisementConsole::eLevel::INFO, message);
}

}

TimedAdService::TimedAd::TimedAd(std::string location, float seconds)
    : _location(std::move(location)), _adTimer(std::make_unique<AutoTimer>(seconds, false)) {
    _adTimer->Completed.Add(this, &TimedAd::OnAdTimerCompleted);
    // Creating the object is what starts the countdown, so `RequestTimedAd` has nothing further to
    // call.
    _adTimer->Start();
    LogTimedAd("Timed ad in : " + Strings::ToText(_adTimer->GetTimeRemaining()));
}

TimedAdService::TimedAd::~TimedAd() {
    if (_adTimer) _adTimer->Dispose();
}

float TimedAdService::TimedAd::GetTimeRemaining() const { return _adTimer->GetTimeRemaining(); }

void TimedAdService::TimedAd::OnAdTimerCompleted(ITimer&) {
    // The preload may answer at once and replace this very timed ad, so the countdown restarts first.
    _adTimer->Start();
    TimedAdService::PreloadAdvertisement(_location);
}

void TimedAdService::Init() { AdvertisementStatusHandler::RegisterAdvertisementCallbacks(&OnAdStatusReceived); }

void TimedAdService::OnAdStatusReceived(AdStatusListener& listener) {
    switch (listener.GetStatus()) {
    case AdvertisementServiceStatus::AdDisplayed: CleanUpTimedAd(); break;
    case AdvertisementServiceStatus::AdClosedByUser:
    case AdvertisementServiceStatus::AdDismissed: RequestTimedAd(); break;
    default: break;
    }
}

void TimedAdService::RequestTimedAd() {
    const int interval = AdvertisementHelper::GetConfiguration().GetTimedAdInterval();
    // An interval of 0 or less turns timed ads off. The return comes before the clean-up, so a
    // countdown already held stays.
    if (interval < 1) {
        LogTimedAd(std::string("Timed ad requested with TimedAdInterval as 0, Location: ") + LocationName);
        return;
    }
    CleanUpTimedAd();
    LogTimedAd(std::string("Timed ad requested for Location : ") + LocationName);
    s_timedAd = std::make_unique<TimedAd>(LocationName, static_cast<float>(interval));
}

void TimedAdService::CleanUpTimedAd() {
    s_timedAd.reset();
    LogTimedAd(std::string("Removed old timed ad : ") + LocationName);
}

void TimedAdService::PreloadAdvertisement(const std::string& location) {
    // The handler is attached before the request, since the preload may answer at once and its
    // result would otherwise be missed.
    AdvertisementHelper::OnPreloadResult.AddOnce(&OnPreloadComplete);
    AdvertisementHelper::PreloadAdvertisement(location, false);
}

void TimedAdService::OnPreloadComplete(bool success, const std::string& location) {
    AdvertisementHelper::OnPreloadResult.Remove(&OnPreloadComplete);
    // A failure, or a result for another location, ends here without a new request, so a countdown
    // still held simply runs on.
    if (!success || location != LocationName) return;
    TimedAdReady(location);
    LogTimedAd(std::string("Timed ad ready to display for Location : ") + LocationName);
    RequestTimedAd();
}

}
