#pragma once

#include "engine/core/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A date and time of day in the years 1 to 9999, in ticks of 100 ns. It carries no time zone: Clock converts between
/// UTC and local time. Leaving the range throws ArgumentOutOfRangeError.
///
/// Patterns know yyyy, MM, dd, HH, hh, mm, ss, tt (AM or PM), up to seven f (fraction digits), and M, d, H and h
/// without the leading zero. Every other character stands for itself.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();
    static DateTime FromUnixSeconds(double seconds) { return UnixEpoch().AddSeconds(seconds); }
    static DateTime FromUnixMilliseconds(double milliseconds) { return UnixEpoch().AddMilliseconds(milliseconds); }

    /// Reads "MM/dd/yyyy", "yyyy-MM-dd" or "yyyy/MM/dd" with an optional time, which covers ISO 8601. A time that
    /// names its offset comes back as local time.
    static std::optional<DateTime> TryParse(std::string_view text);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);

    std::int64_t GetTicks() const { return m_Ticks; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const { return GetTimeOfDay().GetHours(); }
    int GetMinute() const { return GetTimeOfDay().GetMinutes(); }
    int GetSecond() const { return GetTimeOfDay().GetSeconds(); }
    /// Midnight of the same day.
    DateTime GetDate() const { return *this - GetTimeOfDay(); }
    TimeSpan GetTimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TicksPerDay); }

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;
    /// ISO 8601 for a time that is `offset` ahead of UTC, with the fraction digits it needs:
    /// "2024-03-11T05:00:00.25-04:00".
    std::string ToIsoString(TimeSpan offset) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t m_Ticks = 0;
};

}
