#pragma once

#include "framework/foundation/time/AutoTimer.h"

namespace Kelto::Saving {

/// Tries a request again after 5, 10, 15 and so on up to 60 seconds, then gives up for the rest of the run.
class RequestRetry {
public:
    static constexpr float TimeBetweenRequestAttempts = 5;
    static constexpr float MaxRequestAttemptTime = 60;

    explicit RequestRetry(Callback<> attempt) {
        m_Timer.Completed.Add(&m_Timer, [attempt](ITimer&) { attempt(); });
    }

    float GetDelay() const { return m_Timer.GetDuration(); }
    void Cancel() { m_Timer.Stop(); }

    /// False once it has given up.
    bool Schedule() {
        if (GetDelay() >= MaxRequestAttemptTime) return false;
        if (m_Timer.IsStarted()) return true;
        m_Timer.SetDuration(GetDelay() + TimeBetweenRequestAttempts);
        m_Timer.Start();
        return true;
    }

private:
    AutoTimer m_Timer;
};

}
