#include "misc/DecimalDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace varnex {
namespace {

// The expansion from all the digits a double can have, the slow way.
std::string fullExpansion(double value) {
    char buffer[800];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 770)
                         .ptr;
    std::string text(buffer, end);
    const auto mark = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, mark - 2);
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits + "e" + std::to_string(std::stoi(text.substr(mark + 1)) + 1);
}

void expectExact(double value) {
    const DecimalDigits number = exactDecimalDigits(value);
    EXPECT_EQ(number.digits + "e" + std::to_string(number.integerDigits), fullExpansion(value))
        << value;
}

TEST(ExactDecimalDigits, EveryDigitOfTheStoredValue) {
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
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const double asDouble = std::bit_cast<double>(random() & ~(1ull << 63));
        if (std::isfinite(asDouble) && asDouble != 0)
            expectExact(asDouble);
        const float asFloat =
            std::bit_cast<float>(static_cast<std::uint32_t>(random()) & ~(1u << 31));
        if (std::isfinite(asFloat) && asFloat != 0)
            expectExact(asFloat);
    }
}

} // namespace
} // namespace varnex
