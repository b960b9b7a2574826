/*
 * Checks the text shown for a run's length in seconds and for a moment given in milliseconds since
 * 1970. The date test changes the time zone of the whole process, so it must restore the old one
 * before it ends.
 */
#include "game/core/RecordFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace {

using Zelvorin::Vostremar::LocalDateTime;
using Zelvorin::Vostremar::PlayLength;

TEST(RecordFormat, PlayLengthShowsHoursOnlyFromAnHour)
{
    // Fractions are cut, not rounded, so 59.999 stays 0:59. 3725 seconds are 1 hour, 2 minutes and
    // 5 seconds, with minutes padded once hours appear. Negative and non-finite lengths show as
    // 0:00.
    const struct {
        double Seconds;
        const char* Shown;
    } cases[] = {
        {0.0, "0:00"},       {12.9, "0:12"},     {59.999, "0:59"},
        {60.0, "1:00"},      {3599.0, "59:59"},  {3600.0, "1:00:00"},
        {3725.0, "1:02:05"}, {4500.0, "1:15:00"}, {-5.0, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayLength(c.Seconds), c.Shown) << c.Seconds;
}

TEST(RecordFormat, LocalDateTimeIsTheLocalCalendarToTheMinute)
{
    const char* saved = std::getenv("TZ");
    // The value is copied because the setenv calls below may invalidate the pointer getenv
    // returned.
    const std::string old = saved ? saved : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The moment falls at 22:13:20 UTC; the seconds are dropped.
    EXPECT_EQ(LocalDateTime(1'700'000'000'000), "2023-11-14 22:13");
    EXPECT_EQ(LocalDateTime(0), "1970-01-01 00:00");
    ::setenv("TZ", "CET-1", 1); // one hour east of UTC, without the zone database
    ::tzset();
    EXPECT_EQ(LocalDateTime(1'700'000'000'000), "2023-11-14 23:13") ;
    if (saved)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
