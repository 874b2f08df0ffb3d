/*
 * Counts play in fixed periods: when the timer completes, the handler stops it, has the telemetry
 * record add one period, and starts it again.
 */
#include "framework/ads/play-time/PlayTimeTracker.h"

#include "framework/ads/play-time/PlayTimeTrackerEvents.h"
#include "framework/foundation/time/AutoTimer.h"

namespace Kelto::Advertising {

PlayTimeTracker::PlayTimeTracker(float seconds) : _adTimer(std::make_unique<AutoTimer>(seconds, true)) {
    _adTimer->Completed.Add(this, &PlayTimeTracker::OnTimerDone);
}

PlayTimeTracker::~PlayTimeTracker() { Dispose(); }

void PlayTimeTracker::StartTimer() {
    if (!_adTimer->IsStarted()) _adTimer->Start();
}

void PlayTimeTracker::StopTimer() { _adTimer->Stop(); }

void PlayTimeTracker::Dispose() { _adTimer->Dispose(); }

bool PlayTimeTracker::IsStarted() const { return _adTimer->IsStarted(); }

void PlayTimeTracker::OnTimerDone(ITimer&) {
    // `StartTimer` skips a timer that still counts as started, so the stop comes first to let the
    // next period begin.
    StopTimer();
    PlayTimeTrackerEvents::UpdatePlayTimeTelemetry();
    StartTimer();
}

}
