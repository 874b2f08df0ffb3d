/*
 * Stores a moment as ticks since the start of year 1 and converts it to and from calendar fields
 * and text. Parsing runs a DateReader over the text and gathers what it finds in DateFields, and
 * ToDateTime decides whether those fields form a real date. Patterns are cut into runs of one
 * repeated character, which TryParseExact reads and ToString writes. The constructor from ticks
 * guards the range, so the getters can count on ticks that are never negative.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

#include <fmt/core.h>

#include <chrono>

namespace Engine {

namespace {

constexpr std::int64_t DaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t UnixEpochTicks = DaysBeforeUnixEpoch * TimeSpan::TicksPerDay;
// The last tick of 31 December 9999, the latest day that ToDateTime accepts.
constexpr std::int64_t LastDateTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
constexpr std::size_t TickDigits = 7;

std::chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch));
}

struct DateFields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fractionTicks = 0;

    std::optional<DateTime> ToDateTime() const {
        // The plain ranges come first because chrono's month and day types hold only small values.
        // The `ok` check below then catches days that a month lacks, such as 30 February.
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
        const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
        if (!date.ok()) return {};
        const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + DaysBeforeUnixEpoch;
        return DateTime(days * TimeSpan::TicksPerDay + TimeSpan(hour, minute, second).GetTicks() + fractionTicks);
    }
};

/// Takes pieces off the front of a date's text; each method takes nothing when it answers false.
class DateReader {
public:
    explicit DateReader(std::string_view text) : m_Rest(text) {}

    bool AtEnd() const { return m_Rest.empty(); }

    bool Skip(std::string_view expected) {
        if (!m_Rest.starts_with(expected)) return false;
        m_Rest.remove_prefix(expected.size());
        return true;
    }

    void SkipBlanks() {
        while (Skip(" ")) {
        }
    }

    bool Number(std::size_t fewestDigits, std::size_t mostDigits, int& value) {
        // The search gives `npos` when digits run to the end, hence the size in the minimum.
        // Callers ask for seven digits at most, so the value fits an int.
        const std::size_t count = std::min({m_Rest.find_first_not_of("0123456789"), m_Rest.size(), mostDigits});
        if (count < fewestDigits) return false;
        value = 0;
        for (char digit : m_Rest.substr(0, count))
            value = value * 10 + (digit - '0');
        m_Rest.remove_prefix(count);
        return true;
    }

    bool Fraction(std::size_t fewestDigits, std::size_t mostDigits, int& ticks) {
        const std::size_t before = m_Rest.size();
        if (!Number(fewestDigits, std::min(mostDigits, TickDigits), ticks)) return false;
        // Scales to whole ticks: "25" is read as 25 and multiplied by ten five times, giving
        // 2,500,000 ticks, a quarter of a second.
        for (std::size_t digits = before - m_Rest.size(); digits < TickDigits; ++digits)
            ticks *= 10;
        return true;
    }

    bool HalfOfDay(int& hour) {
        if (hour > 12) return false;
        const bool afternoon = Skip("PM");
        if (!afternoon && !Skip("AM")) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. The hour must have been read
        // already, so in a pattern the mark has to follow it.
        hour = hour % 12 + (afternoon ? 12 : 0);
        return true;
    }

    bool Date(DateFields& fields) {
        // A failed Number takes nothing, so "3/14/2024", which lacks four leading digits, is read
        // again from its start as month, day and year.
        if (!Number(4, 4, fields.year))
            return Number(1, 2, fields.month) && Skip("/") && Number(1, 2, fields.day) && Skip("/") &&
                   Number(4, 4, fields.year);
        const std::string_view separator = m_Rest.starts_with('/') ? "/" : "-";
        return Skip(separator) && Number(1, 2, fields.month) && Skip(separator) && Number(1, 2, fields.day);
    }

    bool Time(DateFields& fields) {
        if (!Number(1, 2, fields.hour) || !Skip(":") || !Number(2, 2, fields.minute)) return false;
        // Seconds and fraction may be left out and then stay 0, but a colon or a dot must have
        // digits after it.
        if (Skip(":") && !Number(2, 2, fields.second)) return false;
        if (Skip(".") && !Fraction(1, TickDigits, fields.fractionTicks)) return false;
        SkipBlanks();
        // The answer is ignored because the mark is optional. After an hour above 12 it stays in
        // the text, where Offset refuses it.
        HalfOfDay(fields.hour);
        return true;
    }

    std::optional<TimeSpan> Offset() {
        if (Skip("Z")) return TimeSpan();
        const bool behind = Skip("-");
        int hours = 0, minutes = 0;
        if ((!behind && !Skip("+")) || !Number(2, 2, hours)) return {};
        Skip(":");
        if (!Number(2, 2, minutes)) return {};
        return behind ? -TimeSpan(hours, minutes, 0) : TimeSpan(hours, minutes, 0);
    }

private:
    std::string_view m_Rest;
};

/// Takes the run of equal characters off the front of a pattern.
std::string_view NextPatternRun(std::string_view& pattern) {
    // The pattern must not be empty, as `front` needs a character. "yyyy-MM" comes off as "yyyy",
    // "-" and "MM".
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
    pattern.remove_prefix(run.size());
    return run;
}

}

DateTime::DateTime(std::int64_t ticks) : m_Ticks(ticks) {
    if (ticks < 0 || ticks > LastDateTicks) throw ArgumentOutOfRangeError("ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto value = DateFields{year, month, day, hour, minute, second}.ToDateTime();
    if (!value) throw ArgumentOutOfRangeError("date");
    *this = *value;
}

DateTime DateTime::MaxValue() { return DateTime(LastDateTicks); }
DateTime DateTime::UnixEpoch() { return DateTime(UnixEpochTicks); }

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    DateReader reader(text);
    DateFields fields;
    reader.SkipBlanks();
    if (!reader.Date(fields)) return {};
    reader.SkipBlanks();
    if ((reader.Skip("T") || !reader.AtEnd()) && !reader.Time(fields)) return {};
    const auto value = fields.ToDateTime();
    // Without an offset the fields are returned as they stand, with no change of zone.
    if (!value || reader.AtEnd()) return value;

    const auto offset = reader.Offset();
    if (!offset || !reader.AtEnd()) return {};
    // Local time is ahead of UTC by the offset, so 12:00+02:00 is 10:00 UTC. The range is checked
    // before a DateTime is built, so text that leaves the calendar gives an empty result and not
    // an exception.
    const std::int64_t utcTicks = value->m_Ticks - offset->GetTicks();
    if (utcTicks < 0 || utcTicks > LastDateTicks) return {};
    return Clock::ToLocal(DateTime(utcTicks));
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    DateReader reader(text);
    DateFields fields;
    const auto read = [&](std::string_view run) {
        switch (run.front()) {
        case 'y': return reader.Number(4, 4, fields.year);
        // "M" takes one or two digits and "MM" exactly two. A longer run asks for more digits than
        // the limit allows and never matches.
        case 'M': return reader.Number(run.size(), 2, fields.month);
        case 'd': return reader.Number(run.size(), 2, fields.day);
        case 'H':
        case 'h': return reader.Number(run.size(), 2, fields.hour);
        case 'm': return reader.Number(run.size(), 2, fields.minute);
        case 's': return reader.Number(run.size(), 2, fields.second);
        case 'f': return reader.Fraction(run.size(), run.size(), fields.fractionTicks);
        case 't': return reader.HalfOfDay(fields.hour);
        default: return reader.Skip(run);
        }
    };
    while (!pattern.empty())
        if (!read(NextPatternRun(pattern))) return {};
    // Fields that the pattern does not name keep their defaults, the first day of year 1 at
    // midnight.
    return reader.AtEnd() ? fields.ToDateTime() : std::nullopt;
}

int DateTime::GetYear() const { return int(CalendarDay(m_Ticks).year()); }
int DateTime::GetMonth() const { return int(unsigned(CalendarDay(m_Ticks).month())); }
int DateTime::GetDay() const { return int(unsigned(CalendarDay(m_Ticks).day())); }

std::int64_t DateTime::ToUnixSeconds() const {
    // Dividing before subtracting rounds towards the earlier second on both sides of 1970: half a
    // second before the epoch gives -1, where dividing the difference would give 0.
    return m_Ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    return m_Ticks / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

std::string DateTime::ToString(std::string_view pattern) const {
    const auto write = [this](std::string_view run) -> std::string {
        const auto padded = [&](int value) { return fmt::format("{:0{}}", value, run.size()); };
        switch (run.front()) {
        case 'y': return padded(GetYear());
        case 'M': return padded(GetMonth());
        case 'd': return padded(GetDay());
        case 'H': return padded(GetHour());
        // Hour 0 gives 12, hour 12 stays 12 and hour 13 gives 1.
        case 'h': return padded((GetHour() + 11) % 12 + 1);
        case 'm': return padded(GetMinute());
        case 's': return padded(GetSecond());
        // Padded to seven digits before it is cut, so 0.05 seconds under "ff" gives "05". Further
        // digits are dropped, not rounded.
        case 'f': return fmt::format("{:07}", m_Ticks % TimeSpan::TicksPerSecond).substr(0, run.size());
        case 't': return GetHour() < 12 ? "AM" : "PM";
        default: return std::string(run);
        }
    };
    std::string text;
    while (!pattern.empty())
        text += write(NextPatternRun(pattern));
    return text;
}

std::string DateTime::ToIsoString(TimeSpan offset) const {
    std::string text = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    // The dot stops the erasing, so zeros of the seconds survive: "10:20:00.0000000" shrinks to
    // "10:20:00." and then loses the dot.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    // The offset is only written behind the time, which is not shifted by it.
    return fmt::format("{}{}{:02}:{:02}", text, offset < TimeSpan() ? '-' : '+', offset.Abs().GetHours(),
                       offset.Abs().GetMinutes());
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Keeps the sum from overflowing. A span that leads below zero is caught by the constructor.
    if (span.GetTicks() > LastDateTicks) throw ArgumentOutOfRangeError("span");
    return DateTime(m_Ticks + span.GetTicks());
}

}
