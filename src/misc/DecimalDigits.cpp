#include "misc/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace varnex {

namespace {
// A GCC and Clang extension on 64-bit targets; marked so, for -pedantic.
__extension__ typedef unsigned __int128 UInt128;

// A double's exact expansion never has more than 767 significant digits.
constexpr int exactPrecision = 770;

// At least as many significant digits as the exact expansion of value (> 0)
// has, and a few more: asking for all 770 every time costs far more than the
// digits themselves. value = m x 2^e with m odd; for e < 0 that is
// m x 5^-e / 10^-e, whose digits are those of m x 5^-e.
int significantDigitsBound(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
    const double digits =
        exponent >= 0 ? std::log10(value)
                      : std::log10(static_cast<double>(mantissa)) - exponent * std::log10(5.0);
    return std::min(exactPrecision, static_cast<int>(digits) + 3);
}
// The digits of n, without leading zeros; empty for zero.
std::string integerDigitsOf(UInt128 n) {
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* at = end;
    while (n > UINT64_MAX) {
        *--at = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    }
    char head[20];
    const auto written = std::to_chars(head, head + sizeof head, static_cast<std::uint64_t>(n)).ptr;
    std::string digits = n == 0 && at == end ? std::string() : std::string(head, written);
    digits.append(at, end);
    return digits;
}
} // namespace

char DecimalDigits::digitAt(int index) const {
    if (index < 0 || index >= static_cast<int>(digits.size()))
        return '0';
    return digits[static_cast<std::size_t>(index)];
}

DecimalDigits exactDecimalDigits(double value) {
    DecimalDigits number;
    value = std::fabs(value);
    if (value == 0)
        return number;
    char buffer[exactPrecision + 32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, significantDigitsBound(value));
    const std::string text(buffer, result.ptr); // "d.ddd...e+XX"
    const std::size_t exponentMark = text.find('e');
    number.digits = text.substr(0, 1) + text.substr(2, exponentMark - 2);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    number.integerDigits = std::atoi(text.c_str() + exponentMark + 1) + 1;
    return number;
}

DecimalDigits roundedDecimalDigits(double value, int decimals) {
    value = std::fabs(value);
    // value = m x 2^e exactly; below 2^53 and with at most 18 decimals,
    // m x 10^decimals fits 128 bits and the rounding is integer arithmetic.
    constexpr double TwoTo53 = 9007199254740992.0;
    if (value == 0 || value >= TwoTo53 || decimals < 0 || decimals > 18) {
        DecimalDigits number = exactDecimalDigits(value);
        roundHalfAwayFromZero(number, number.integerDigits + decimals);
        return number;
    }
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    UInt128 scaled = mantissa;
    for (int i = 0; i < decimals; ++i)
        scaled *= 10;
    UInt128 rounded = 0;
    if (exponent >= 0) {
        rounded = scaled << exponent; // an integer below 2^53: nothing to round
    } else if (-exponent < 128) {
        const int shift = -exponent;
        rounded = scaled >> shift;
        const UInt128 remainder = scaled - (rounded << shift);
        if (remainder >= (static_cast<UInt128>(1) << (shift - 1)))
            ++rounded;
    } // else below 2^-1021: rounds to zero at any of these places

    DecimalDigits number;
    number.digits = integerDigitsOf(rounded);
    if (number.digits.empty())
        return number;
    number.integerDigits = static_cast<int>(number.digits.size()) - decimals;
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

void roundHalfAwayFromZero(DecimalDigits& number, int keep) {
    if (number.isZero() || keep >= static_cast<int>(number.digits.size()))
        return;
    const bool roundUp = keep >= 0 && number.digitAt(keep) >= '5';
    if (keep <= 0) {
        number.digits = roundUp ? "1" : "";
        number.integerDigits = roundUp ? number.integerDigits + 1 : 0;
        return;
    }
    number.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9')
            number.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0)
            ++number.digits[static_cast<std::size_t>(i)];
        else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.integerDigits;
        }
    }
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

} // namespace varnex
