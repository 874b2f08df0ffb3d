/*
 * Compares date arithmetic, text patterns, offsets and zone changes with fixed values. The test of
 * general forms pins the clock two hours ahead of UTC, while the last one sets the process time
 * zone and goes through Clock. Arithmetic and construction throw when out of range, whereas the
 * TryParse functions return an empty result.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Engine {
namespace {

TEST(DateTime, CountsTicksFromYearOne) {
    EXPECT_EQ(DateTime(1970, 1, 1).GetTicks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
    // The span is 44,653 days and 5,248.5 seconds, which is 1:27:28.5, so the half second must
    // survive.
    EXPECT_EQ(DateTime(1900, 1, 1).AddMilliseconds(3'858'024'448'500).ToString("yyyy-MM-dd HH:mm:ss.fffffff"),
              "2022-04-04 01:27:28.5000000");
    // Truncating towards zero would give 0 here, so moments before 1970 have to round down.
    EXPECT_EQ(DateTime::FromUnixSeconds(-0.5).ToUnixSeconds(), -1);
    EXPECT_EQ((DateTime(2024, 2, 28) - DateTime(2024, 3, 1, 2, 3, 4)).ToString(), "-2.02:03:04");

    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime().AddSeconds(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(1e30), ArgumentOutOfRangeError);
}

TEST(DateTime, WritesAndReadsPatterns) {
    const DateTime time(2024, 3, 9, 12, 5, 7);
    for (const auto& [pattern, text] : {std::pair{"MM/dd/yyyy HH:mm:ss", "03/09/2024 12:05:07"},
                                        {"yyyy-MM-dd_HH-mm-ss", "2024-03-09_12-05-07"},
                                        {"d/M/yyyy hh:mm:ss tt", "9/3/2024 12:05:07 PM"}}) {
        EXPECT_EQ(time.ToString(pattern), text);
        EXPECT_EQ(DateTime::TryParseExact(text, pattern), time) << text;
    }
    // MM and dd demand two digits, trailing text is refused, and the day must exist in its month.
    for (const char* text : {"3/9/2024", "03/09/2024 ", "02/30/2024", "13/01/2024", ""})
        EXPECT_FALSE(DateTime::TryParseExact(text, "MM/dd/yyyy")) << text;
}

TEST(DateTime, ReadsTheGeneralFormsAndTurnsOffsetsIntoLocalTime) {
    Clock::Fix(DateTime(2024, 1, 1), TimeSpan(2, 0, 0));
    const DateTime time = DateTime(2024, 3, 9, 17, 5, 0).AddMilliseconds(250);
    EXPECT_EQ(time.ToIsoString(-TimeSpan(3, 30, 0)), "2024-03-09T17:05:00.25-03:30");
    EXPECT_EQ(time.GetDate().ToIsoString({}), "2024-03-09T00:00:00+00:00");

    // Texts without an offset are taken as local. 11:35 at -03:30 is 15:05 UTC, and the fixed two
    // hours make it 17:05.
    for (const char* text : {"03/09/2024 17:05:00.25", "3/9/2024 5:05:00.25 PM", "2024-03-09T17:05:00.2500000",
                             "2024-03-09T15:05:00.25Z", "2024-03-09T11:35:00.25-03:30"})
        EXPECT_EQ(DateTime::TryParse(text), time) << text;
    EXPECT_EQ(DateTime::TryParse("2024-03-09"), time.GetDate());
    // The last text lies an hour before year one in UTC and is refused, although the local offset
    // would lift it back into range.
    for (const char* text : {"", "Installed", "2024-03-09T", "03/09/2024 24:00", "0001-01-01T00:00:00+01:00"})
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
}

TEST(Clock, FollowsTheZonesSummerTime) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The C library picks up the changed TZ here.
    tzset();
    EXPECT_EQ(Clock::ToLocal(DateTime(2024, 3, 31, 0, 30, 0)), DateTime(2024, 3, 31, 1, 30, 0));
    // Clocks jump from 02:00 to 03:00 at 01:00 UTC that day, so this half hour lands on 03:30.
    EXPECT_EQ(Clock::ToLocal(DateTime(2024, 3, 31, 1, 30, 0)), DateTime(2024, 3, 31, 3, 30, 0));
    EXPECT_EQ(Clock::ToUtc(DateTime(2024, 3, 31, 1, 30, 0)), DateTime(2024, 3, 31, 0, 30, 0));
    // Taking off the zone's hour would leave the range, so the result stays at the minimum.
    EXPECT_EQ(Clock::ToUtc(DateTime::MinValue()), DateTime::MinValue());
}

}
}
