/*
 * Holds a length of time as one signed 64-bit count of ticks, from which everything else is
 * computed. The component getters split that count into days, hours, minutes and seconds, while
 * the totals express all of it in a single unit. Arithmetic and comparison work on the ticks
 * alone.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

/// A length of time, which may be negative, in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_Ticks(ticks) {}
    // The tick constants are 64 bits wide, so the products are not computed in `int`. A part may
    // exceed its usual range: 90 minutes read back as 1 hour and 30 minutes.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_Ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    /// These throw ArgumentOutOfRangeError for an amount that does not fit.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t GetTicks() const { return m_Ticks; }

    // Whole components, cut towards zero: 26 hours are 1 day and 2 hours.
    constexpr int GetDays() const { return int(m_Ticks / TicksPerDay); }
    // The remainder keeps the sign of the ticks, so minus 90 minutes gives -1 hour and -30
    // minutes.
    constexpr int GetHours() const { return int(m_Ticks / TicksPerHour % 24); }
    constexpr int GetMinutes() const { return int(m_Ticks / TicksPerMinute % 60); }
    constexpr int GetSeconds() const { return int(m_Ticks / TicksPerSecond % 60); }

    // The count becomes a double before the division, which keeps the fraction: 36 hours are 1.5
    // days.
    constexpr double GetTotalDays() const { return double(m_Ticks) / TicksPerDay; }
    constexpr double GetTotalHours() const { return double(m_Ticks) / TicksPerHour; }
    constexpr double GetTotalMinutes() const { return double(m_Ticks) / TicksPerMinute; }
    constexpr double GetTotalSeconds() const { return double(m_Ticks) / TicksPerSecond; }
    constexpr double GetTotalMilliseconds() const { return double(m_Ticks) / TicksPerMillisecond; }

    constexpr TimeSpan Abs() const { return m_Ticks < 0 ? -*this : *this; }

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-m_Ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_Ticks + other.m_Ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    // Compares the ticks, so a negative length comes before zero.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t m_Ticks = 0;
};

}
