/*
 * Numbers are turned into text and text into numbers, and halves are rounded to the even
 * neighbour. Reading takes the longest number at the start of a text and gives 0 if there is none.
 * A value too large for its type fails with Overflow, but one too small becomes zero. ToInteger16
 * and ToInteger32 judge the range after rounding.
 */
#include "misc/Numbers.h"

#include "ExpectOverflow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace varnex {
namespace {

TEST(NumberText, WritesTheShortestFormWithABlankForTheSign) {
    // The first place holds a minus or a blank. A float gets up to seven significant digits, so
    // 12345678 no longer fits and goes to the exponent form as 1.234568E+07.
    EXPECT_EQ(NumberText(6.09f), " 6.09");
    EXPECT_EQ(NumberText(15.0f), " 15");
    EXPECT_EQ(NumberText(-2.5f), "-2.5");
    EXPECT_EQ(NumberText(0.5f), " 0.5");
    EXPECT_EQ(NumberText(-0.0f), " 0");
    EXPECT_EQ(NumberText(1.0f / 3.0f), " 0.3333333"); // seven significant digits
    EXPECT_EQ(NumberText(1234567.0f), " 1234567");
    EXPECT_EQ(NumberText(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(NumberText(1e20f), " 1E+20");
    EXPECT_EQ(NumberText(0.0001f), " 0.0001");
    EXPECT_EQ(NumberText(0.000015f), " 1.5E-05");

    // The sum is stored as slightly more than 0.3, and the excess lies beyond the fifteenth digit.
    EXPECT_EQ(NumberText(0.1 + 0.2), " 0.3"); // fifteen significant digits
    EXPECT_EQ(NumberText(-3.0), "-3");
    EXPECT_EQ(NumberText(123456789012345.0), " 123456789012345");
    // This needs sixteen digits, one more than the plain form allows.
    EXPECT_EQ(NumberText(1e15), " 1E+15");
    EXPECT_EQ(NumberText(-1.5e-300), "-1.5E-300");

    EXPECT_EQ(NumberText(14), " 14");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-7), "-7");
}

struct ConversionCase {
    std::string text;
    double value;
};

TEST(ConvertTextToDouble, TakesTheLongestLeadingNumber) {
    // Blanks, tabs and line ends inside a number are skipped, so 1.5 e 3 is 1500. An exponent
    // without digits is ignored, and D serves as well as E. After &H or &O the digits are
    // hexadecimal or octal, and reading stops at the first that does not belong: &O19 gives 1.
    const std::vector<ConversionCase> cases{
        {"15", 15},
        {"15 kV", 15},
        {"1.5e1", 15},
        {"1.5 e 3", 1500},
        {" \t-1\n2.5", -12.5},
        {"+.5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"2D2", 200},
        {"2d-2", 0.02},
        {"3E", 3},
        {"3E+", 3},
        {"7e2x", 700},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&O17", 15},
        {"&O19", 1},
        {"& H 10", 16},
        {"&HG", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"-.e5", 0},
        {"1e-400", 0},
        {"0.0001e-320", 0},
    };
    for (const ConversionCase& c : cases)
        EXPECT_EQ(ConvertTextToDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(ConvertTextToDouble, IgnoresTheLocaleDecimalSeparator) {
    // The comma ends the number, leaving 1.
    EXPECT_EQ(ConvertTextToDouble("1,5"), 1);
}

TEST(ConvertTextToDouble, FailsWithOverflowBeyondTheDoubleRange) {
    // In 1000e306 both parts are within range, but together they make 1e309.
    for (const char* text : {"1e400", "-1e309", "1000e306"})
        test::expectOverflow([&] { ConvertTextToDouble(text); }, text);
    EXPECT_EQ(ConvertTextToDouble("1e308"), 1e308);
}

TEST(ConvertTextToSingle, StoresInSinglePrecision) {
    EXPECT_EQ(ConvertTextToSingle("70000"), 70000.0f);
    EXPECT_EQ(ConvertTextToSingle("6.09"), 6.09f);
    EXPECT_EQ(ConvertTextToSingle("3.4028234e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ConvertTextToSingle("1e-50"), 0.0f);
    EXPECT_EQ(ConvertTextToSingle("junk"), 0.0f);
}

TEST(ConvertTextToSingle, FailsWithOverflowBeyondTheSingleRange) {
    // All three fit a double, so the failure comes from the narrower range of a float.
    for (const char* text : {"1e50", "-1e39", "3.5e38"})
        test::expectOverflow([&] { ConvertTextToSingle(text); }, text);
}

TEST(RoundHalfEven, SendsAHalfToTheEvenNeighbour) {
    // The last value is 2 to the power 52 plus 1, where doubles are one apart. Adding a half and
    // cutting would move it to the next even number.
    const std::vector<std::pair<double, double>> cases{
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0, 0},     {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(ToInteger, RoundsHalfToEvenWithinTheRange) {
    EXPECT_EQ(ToInteger16(2.5), 2);
    EXPECT_EQ(ToInteger16(3.5), 4);
    // 32767.4 is above the largest value but rounds into the range, as -32768.5 does at the other
    // end.
    EXPECT_EQ(ToInteger16(32767.4), 32767);
    EXPECT_EQ(ToInteger16(-32768.5), -32768);
    EXPECT_EQ(ToInteger32(2147483647.0), 2147483647);
    // 2147483648 does not fit an int, so the smallest value is written as a difference.
    EXPECT_EQ(ToInteger32(-2147483648.5), -2147483647 - 1);
}

TEST(ToInteger, FailsWithOverflowOutsideTheRange) {
    // 32767.5 lies halfway and goes to the even 32768, which is one too many.
    for (double value : {32767.5, -32769.0, 70000.0, std::nan("")})
        test::expectOverflow([&] { ToInteger16(value); }, std::to_string(value));
    for (double value : {2147483647.5, -2147483649.0, 1e10})
        test::expectOverflow([&] { ToInteger32(value); }, std::to_string(value));
}

} // namespace
} // namespace varnex
