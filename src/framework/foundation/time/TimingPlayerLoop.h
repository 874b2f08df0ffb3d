#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Advances the self-running timers every frame, ahead of all components.
class TimingPlayerLoop {
public:
    /// A callback that is already subscribed moves to the end.
    static void Subscribe(const Callback<>& callback);
    static void Unsubscribe(const Callback<>& callback);

private:
    static Event<>& GetUpdated();
    static void OnUpdated();
};

}
