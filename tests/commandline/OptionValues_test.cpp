/*
 * Checks the conversions from option texts to kilovolts, standard numbers and day counts, which
 * give no value when the text does not fit. Dates count days from 1899-12-30, and jetDateDays
 * turns stored database dates into the same straight count.
 */
#include "commandline/OptionValues.h"

#include <gtest/gtest.h>

namespace varnex::cli {
namespace {

TEST(OptionValues, NumbersAreReadWhole) {
    EXPECT_EQ(kilovoltsValue("15"), 15.0);
    EXPECT_EQ(kilovoltsValue("\t+12.5 "), 12.5);
    EXPECT_EQ(kilovoltsValue("1.5e1"), 15.0);
    EXPECT_FALSE(kilovoltsValue("1 5"));
    EXPECT_FALSE(kilovoltsValue("+-15"));
    EXPECT_FALSE(kilovoltsValue("0x10"));
    EXPECT_EQ(standardNumberValue("14"), 14);
    EXPECT_EQ(standardNumberValue(" 32767"), 32767);
    // Standard numbers stop at 32767, the largest signed 16-bit value. Exponents are refused here,
    // although kilovoltsValue reads 1.5e1 as 15.
    EXPECT_FALSE(standardNumberValue("32768"));
    EXPECT_FALSE(standardNumberValue("1e1"));
}

TEST(OptionValues, IsoDatesCountDaysFromTheDatabasesZero) {
    EXPECT_EQ(isoDateDays("1899-12-30"), 0.0);
    EXPECT_EQ(isoDateDays("1900-01-01"), 2.0);
    EXPECT_EQ(isoDateDays("2025-01-06"), 45663.0);
    EXPECT_EQ(isoDateDays("2024-02-29"), 45351.0);
    for (const char* refused : {"2023-02-29", "2025-1-06", "2025-01-6", "2025/01/06", "0999-01-01",
                                "2025-00-10", "2025-01-32", "2025-01-06T00:00", "", "+025-01-06"})
        EXPECT_FALSE(isoDateDays(refused)) << refused;
}

TEST(OptionValues, DatabaseDatesLieOnOneLine) {
    EXPECT_EQ(jetDateDays(45663.25), 45663.25);
    EXPECT_EQ(jetDateDays(-1.25), -0.75) << "1899-12-29 06:00: the day before, a quarter in";
    // The whole part counts days and the fraction runs forward within the day: -1.75 gives -1 +
    // 0.75 = -0.25, which lies after -0.75.
    EXPECT_GT(jetDateDays(-1.75), jetDateDays(-1.25)) << "18:00 on the same day is later";
    EXPECT_LT(jetDateDays(-1.25), jetDateDays(0.0));
}

} // namespace
} // namespace varnex::cli
