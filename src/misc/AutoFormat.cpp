#include "misc/Format.h"

#include <array>
#include <cmath>

namespace varnex {

namespace {

struct MagnitudeClass {
    float lowerBound; // belongs to this class
    std::string_view pattern;
};

// Largest class first. A negative value gets one decimal fewer than a positive
// one of the same magnitude, which leaves room for its minus sign.
constexpr std::array<MagnitudeClass, 7> positiveClasses{{
    {100000.0f, FmtFixed8Dec0},
    {10000.0f, FmtFixed8Dec1},
    {1000.0f, FmtFixed8Dec2},
    {100.0f, FmtFixed8Dec3},
    {10.0f, FmtFixed8Dec4},
    {1.0f, FmtFixed8Dec5},
    {0.0f, FmtFixed8Dec6},
}};
constexpr std::array<MagnitudeClass, 6> negativeClasses{{
    {10000.0f, FmtFixed8Dec0},
    {1000.0f, FmtFixed8Dec1},
    {100.0f, FmtFixed8Dec2},
    {10.0f, FmtFixed8Dec3},
    {1.0f, FmtFixed8Dec4},
    {0.0f, FmtFixed8Dec5},
}};

template <std::size_t N>
std::string_view patternFor(float magnitude, const std::array<MagnitudeClass, N>& classes) {
    for (const MagnitudeClass& c : classes)
        if (magnitude >= c.lowerBound)
            return c.pattern;
    return classes.back().pattern; // NaN
}

} // namespace

std::string MiscAutoFormat(float value) {
    const std::string_view pattern =
        value < 0 ? patternFor(-value, negativeClasses) : patternFor(value, positiveClasses);
    return MiscFormatText(MiscFormatNumber(value, pattern), FmtTextRight8);
}

} // namespace varnex
