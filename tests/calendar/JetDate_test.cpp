// The run databases' calendar: serials to dates and back, and the ISO texts.
#include "calendar/JetDate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::calendar {
namespace {

using namespace std::chrono;

// Each pair is checked in both directions, so civilDate and jetDays have to be exact inverses,
// also for days before the epoch.
TEST(JetDate, WholeDaysCountFromTheEpochBothWays) {
    struct Case {
        long days;
        year_month_day date;
    };
    const std::vector<Case> cases{
        {0, 1899y / December / 30},       {2, 1900y / January / 1},
        {60, 1900y / February / 28},      {61, 1900y / March / 1}, // 1900 is no leap year
        {36585, 2000y / February / 29},   {45663, 2025y / January / 6},
        {-1, 1899y / December / 29},      {-657434, 100y / January / 1},
        {2958465, 9999y / December / 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(civilDate(c.days), c.date) << c.days;
        EXPECT_EQ(jetDays(c.date), c.days) << c.days;
    }
}

TEST(JetDate, SerialsAndLineDaysGiveTheSameInstant) {
    struct Case {
        double jetDate;
        std::string iso;
    };
    // Day -1 is 1899-12-29, and the .25 of -1.25 adds six hours to it; -0.75 has day 0 and so
    // falls on 1899-12-30. For 45663.999999 the fraction is 86399.91 seconds, which rounds to
    // 86400, midnight of the next day.
    const std::vector<Case> cases{
        {45663.395833333336, "2025-01-06T09:30:00"},
        {0.5, "1899-12-30T12:00:00"},
        {-1.25, "1899-12-29T06:00:00"}, // the fraction counts forward from the day
        {-0.75, "1899-12-30T18:00:00"},
        {45663.999999, "2025-01-07T00:00:00"}, // seconds round, carrying into the next day
        {45663 + 1.4 / 86400, "2025-01-06T00:00:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isoDateTime(civilDateTime(c.jetDate)), c.iso) << c.jetDate;
        // The detour through line days has to give the same text as the direct conversion.
        EXPECT_EQ(isoDateTime(civilDateTimeOfLineDay(lineDays(c.jetDate))), c.iso) << c.jetDate;
    }
    // The day a line day falls on is not rounded to the second.
    EXPECT_EQ(civilDateOfLineDay(lineDays(-1.25)), 1899y / December / 29);
    // The same value reads as 2025-01-07 above, where the time is rounded to seconds; the date
    // alone stays on the 6th.
    EXPECT_EQ(civilDateOfLineDay(45663.999999), 2025y / January / 6);
    EXPECT_LT(lineDays(-1.25), lineDays(-1.75)) << "18:00 of a day is later than 06:00";
    EXPECT_LT(lineDays(-1.75), lineDays(0.0));
}

TEST(JetDate, IsoTextsAreZeroPadded) {
    EXPECT_EQ(isoDate(100y / January / 1), "0100-01-01");
    EXPECT_EQ(isoTime(0), "00:00:00");
    EXPECT_EQ(isoTime(86399), "23:59:59");
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds; the second argument replaces the T between
    // date and time.
    EXPECT_EQ(isoDateTime({2024y / February / 29, 3723}, ' '), "2024-02-29 01:02:03");
}

// Several refused texts are ten characters long, such as "+025-01-06" and "2025-01-0x", so
// checking the length is not enough. Year 1000 is the earliest one tested as accepted; 0999 is
// refused.
TEST(JetDate, ReadsOnlyWholeIsoDatesOfTheCalendar) {
    EXPECT_EQ(readIsoDate("2024-02-29"), 2024y / February / 29);
    EXPECT_EQ(readIsoDate("1000-01-01"), 1000y / January / 1);
    for (const char* refused :
         {"2023-02-29", "2025-1-06", "2025-01-6", "2025/01/06", "0999-01-01", "2025-00-10",
          "2025-01-32", "2025-01-06T00:00", "", "+025-01-06", " 2025-01-0", "2025-01-0x"})
        EXPECT_FALSE(readIsoDate(refused)) << refused;
}

} // namespace
} // namespace varnex::calendar
