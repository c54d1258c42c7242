#pragma once
// The pattern language of the report and summary columns, the named
// patterns, MiscAutoFormat and the "General Date" form.

#include <string>
#include <string_view>

namespace varnex {

struct Program;

// Text pattern: n '@' (right-aligned in n characters) with an optional '!'
// (left-aligned). Text at least as long as the field is returned whole.
std::string MiscFormatText(std::string_view text, std::string_view pattern);
// Numeric pattern ('#', '0', '.', "e+00", two sections split by ';').
std::string MiscFormatNumber(double value, std::string_view pattern);

// The value in the fixed-point pattern of its magnitude class, right-aligned
// in 8 characters. Empty text with ErrorFlag set on failure.
std::string MiscAutoFormat(Program& p, float value);

// A Jet date (days since 1899-12-30, the fraction the time of day) written as
// "General Date": short date and long time of the user's LC_TIME; in the C
// locale "YYYY-MM-DD HH:MM:SS". The time is left out at midnight, the date
// when the value has no whole days.
std::string GeneralDate(double jetDate);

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
// (FmtFixed10Dec0..9 and FmtFixed12Dec0..7 follow the same rule; add them where used.)

} // namespace varnex
