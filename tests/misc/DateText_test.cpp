/*
 * Jet dates, which count days from 1899-12-30 with the time as a fraction, are turned into text in
 * two ways and compared with known results. GeneralDate follows the time locale and leaves out a
 * part that is zero, whereas IsoDateTime has one fixed form with both parts. The locale belongs to
 * the whole process, so tests that change it must put it back.
 */
#include "misc/Format.h"

#include "ExpectOverflow.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace varnex {
namespace {

struct DateCase {
    double jetDate;
    std::string general;
    std::string iso;
};

// Jet day numbers: 45663 is 2025-01-06, 45351 is 2024-02-29.
TEST(GeneralDate, WritesIsoDateAndTimeInTheCLocale) {
    // A null locale name asks for the current setting without changing it.
    ASSERT_STREQ(std::setlocale(LC_TIME, nullptr), "C");
    // The fraction .395833 of 24 hours is 9.5 hours, hence 09:30. For -1.25 the whole part -1
    // gives 1899-12-29 and .25 adds six hours. When day and time are both zero, the time is
    // written.
    const std::vector<DateCase> cases{
        {45663.395833333336, "2025-01-06 09:30:00", "2025-01-06T09:30:00"},
        {45663, "2025-01-06", "2025-01-06T00:00:00"}, // no time of day
        {0.5, "12:00:00", "1899-12-30T12:00:00"},     // no date part
        {0, "00:00:00", "1899-12-30T00:00:00"},
        {1, "1899-12-31", "1899-12-31T00:00:00"},
        {-1.25, "1899-12-29 06:00:00", "1899-12-29T06:00:00"}, // the fraction counts forward
        {-0.75, "18:00:00", "1899-12-30T18:00:00"},
        {45351.75, "2024-02-29 18:00:00", "2024-02-29T18:00:00"},
        {45352, "2024-03-01", "2024-03-01T00:00:00"},
        {60, "1900-02-28", "1900-02-28T00:00:00"},
        {61, "1900-03-01", "1900-03-01T00:00:00"},           // 1900 is no leap year
        {36585, "2000-02-29", "2000-02-29T00:00:00"},        // 2000 is one
        {45663.999999, "2025-01-07", "2025-01-07T00:00:00"}, // seconds round with carry
        {45663 + 1.4 / 86400, "2025-01-06 00:00:01", "2025-01-06T00:00:01"},
        {-657434, "0100-01-01", "0100-01-01T00:00:00"},
        {2958465.99998, "9999-12-31 23:59:58", "9999-12-31T23:59:58"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(GeneralDate(c.jetDate), c.general) << c.jetDate;
        EXPECT_EQ(IsoDateTime(c.jetDate), c.iso) << c.jetDate;
    }
}

// The finite values lie just outside the first and last day, or far beyond. NaN compares false
// with any bound, so a check that asks only for too small or too large would let it through.
TEST(GeneralDate, FailsWithOverflowOutsideTheJetRange) {
    for (double jetDate : {-657435.0, 2958466.0, 1e300, std::nan("")}) {
        test::expectOverflow([&] { GeneralDate(jetDate); }, std::to_string(jetDate));
        test::expectOverflow([&] { IsoDateTime(jetDate); }, std::to_string(jetDate));
    }
}

// Restores the C time locale after a test that changes it.
class LocaleTimeTest : public ::testing::Test {
  protected:
    // TearDown also runs after a skipped or failed test.
    void TearDown() override { std::setlocale(LC_TIME, "C"); }
};

TEST_F(LocaleTimeTest, TreatsCUtf8AsTheCLocale) {
    // A null result means the locale is missing and the setting is unchanged.
    if (std::setlocale(LC_TIME, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "C.UTF-8 is not installed";
    EXPECT_EQ(GeneralDate(45663.395833333336), "2025-01-06 09:30:00");
}

TEST_F(LocaleTimeTest, FollowsTheShortDateAndLongTimeOfTheLocale) {
    if (std::setlocale(LC_TIME, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(GeneralDate(45663.395833333336), "06.01.2025 09:30:00");
    EXPECT_EQ(GeneralDate(45663), "06.01.2025");
    EXPECT_EQ(GeneralDate(0.5), "12:00:00");
    EXPECT_EQ(IsoDateTime(45663.395833333336), "2025-01-06T09:30:00");
}

} // namespace
} // namespace varnex
