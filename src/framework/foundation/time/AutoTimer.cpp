/*
 * Ties a timer to the player loop: subscribed on construction, unsubscribed by `Dispose`, which
 * names the same object and method.
 */
#include "framework/foundation/time/AutoTimer.h"

#include "framework/foundation/time/TimingPlayerLoop.h"

namespace Kelto {

AutoTimer::AutoTimer(float startTime, bool useUnscaledTime) : BaseTimer(startTime, useUnscaledTime) {
    TimingPlayerLoop::Subscribe({this, &AutoTimer::UpdateTime});
}

void AutoTimer::Dispose() {
    BaseTimer::Dispose();
    TimingPlayerLoop::Unsubscribe({this, &AutoTimer::UpdateTime});
}

}
