#pragma once

#include "engine/core/DateTime.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Advertising {

/// Unix times of the advertisement framework, truncated to whole seconds.
struct AdUtils {
    /// By the device clock.
    static double GetUnixTimestamp();
    /// By the validated clock. A 32-bit float keeps today's Unix seconds only to a step of 128 seconds.
    static float GetValidatedUnixTimestamp();
    static DateTime FromUnixTimeStamp(double seconds) { return DateTime::FromUnixSeconds(seconds); }
    static double GetSecondsSinceInitialization(double time) { return GetUnixTimestamp() - time; }
    static double GetSecondsSinceDisplayed(double time) { return GetUnixTimestamp() - time; }
    static double GetValidatedSecondsSinceDisplayed(double time) { return GetValidatedUnixTimestamp() - time; }
};

struct AdExtensions {
    static double TruncateDouble(double value) { return std::trunc(value); }
};

}
