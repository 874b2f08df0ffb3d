#pragma once

#include "framework/telemetry/time/Timestamp.h"

namespace Kelto::Downloads {

/// A stopwatch on the device's clock, in whole seconds or whole milliseconds: end it in the unit it was begun in.
/// One that is not running measures from 1970.
class DurationTracker {
public:
    void Begin() { m_StartTime = Timestamp::GetUnixTimestamp(); }
    double CurrentTimeElapsed() const { return Timestamp::GetUnixTimestamp() - m_StartTime; }
    /// Whole seconds either way: `unTruncated` is kept for the callers that pass it.
    double End(bool /*unTruncated*/ = false) { return Timestamp::GetUnixTimestamp() - std::exchange(m_StartTime, 0); }

    void BeginInMilliseconds() { m_StartTime = Timestamp::GetUnixTimestampMilliseconds(); }
    double EndInMilliseconds() { return Timestamp::GetUnixTimestampMilliseconds() - std::exchange(m_StartTime, 0); }

private:
    double m_StartTime = 0;
};

}
