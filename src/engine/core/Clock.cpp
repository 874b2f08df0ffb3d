/*
 * Tells UTC and local time from the system, or from a fixed clock and offset once Fix has been
 * called.
 */
#include "engine/core/Clock.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Engine::Clock {

namespace {

struct FixedClock {
    DateTime utc;
    TimeSpan offset;
    double realTime;
};

std::optional<FixedClock> s_Fixed;

std::tm LocalCalendar(DateTime utc) {
    const std::time_t seconds = utc.ToUnixSeconds();
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

// Clamps before building the DateTime, whose constructor throws when the ticks are out of range.
DateTime ShiftWithinCalendar(DateTime time, TimeSpan shift) {
    return DateTime(std::clamp<std::int64_t>(time.GetTicks() + shift.GetTicks(), 0, DateTime::MaxValue().GetTicks()));
}

}

DateTime UtcNow() {
    // Only the real time passed since Fix is added, so the clock starts at exactly the moment it
    // was given.
    if (s_Fixed) return s_Fixed->utc.AddSeconds(Time::Real() - s_Fixed->realTime);
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpoch() + TimeSpan(sinceEpoch.count());
}

DateTime LocalNow() { return ToLocal(UtcNow()); }

TimeSpan GetUtcOffset() { return GetUtcOffset(UtcNow()); }

TimeSpan GetUtcOffset(DateTime utc) {
    return s_Fixed ? s_Fixed->offset : TimeSpan(LocalCalendar(utc).tm_gmtoff * TimeSpan::TicksPerSecond);
}

std::string GetZoneName() {
    if (!s_Fixed) return LocalCalendar(UtcNow()).tm_zone;
    const TimeSpan offset = s_Fixed->offset;
    return offset == TimeSpan() ? "UTC"
                                : (offset < TimeSpan() ? "UTC-" : "UTC+") + offset.Abs().ToString().substr(0, 5);
}

DateTime ToLocal(DateTime utc) { return ShiftWithinCalendar(utc, GetUtcOffset(utc)); }

DateTime ToUtc(DateTime local) {
    // The offset belongs to the UTC moment, so a first guess at that moment picks the right side of a clock change.
    const DateTime guess = ShiftWithinCalendar(local, -GetUtcOffset(local));
    // If the offset goes from +1 to +2 hours at 01:00 UTC, local 01:30 of that day first looks up
    // +2, which makes the guess 23:30 the day before. The offset there is +1, so the answer is
    // 00:30 UTC.
    return ShiftWithinCalendar(local, -GetUtcOffset(guess));
}

void Fix(DateTime utcNow, TimeSpan utcOffset) { s_Fixed = FixedClock{utcNow, utcOffset, Time::Real()}; }

}
