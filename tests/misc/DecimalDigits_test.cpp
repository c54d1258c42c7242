/*
 * The decimal digits of a stored double, exact or rounded, are checked against a slow reference
 * made with std::to_chars. A number is held as 0.digits times ten to the power integerDigits,
 * without trailing zeros or a sign. Fixed cases cover the extremes and the ties, and random ones
 * spread over the exponents. The rounding tests take the exact digits as their reference, so they
 * rest on the first group.
 */
#include "misc/DecimalDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace varnex {
namespace {

// The expansion from all the digits a double can have, the slow way.
std::string fullExpansion(double value) {
    // A double has at most 767 significant digits, so 770 decimals lose nothing. With the leading
    // digit, the point and the exponent they fit in 800 characters.
    char buffer[800];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 770)
                         .ptr;
    std::string text(buffer, end);
    const auto mark = text.find('e');
    // This joins the digit before the point to those after it.
    std::string digits = text.substr(0, 1) + text.substr(2, mark - 2);
    // Zero would lose all its digits here and end as e1 instead of e0, so value must not be zero.
    digits.erase(digits.find_last_not_of('0') + 1);
    // Scientific form has one digit before the point and DecimalDigits has none, so the exponent
    // grows by one: 1.25e-01 becomes 125e0.
    return digits + "e" + std::to_string(std::stoi(text.substr(mark + 1)) + 1);
}

void expectExact(double value) {
    const DecimalDigits number = exactDecimalDigits(value);
    EXPECT_EQ(number.digits + "e" + std::to_string(number.integerDigits), fullExpansion(value))
        << value;
}

TEST(ExactDecimalDigits, EveryDigitOfTheStoredValue) {
    // Some literals are not stored as typed: 9007199254740993 becomes 9007199254740992, and the
    // digits must be those of the stored value.
    for (const double value :
         {0.1, 1.0, 15.0, 1e23, 9007199254740993.0, DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 5e-324 * 3,
          static_cast<double>(30.056f), static_cast<double>(FLT_MAX), static_cast<double>(FLT_MIN),
          27467.65, 0.5, 0.045, 2.5e-6, 1234567890123456789.0})
        expectExact(value);
    EXPECT_TRUE(exactDecimalDigits(0.0).isZero());
    EXPECT_EQ(exactDecimalDigits(-0.125).digits, "125");
}

// Doubles of every exponent, and floats as the run databases store them.
TEST(ExactDecimalDigits, AgreesWithTheFullExpansionOverTheWholeRange) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach all exponents evenly, which random magnitudes would not. The mask
        // clears the sign bit, and infinities, NaN and zero are passed over below.
        const double asDouble = std::bit_cast<double>(random() & ~(1ull << 63));
        if (std::isfinite(asDouble) && asDouble != 0)
            expectExact(asDouble);
        const float asFloat =
            std::bit_cast<float>(static_cast<std::uint32_t>(random()) & ~(1u << 31));
        if (std::isfinite(asFloat) && asFloat != 0)
            expectExact(asFloat);
    }
}

// Writes 0.13 as 13e0 and 3 as 3e1, while zero has no digits and gives e0.
std::string text(const DecimalDigits& number) {
    return number.digits + "e" + std::to_string(number.integerDigits);
}

// Rounding at a number of decimals must give what rounding the whole exact
// expansion gives, ties included.
void expectRoundedLikeTheExpansion(double value, int decimals) {
    DecimalDigits expected = exactDecimalDigits(value);
    // The place is counted from the first digit, so the digits before the point are added. For
    // 1e-300 at 18 decimals it is far below zero, and nothing may remain.
    roundHalfAwayFromZero(expected, expected.integerDigits + decimals);
    EXPECT_EQ(text(roundedDecimalDigits(value, decimals)), text(expected))
        << value << " at " << decimals << " decimals";
}

TEST(RoundedDecimalDigits, TiesGoAwayFromZeroOnTheStoredValue) {
    struct Case {
        double value;
        int decimals;
        const char* rounded;
    };
    // Rounding 999.9996 carries through all its digits to 1000, which is 1e4 in this form. The
    // sign is not kept, so -1.5 gives 2e1.
    const Case cases[] = {
        {0.125, 2, "13e0"}, // an exact tie
        {2.5, 0, "3e1"},      {0.5, 0, "1e1"},           {0.4999999999999999, 0, "e0"},
        {0.045, 2, "4e-1"}, // stored as 0.04499999999999999833...
        {0.005, 2, "1e-1"}, // stored as 0.00500000000000000010...
        {999.9996, 3, "1e4"}, {-1.5, 0, "2e1"},          {0.0, 3, "e0"},
        {1e-300, 18, "e0"},   {123456.0, 0, "123456e6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(roundedDecimalDigits(c.value, c.decimals)), c.rounded) << c.value;
        expectRoundedLikeTheExpansion(c.value, c.decimals);
    }
}

TEST(RoundedDecimalDigits, AgreesWithTheExpansionAtEveryNumberOfDecimals) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-30.0, 20.0);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 21); // past the fast range too
        const double value = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        expectRoundedLikeTheExpansion(value, decimals);
        // The value narrowed to float has other stored digits and is a case of its own.
        expectRoundedLikeTheExpansion(static_cast<float>(value), decimals);
        // Halves of whole numbers at the rounding place: ties that are exact.
        const double tie =
            (static_cast<double>(random() % 100000) + 0.5) / std::pow(10.0, decimals);
        expectRoundedLikeTheExpansion(tie, decimals);
    }
}

} // namespace
} // namespace varnex
