/*
 * Installs one hook at the front of the update phase when the first callback subscribes, and from
 * it raises a shared event.
 */
#include "framework/foundation/time/TimingPlayerLoop.h"

#include "framework/foundation/time/PlayerLoopHooks.h"

namespace Kelto {

void TimingPlayerLoop::Subscribe(const Callback<>& callback) {
    // Hooks added twice run twice, so without this check each new subscriber would speed up the
    // timers.
    if (PlayerLoopHooks::GetSubsystemIndex<ePhase::UPDATE>(typeid(TimingPlayerLoop)) < 0)
        PlayerLoopHooks::InsertSubsystem<ePhase::UPDATE>(typeid(TimingPlayerLoop), 0, &OnUpdated);
    GetUpdated().AddOnce(callback);
}

void TimingPlayerLoop::Unsubscribe(const Callback<>& callback) { GetUpdated().Remove(callback); }

Event<>& TimingPlayerLoop::GetUpdated() {
    static Event<> s_updated;
    return s_updated;
}

void TimingPlayerLoop::OnUpdated() { GetUpdated()(); }

}
