#pragma once
// Numbers in and out of texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// A number as messages, labels and banners write it: the shortest decimal
// form, '.' as separator, one leading blank when not negative (" 6.09", "-3").
// The float overload shows at most 7 significant digits (6.09f gives " 6.09"),
// the double overload at most 15 (0.1 + 0.2 gives " 0.3"). A magnitude of
// 10^digits or more, or below 0.0001, is written with an exponent: " 1E+20",
// " 1.5E-05". A zero before the point is kept (" 0.5"); -0 is written " 0".
std::string NumberText(double value);
std::string NumberText(float value);
std::string NumberText(int value);
// The same without the leading blank ("6.09", "-3"), as the table summaries write numbers.
std::string PlainNumberText(float value);
std::string PlainNumberText(double value);
std::string PlainNumberText(int value);

// The shortest text that reads back to the same value, in the plain C form
// ("17439.8" for that single-precision count, "2.8e-06", "1" for 1.0).
std::string ShortestNumberText(double value);
std::string ShortestNumberText(float value);

// The numeric value of a text: blanks, tabs and line feeds anywhere are
// ignored, the longest leading number (sign, digits, one point, exponent with
// E, e, D or d) is taken, "&H1F" and "&O17" are hexadecimal and octal; no
// number gives 0. A value beyond the double range throws RuntimeFailure("Overflow").
double ConvertTextToDouble(std::string_view text);
// The same, stored in single precision; beyond its range throws RuntimeFailure("Overflow").
float ConvertTextToSingle(std::string_view text);

// A value computed in double precision stored as a 32-bit real; beyond its
// range (or not a number) throws RuntimeFailure("Overflow"), as any 32-bit variable would.
float ToSingle(double value);

// Rounding to a whole number, a half going to the even neighbour.
double RoundHalfEven(double value);
// Rounded half to even and narrowed; outside the type's range throws RuntimeFailure("Overflow").
std::int16_t ToInteger16(double value);
std::int32_t ToInteger32(double value);

} // namespace varnex
