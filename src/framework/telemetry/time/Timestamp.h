#pragma once

#include "engine/core/Clock.h"
#include "framework/data/time/ValidatedTime.h"
#include "framework/foundation/BuildInfo.h"

namespace Kelto::Downloads {

/// Unix times come from the device's clock; dates from the validated one, except in a development build.
class Timestamp {
public:
    /// Whole seconds.
    static double GetUnixTimestamp() { return static_cast<double>(Clock::UtcNow().ToUnixSeconds()); }
    static double GetUnixTimestampMilliseconds() { return static_cast<double>(Clock::UtcNow().ToUnixMilliseconds()); }

    /// Midnight of the UTC date; in a development build, the local time.
    static DateTime GetDateTime() {
        return BuildInfo::IsDevelopmentBuild() ? Clock::LocalNow() : ValidatedTime::GetUtcTime().GetDate();
    }
    static DateTime GetUTCDateTime() {
        return BuildInfo::IsDevelopmentBuild() ? Clock::UtcNow() : ValidatedTime::GetUtcTime();
    }
};

}
