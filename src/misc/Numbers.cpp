/*
 * Turns numbers into text and text into numbers, and narrows doubles to smaller types. Writing
 * goes through std::to_chars, either with a digit limit and a blank for the plus sign or in the
 * shortest form that reads back. Reading strips blanks first, then takes a radix or a decimal
 * path; reading to single precision adds a range check. The 16-bit and 32-bit conversions share
 * one half-even rounding and range test.
 */
#include "misc/Numbers.h"

#include "failure/FailureReporter.h"
#include "platform/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace varnex {

namespace {

// The general (%g-like) form with at most `significant` digits, its exponent
// written "E+20" and a blank standing for the plus sign.
template <class Real> std::string numberTextWithDigits(Real value, int significant) {
    if (value == 0)
        value = 0; // -0 reads as 0
    char buffer[64];
    // The general form drops trailing zeros and picks fixed or exponent notation by magnitude, so
    // 6.09f with 7 digits gives "6.09" and not "6.090000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significant);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    if (text.front() != '-')
        text.insert(text.begin(), ' ');
    return text;
}

// NumberText writes one leading blank before a number that is not negative.
std::string withoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

// Without a precision, to_chars writes as few digits as still identify the value within its own
// type, so a float must not be widened to double first. The small 'e' and the sign of -0 stay.
template <class Real> std::string shortestRoundTrip(Real value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isIgnoredInNumber(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigitOfRadix(char c, int radix) {
    if (radix == 16)
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    // Holds for radixes up to 10: with radix 8 the digits end at '7'.
    return c >= '0' && c < '0' + radix;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    return toLowerAscii(c) - 'a' + 10;
}

// "&H1F" / "&O17" after the ampersand's letter; digits of the radix as far as they go.
double radixValue(std::string_view digits, int radix) {
    double value = 0;
    for (char c : digits) {
        if (!isDigitOfRadix(c, radix))
            break;
        // "1F" in radix 16 goes from 1 to 1 * 16 + 15 = 31. Summing in a double keeps long digit
        // strings from wrapping as an integer would.
        value = value * radix + digitValue(c);
    }
    return value;
}

std::size_t countDigits(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end - from;
}

// The longest leading decimal number of text (already free of blanks).
double leadingDecimalValue(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view integerDigits = text.substr(i, countDigits(text, i));
    i += integerDigits.size();
    std::string_view fractionDigits;
    if (i < text.size() && text[i] == '.') {
        // The point is inside text, so i + 1 is at most its size, a start that substr accepts.
        fractionDigits = text.substr(i + 1, countDigits(text, i + 1));
        i += 1 + fractionDigits.size();
    }
    // A lone sign or point, or an exponent mark with no digits before it ("E5"), is no number.
    if (integerDigits.empty() && fractionDigits.empty())
        return 0;

    // The number is rebuilt in a form from_chars accepts, since that takes neither a leading plus
    // sign nor a 'D' exponent: "+.5D3" becomes "0.5e3", which is 500.
    std::string number(integerDigits.empty() ? "0" : integerDigits);
    number += '.';
    number += fractionDigits;
    long exponent = 0;
    if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        const std::size_t exponentLength = countDigits(text, j);
        if (exponentLength > 0) { // an exponent mark without digits is not part of the number
            // The cap keeps a long run of exponent digits from overflowing the long; a capped
            // exponent is still handed on to from_chars.
            for (char c : text.substr(j, exponentLength))
                exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
            if (negativeExponent)
                exponent = -exponent;
            number += 'e';
            number += std::to_string(exponent);
        }
    }

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports too large and too small with the same code and leaves value untouched.
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range one way or the other: find the power of ten of the first significant digit.
        const std::string digits = std::string(integerDigits) + std::string(fractionDigits);
        const std::size_t first = digits.find_first_not_of('0');
        // "1e400" gives 400 + 1 - 0 = 401, an overflow; "0.001e-400" has its first significant
        // digit at index 3 of "0001" and gives -400 + 1 - 3 = -402, which becomes 0.
        const long magnitude = exponent + static_cast<long>(integerDigits.size()) -
                               static_cast<long>(first == std::string::npos ? 0 : first);
        if (magnitude > 0)
            throw RuntimeFailure("Overflow");
        value = 0;
    }
    return negative ? -value : value;
}

// Rounding comes before the range test, so for 16 bits 32767.4 fits as 32767, while 32767.5 goes
// to the even 32768 and overflows.
template <class Integer> Integer narrowRounded(double value) {
    const double rounded = RoundHalfEven(value);
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // refused before the cast.
    if (!(rounded >= std::numeric_limits<Integer>::min() &&
          rounded <= std::numeric_limits<Integer>::max()))
        throw RuntimeFailure("Overflow");
    return static_cast<Integer>(rounded);
}

} // namespace

std::string NumberText(double value) {
    return numberTextWithDigits(value, 15);
}

std::string NumberText(float value) {
    return numberTextWithDigits(value, 7);
}

std::string NumberText(int value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string PlainNumberText(float value) {
    return withoutLeadingBlank(NumberText(value));
}

std::string PlainNumberText(double value) {
    return withoutLeadingBlank(NumberText(value));
}

std::string PlainNumberText(int value) {
    return withoutLeadingBlank(NumberText(value));
}

std::string ShortestNumberText(double value) {
    return shortestRoundTrip(value);
}

std::string ShortestNumberText(float value) {
    return shortestRoundTrip(value);
}

double ConvertTextToDouble(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (!isIgnoredInNumber(c))
            compact += c;
    // An ampersand followed by another letter falls through to the decimal reader, which finds no
    // digit and gives 0.
    if (compact.size() >= 2 && compact[0] == '&') {
        const char kind = toUpperAscii(compact[1]);
        if (kind == 'H')
            return radixValue(std::string_view(compact).substr(2), 16);
        if (kind == 'O')
            return radixValue(std::string_view(compact).substr(2), 8);
    }
    return leadingDecimalValue(compact);
}

float ToSingle(double value) {
    // Halfway between the largest single and 2^128: from here on the value rounds to infinity.
    constexpr double singleOverflowBound = 0x1.ffffffp127;
    // NaN needs its own test because it compares false with the bound. Values between the largest
    // single and the bound pass and round down to that largest single.
    if (std::isnan(value) || std::fabs(value) >= singleOverflowBound)
        throw RuntimeFailure("Overflow");
    return static_cast<float>(value);
}

float ConvertTextToSingle(std::string_view text) {
    // The double range is checked first, the single range second: "1E39" reads well as a double
    // and overflows in ToSingle.
    return ToSingle(ConvertTextToDouble(text));
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    // std::round sends a half away from zero, so ties are handled apart. Halving first leaves a
    // quarter or three quarters, which is no tie: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 *
    // round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

std::int16_t ToInteger16(double value) {
    return narrowRounded<std::int16_t>(value);
}

std::int32_t ToInteger32(double value) {
    return narrowRounded<std::int32_t>(value);
}

} // namespace varnex
