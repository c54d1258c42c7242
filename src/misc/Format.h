#pragma once
// The pattern language of the report and summary columns, the named
// patterns, MiscAutoFormat and the "General Date" form.

#include <string>
#include <string_view>

namespace varnex {

// Text pattern: n '@' (right-aligned in n characters) with an optional '!'
// (left-aligned). Text at least as long as the field is returned whole.
std::string MiscFormatText(std::string_view text, std::string_view pattern);
// Numeric pattern: '#' (a digit, no leading zero), '0' (a digit or a zero),
// one '.', an exponent "e+00" (or "e-00": sign only when negative), and two
// sections split by ';' (the second for negative values, its own literal sign
// in front). Other characters are literals before or after the number.
// Rounding is half away from zero on the exact stored value; integer digits
// are never dropped; the point is written whenever the pattern has one (always
// '.', so report lines read the same in every locale); a negative value that
// rounds to zero is written without a minus. A scientific mantissa has as many
// integer digits as the pattern has places before its point (".0000000e+00"
// writes 1234.5 as ".1234500e+04"). NaN and infinities give "NaN",
// "Infinity" and "-Infinity".
std::string MiscFormatNumber(double value, std::string_view pattern);

// The value in the fixed-point pattern of its magnitude class, right-aligned
// in 8 characters.
std::string MiscAutoFormat(float value);

// A Jet date (days since calendar::kJetEpoch in the signed whole part, the
// time of day the absolute value of the fraction, to the nearest second) written as
// "General Date": short date and long time of the current LC_TIME locale
// (nl_langinfo D_FMT and T_FMT); in the C and POSIX locales (and C.UTF-8)
// "YYYY-MM-DD HH:MM:SS". The time is left out at midnight, the date when the
// value has no whole days (0.5 gives "12:00:00"); 0 gives "00:00:00".
// A value outside the Jet range (years 100 to 9999) throws RuntimeFailure("Overflow").
std::string GeneralDate(double jetDate);
// Throws RuntimeFailure("Overflow") for a value GeneralDate refuses, writing nothing.
void CheckJetDate(double jetDate);
// The same instant as ISO 8601 text, always with date and time: "2025-01-06T09:30:00".
std::string IsoDateTime(double jetDate);

// The named patterns and text constants shared by every report and summary line.
inline constexpr std::string_view FmtTextRight2 = "@@";
inline constexpr std::string_view FmtTextRight3 = "@@@";
inline constexpr std::string_view FmtTextRight4 = "@@@@";
inline constexpr std::string_view FmtTextRight5 = "@@@@@";
inline constexpr std::string_view FmtTextRight6 = "@@@@@@";
inline constexpr std::string_view FmtTextRight7 = "@@@@@@@";
inline constexpr std::string_view FmtTextRight8 = "@@@@@@@@";
inline constexpr std::string_view FmtTextRight9 = "@@@@@@@@@";
inline constexpr std::string_view FmtTextRight10 = "@@@@@@@@@@";
inline constexpr std::string_view FmtTextLeft12 = "@@@@@@@@@@@@!";
inline constexpr std::string_view FmtTextLeft16 = "@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view FmtTextLeft18 = "@@@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view FmtTextLeft22 = "@@@@@@@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view FmtTextLeft24 = "@@@@@@@@@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view FmtTextLeft32 = "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view FmtTextLeft64 =
    "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view Blank4 = "    ";
inline constexpr std::string_view Blank6 = "      ";
inline constexpr std::string_view Blank8 = "        ";
inline constexpr std::string_view FmtFixed8Dec0 = "#######.";
inline constexpr std::string_view FmtFixed8Dec1 = "######.0";
inline constexpr std::string_view FmtFixed8Dec2 = "#####.00";
inline constexpr std::string_view FmtFixed8Dec3 = "####.000";
inline constexpr std::string_view FmtFixed8Dec4 = "###.0000";
inline constexpr std::string_view FmtFixed8Dec5 = "##.00000";
inline constexpr std::string_view FmtFixed8Dec6 = "#.000000";
inline constexpr std::string_view FmtFixed8Dec7 = ".0000000";
inline constexpr std::string_view FmtFixed5Dec2 = "##.00";
inline constexpr std::string_view FmtFixed6Dec2 = "###.00";
inline constexpr std::string_view FmtFixed9Dec4 = "####.0000";
inline constexpr std::string_view FmtInt2 = "#0";
inline constexpr std::string_view FmtInt3 = "##0";
inline constexpr std::string_view FmtInt4 = "###0";
inline constexpr std::string_view FmtInt5 = "####0";
inline constexpr std::string_view FmtInt6 = "#####0";
inline constexpr std::string_view FmtInt8 = "#######0";
inline constexpr std::string_view FmtExp2 = "#.00e+00";
inline constexpr std::string_view FmtExp4 = "#.0000e+00";
inline constexpr std::string_view FmtExpSigned7 = "+.0000000e+00;-.0000000e+00";
inline constexpr std::string_view FmtFixed10Dec0 = "#########.";
inline constexpr std::string_view FmtFixed10Dec1 = "########.0";
inline constexpr std::string_view FmtFixed10Dec2 = "#######.00";
inline constexpr std::string_view FmtFixed10Dec3 = "######.000";
inline constexpr std::string_view FmtFixed10Dec4 = "#####.0000";
inline constexpr std::string_view FmtFixed10Dec5 = "####.00000";
inline constexpr std::string_view FmtFixed10Dec6 = "###.000000";
inline constexpr std::string_view FmtFixed10Dec7 = "##.0000000";
inline constexpr std::string_view FmtFixed10Dec8 = "#.00000000";
inline constexpr std::string_view FmtFixed10Dec9 = ".000000000";
inline constexpr std::string_view FmtFixed12Dec0 = "###########.";
inline constexpr std::string_view FmtFixed12Dec1 = "##########.0";
inline constexpr std::string_view FmtFixed12Dec2 = "#########.00";
inline constexpr std::string_view FmtFixed12Dec3 = "########.000";
inline constexpr std::string_view FmtFixed12Dec4 = "#######.0000";
inline constexpr std::string_view FmtFixed12Dec5 = "######.00000";
inline constexpr std::string_view FmtFixed12Dec6 = "#####.000000";
inline constexpr std::string_view FmtFixed12Dec7 = "####.0000000";

} // namespace varnex
