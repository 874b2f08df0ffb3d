/*
 * Lets callers run and query a timer in seconds and learn of its completion through an event that
 * passes the timer itself.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

class ITimer {
public:
    virtual ~ITimer() = default;

    Event<ITimer&> Completed;

    virtual void SetDuration(float seconds) = 0;
    virtual bool IsStarted() const = 0;
    virtual float GetTimeElapsed() const = 0;
    virtual float GetTimeRemaining() const = 0;

    virtual void Reset() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

}
