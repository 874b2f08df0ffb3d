#pragma once

#include "framework/foundation/time/BaseTimer.h"

namespace Kelto::Timing {

/// An `ITimer` that its owner advances.
class Timer : public BaseTimer {
public:
    explicit Timer(float startTime = 0, bool useUnscaledTime = false) : BaseTimer(startTime, useUnscaledTime) {}

    void ManagedUpdate() { UpdateTime(); }
};

}
