#pragma once

#include "engine/core/DateTime.h"

/// The device's calendar clock and time zone.
namespace Engine::Clock {

DateTime UtcNow();
DateTime LocalNow();

/// How far local time is ahead of UTC, now or at a given moment.
TimeSpan GetUtcOffset();
TimeSpan GetUtcOffset(DateTime utc);
/// The zone's short name, such as "CET".
std::string GetZoneName();

/// Both stop at the ends of the calendar.
DateTime ToLocal(DateTime utc);
DateTime ToUtc(DateTime local);

/// For tests: sets the clock and the zone. From then on the clock advances with Time::Real().
void Fix(DateTime utcNow, TimeSpan utcOffset = {});

}
