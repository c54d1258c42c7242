/*
 * Texts and numbers are formatted under patterns and compared with the exact result, blanks
 * included. In a pattern @ stands for a character place, # for a digit written only if there is
 * one, and 0 for a digit that is written regardless. The named patterns are themselves checked
 * against the rule of their family, so a slip in one constant is found apart from the formatter.
 * MiscAutoFormat takes no pattern but picks the decimals from the size of the number.
 */
#include "misc/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace varnex {
namespace {

struct TextCase {
    std::string text;
    std::string_view pattern;
    std::string expected;
};

TEST(MiscFormatText, PadsToTheFieldWidthAndNeverCuts) {
    // Ångström has 8 characters in 10 bytes, so a width of 10 needs two blanks, and counting bytes
    // would add none.
    const std::vector<TextCase> cases{
        {"Si", FmtTextRight6, "    Si"},
        {"Sym-Xray", FmtTextRight6, "Sym-Xray"},
        {"abc", FmtTextLeft22, "abc" + std::string(19, ' ')},
        {"abc", FmtTextRight8, "     abc"},
        {"", FmtTextRight4, "    "},
        {"12345678", FmtTextRight8, "12345678"},
        {"Ångström", FmtTextRight10, "  Ångström"}, // counted in characters, not bytes
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(MiscFormatText(c.text, c.pattern), c.expected)
            << '"' << c.text << "\" under " << c.pattern;
}

struct NumberCase {
    double value;
    std::string_view pattern;
    std::string expected;
};

// The message names value and pattern, since one failing row of a table would otherwise be hard to
// find.
void expectFormats(const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases)
        EXPECT_EQ(MiscFormatNumber(c.value, c.pattern), c.expected)
            << c.value << " under " << c.pattern;
}

TEST(MiscFormatNumber, WritesFixedPointPatterns) {
    // Zero has no digit for a # place, so under a pattern without decimals just the point remains,
    // while FmtInt5 still writes 0. The pattern 0.0# asks for one decimal and allows a second.
    // Text after the digits, such as cps, is copied.
    const std::vector<NumberCase> cases{
        {0.5, FmtFixed8Dec6, ".500000"},
        {123456789, FmtFixed8Dec0, "123456789."}, // integer digits are never dropped
        {5, FmtFixed8Dec0, "5."},
        {0, FmtFixed8Dec0, "."},
        {0, FmtFixed8Dec6, ".000000"},
        {-12.5, FmtFixed8Dec3, "-12.500"},
        {15, FmtFixed5Dec2, "15.00"},
        {1234.5, FmtFixed6Dec2, "1234.50"},
        {0.123456789, FmtFixed10Dec9, ".123456789"},
        {14, FmtInt5, "14"},
        {0, FmtInt5, "0"},
        {-7, FmtInt3, "-7"},
        {1234567, FmtInt2, "1234567"},
        {7, "000", "007"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {42, "#0 cps", "42 cps"},
        {1e20, FmtFixed8Dec0, "100000000000000000000."},
    };
    expectFormats(cases);
}

TEST(MiscFormatNumber, RoundsHalfAwayFromZeroOnTheStoredValue) {
    // Rounding looks at the binary value, not at the digits typed: 0.45 and 0.45f lie on different
    // sides of the half and give .5 and .4. A carry may add a digit, as when 0.999 becomes 1.0.
    const std::vector<NumberCase> cases{
        {2.5, FmtFixed8Dec0, "3."},
        {-2.5, FmtFixed8Dec0, "-3."},
        {0.125, "#.00", ".13"},
        {-0.125, "#.00", "-.13"},
        {9.9999999, FmtFixed8Dec5, "10.00000"},
        {0.999, "#.0", "1.0"},
        {0.45, "#.0", ".5"},          // 0.45 is stored a little above
        {double(0.45f), "#.0", ".4"}, // 0.45f is stored a little below
        {double(0.15f), "#.0", ".2"}, // stored above
        {2.675, "#.00", "2.67"},      // stored below
        {double(3.141595f), FmtFixed8Dec5, "3.14159"},
    };
    expectFormats(cases);
}

// The minus is decided after rounding. At five decimals -0.000001 becomes zero and loses it, but
// -0.000005 rounds away from zero to -.00001 and keeps it.
TEST(MiscFormatNumber, WritesANegativeThatRoundsToZeroWithoutMinus) {
    EXPECT_EQ(MiscFormatNumber(-0.4, FmtInt5), "0");
    EXPECT_EQ(MiscFormatNumber(-0.000001, FmtFixed8Dec5), ".00000");
    EXPECT_EQ(MiscFormatNumber(-0.000005, FmtFixed8Dec5), "-.00001");
    EXPECT_EQ(MiscFormatNumber(-0.0, FmtFixed8Dec6), ".000000");
}

TEST(MiscFormatNumber, WritesScientificPatterns) {
    // A carry moves the exponent: 9.999 rounds to 10.0 and is written 1.00e+01. The signed pattern
    // keeps its digits behind the point, so 1234.5 is .12345 times ten to the fourth. A plus in
    // the exponent part shows both signs, whereas E-00 shows the minus alone. Two exponent digits
    // are the least, and 1e100 takes three.
    const std::vector<NumberCase> cases{
        {1234.5, FmtExp2, "1.23e+03"},
        {0.000123456, FmtExp4, "1.2346e-04"},
        {9.999, FmtExp2, "1.00e+01"},
        {0, FmtExp2, ".00e+00"},
        {1e100, FmtExp2, "1.00e+100"},
        {1234.5, FmtExpSigned7, "+.1234500e+04"},
        {-1234.5, FmtExpSigned7, "-.1234500e+04"},
        {0, FmtExpSigned7, "+.0000000e+00"},
        {0.05, FmtExpSigned7, "+.5000000e-01"},
        {-0.99999999, FmtExpSigned7, "-.1000000e+01"},
        {1234.5, "0.00E-00", "1.23E03"},
        {0.0125, "0.00E-00", "1.25E-02"},
    };
    expectFormats(cases);
}

// The pattern has no influence here, neither on width nor on decimals.
TEST(MiscFormatNumber, WritesValuesThatAreNotNumbersByName) {
    EXPECT_EQ(MiscFormatNumber(std::numeric_limits<double>::quiet_NaN(), FmtFixed8Dec0), "NaN");
    EXPECT_EQ(MiscFormatNumber(std::numeric_limits<double>::infinity(), FmtInt5), "Infinity");
    EXPECT_EQ(MiscFormatNumber(-std::numeric_limits<double>::infinity(), FmtInt5), "-Infinity");
}

// A fixed-point family: (total - 1 - d) '#', a point, d '0'.
std::string fixedPattern(int total, int decimals) {
    // The total counts the point, so 8 with 3 decimals gives four # places, the point and three
    // zeros. Decimals may be at most total - 1, or the cast would turn a negative count into a
    // huge one.
    return std::string(static_cast<std::size_t>(total - 1 - decimals), '#') + "." +
           std::string(static_cast<std::size_t>(decimals), '0');
}

TEST(NamedPatterns, FollowTheirFamilyRule) {
    // The position in each list is the number of decimals, so the constants must stay in this
    // order without gaps.
    const std::vector<std::string_view> fixed8{FmtFixed8Dec0, FmtFixed8Dec1, FmtFixed8Dec2,
                                               FmtFixed8Dec3, FmtFixed8Dec4, FmtFixed8Dec5,
                                               FmtFixed8Dec6, FmtFixed8Dec7};
    const std::vector<std::string_view> fixed10{
        FmtFixed10Dec0, FmtFixed10Dec1, FmtFixed10Dec2, FmtFixed10Dec3, FmtFixed10Dec4,
        FmtFixed10Dec5, FmtFixed10Dec6, FmtFixed10Dec7, FmtFixed10Dec8, FmtFixed10Dec9};
    const std::vector<std::string_view> fixed12{FmtFixed12Dec0, FmtFixed12Dec1, FmtFixed12Dec2,
                                                FmtFixed12Dec3, FmtFixed12Dec4, FmtFixed12Dec5,
                                                FmtFixed12Dec6, FmtFixed12Dec7};
    for (const auto& [total, family] :
         {std::pair{8, fixed8}, std::pair{10, fixed10}, std::pair{12, fixed12}})
        for (std::size_t d = 0; d < family.size(); ++d)
            EXPECT_EQ(family[d], fixedPattern(total, static_cast<int>(d))) << total << " " << d;

    const std::vector<std::string_view> right{FmtTextRight2, FmtTextRight3, FmtTextRight4,
                                              FmtTextRight5, FmtTextRight6, FmtTextRight7,
                                              FmtTextRight8, FmtTextRight9, FmtTextRight10};
    // The list starts at width 2, hence i + 2.
    for (std::size_t i = 0; i < right.size(); ++i)
        EXPECT_EQ(right[i], std::string(i + 2, '@'));
    // These widths have gaps and are therefore written beside their patterns. The closing ! asks
    // for left alignment and takes no place in the width.
    const std::vector<std::pair<std::string_view, std::size_t>> left{
        {FmtTextLeft12, 12}, {FmtTextLeft16, 16}, {FmtTextLeft18, 18}, {FmtTextLeft22, 22},
        {FmtTextLeft24, 24}, {FmtTextLeft32, 32}, {FmtTextLeft64, 64}};
    for (const auto& [pattern, width] : left)
        EXPECT_EQ(pattern, std::string(width, '@') + "!");
}

// The value is a float, so the ties below are those of single precision.
struct AutoCase {
    float value;
    std::string expected;
};

TEST(MiscAutoFormat, ChoosesTheDecimalsByMagnitude) {
    // Results fill eight characters, with a blank in front, unless the number needs more. The
    // class is chosen before rounding: 9.999999 gets the five decimals of numbers from 1 to 10,
    // rounds to 10.00000 and uses up the blank. Negative numbers have one decimal fewer to make
    // room for the minus, so 12.5 has four and -12.5 three.
    const std::vector<AutoCase> cases{
        // one example per class, positive then negative
        {123456, " 123456."},
        {12345.6f, " 12345.6"},
        {1234.5f, " 1234.50"},
        {123.4f, " 123.400"},
        {12.5f, " 12.5000"},
        {1.5f, " 1.50000"},
        {0.5f, " .500000"},
        {-12345, " -12345."},
        {-1234.5f, " -1234.5"},
        {-123.4f, " -123.40"},
        {-12.5f, " -12.500"},
        {-1.5f, " -1.5000"},
        {-0.5f, " -.50000"},
        // bounds belong to the class above
        {0, " .000000"},
        {1, " 1.00000"},
        {10, " 10.0000"},
        {100000, " 100000."},
        {-1, " -1.0000"},
        {-10000, " -10000."},
        {-99999, " -99999."},
        // rounding across a bound widens the number
        {9.999999f, "10.00000"},
        {-9.99999f, "-10.0000"},
        // large magnitudes are returned whole
        {12345678, "12345678."},
        {-1234567, "-1234567."},
        // ties judged on the stored value, away from zero
        {1234.125f, " 1234.13"},
        {-123.125f, " -123.13"},
        {12.34565f, " 12.3456"}, // stored as 12.3456497...
        // a negative that rounds to zero loses its minus
        {-0.000001f, "  .00000"},
    };
    for (const AutoCase& c : cases) {
        EXPECT_EQ(MiscAutoFormat(c.value), c.expected) << c.value;
    }
}

} // namespace
} // namespace varnex
