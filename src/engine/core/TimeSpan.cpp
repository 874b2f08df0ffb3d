/*
 * Turns amounts of a unit into ticks and ticks into text, with one helper behind all the `From`
 * methods.
 */
#include "engine/core/TimeSpan.h"

#include "engine/core/Errors.h"

#include <fmt/core.h>

#include <cmath>

namespace Engine {

namespace {

TimeSpan SpanOfUnits(double amount, std::int64_t ticksPerUnit) {
    const double ticks = amount * double(ticksPerUnit);
    // The negated test also catches NaN, which compares false, before the casts below.
    if (!(std::abs(ticks) < 0x1p63)) throw ArgumentOutOfRangeError("value");
    // The whole units are counted apart, since a double cannot hold every tick of a century.
    double whole = 0;
    // Both parts carry the sign of the amount: -1.5 seconds split into -1 and -0.5, which give
    // -10,000,000 and -5,000,000 ticks.
    const double fraction = std::modf(amount, &whole);
    return TimeSpan(std::int64_t(whole) * ticksPerUnit + std::llround(fraction * double(ticksPerUnit)));
}

}

TimeSpan TimeSpan::FromDays(double days) { return SpanOfUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return SpanOfUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return SpanOfUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return SpanOfUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return SpanOfUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    const TimeSpan length = Abs();
    std::string text = m_Ticks < 0 ? "-" : "";
    if (length.GetDays() > 0) text += fmt::format("{}.", length.GetDays());
    text += fmt::format("{:02}:{:02}:{:02}", length.GetHours(), length.GetMinutes(), length.GetSeconds());
    // Seven digits, since a second has 10,000,000 ticks: 1.5 seconds end in ".5000000", and whole
    // seconds get no fraction.
    if (const auto fraction = length.m_Ticks % TicksPerSecond) text += fmt::format(".{:07}", fraction);
    return text;
}

}
