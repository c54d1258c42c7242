#include "misc/Format.h"

#include "misc/DecimalDigits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace varnex {

namespace {

// Characters as the user sees them: a UTF-8 sequence counts once.
std::size_t visibleLength(std::string_view text) {
    std::size_t length = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++length;
    return length;
}

// One section of a numeric pattern, e.g. "+.0000000e+00" or "#####.00".
struct NumericSection {
    std::string prefix;    // literal characters before the number
    std::string suffix;    // literal characters after it
    int integerPlaces = 0; // '#' and '0' before the point
    int integerZeros = 0;  // the '0' among them: the least number of integer digits
    bool hasPoint = false;
    std::string decimalPlaces; // the placeholders after the point, '0' or '#'
    bool scientific = false;
    char exponentMark = 'e';
    bool exponentPlusShown = false; // "e+" shows the sign always, "e-" only a minus
    int exponentDigits = 0;         // the least number of exponent digits
};

bool isPlaceholder(char c) {
    return c == '#' || c == '0';
}

NumericSection parseSection(std::string_view pattern) {
    enum class Part { Prefix, Integer, Decimals, Exponent, Suffix };
    NumericSection section;
    Part part = Part::Prefix;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool beforeExponent =
            part == Part::Prefix || part == Part::Integer || part == Part::Decimals;
        if (isPlaceholder(c) && (part == Part::Prefix || part == Part::Integer)) {
            part = Part::Integer;
            ++section.integerPlaces;
            section.integerZeros += c == '0';
        } else if (isPlaceholder(c) && part == Part::Decimals) {
            section.decimalPlaces += c;
        } else if (isPlaceholder(c) && part == Part::Exponent) {
            ++section.exponentDigits;
        } else if (c == '.' && (part == Part::Prefix || part == Part::Integer)) {
            section.hasPoint = true;
            part = Part::Decimals;
        } else if ((c == 'e' || c == 'E') && part != Part::Prefix && beforeExponent &&
                   i + 1 < pattern.size() && (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            section.scientific = true;
            section.exponentMark = c;
            section.exponentPlusShown = pattern[++i] == '+';
            part = Part::Exponent;
        } else if (part == Part::Prefix) {
            section.prefix += c;
        } else {
            section.suffix += c;
            part = Part::Suffix;
        }
    }
    return section;
}

// The integer digits of number, at least `least` of them (zero-padded on the left).
std::string integerText(const DecimalDigits& number, int least) {
    std::string text;
    for (int i = 0; i < number.integerDigits; ++i)
        text += number.digitAt(i);
    if (static_cast<int>(text.size()) < least)
        text.insert(0, static_cast<std::size_t>(least) - text.size(), '0');
    return text;
}

// The point and the decimals; trailing zeros under '#' are left out.
std::string decimalsText(const DecimalDigits& number, const NumericSection& section) {
    if (!section.hasPoint)
        return "";
    std::string decimals;
    for (std::size_t k = 0; k < section.decimalPlaces.size(); ++k)
        decimals += number.digitAt(number.integerDigits + static_cast<int>(k));
    std::size_t shown = decimals.size();
    while (shown > 0 && section.decimalPlaces[shown - 1] == '#' && decimals[shown - 1] == '0')
        --shown;
    return "." + decimals.substr(0, shown);
}

std::string exponentText(int exponent, const NumericSection& section) {
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < section.exponentDigits)
        digits.insert(0, static_cast<std::size_t>(section.exponentDigits) - digits.size(), '0');
    std::string sign = exponent < 0 ? "-" : (section.exponentPlusShown ? "+" : "");
    return std::string(1, section.exponentMark) + sign + digits;
}

// The magnitude written under one section; `roundedToZero` tells whether nothing but zeros shows.
std::string formatMagnitude(double magnitude, const NumericSection& section, bool& roundedToZero) {
    const int decimals = static_cast<int>(section.decimalPlaces.size());
    if (section.scientific) {
        DecimalDigits number = exactDecimalDigits(magnitude);
        // The mantissa has as many integer digits as the pattern has places before the point.
        const int places = section.integerPlaces;
        roundHalfAwayFromZero(number, std::max(places + decimals, 1));
        const int exponent = number.isZero() ? 0 : number.integerDigits - places;
        roundedToZero = number.isZero();
        if (!number.isZero())
            number.integerDigits = places;
        return integerText(number, section.integerZeros) + decimalsText(number, section) +
               exponentText(exponent, section);
    }
    const DecimalDigits number = roundedDecimalDigits(magnitude, decimals);
    roundedToZero = number.isZero();
    return integerText(number, section.integerZeros) + decimalsText(number, section);
}

std::string nonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

} // namespace

std::string MiscFormatText(std::string_view text, std::string_view pattern) {
    std::size_t width = 0;
    bool leftAligned = false;
    for (char c : pattern) {
        width += c == '@';
        leftAligned = leftAligned || c == '!';
    }
    const std::size_t length = visibleLength(text);
    if (length >= width)
        return std::string(text);
    const std::string padding(width - length, ' ');
    return leftAligned ? std::string(text) + padding : padding + std::string(text);
}

std::string MiscFormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const std::size_t split = pattern.find(';');
    const bool negative = value < 0;
    const bool ownNegativeSection = negative && split != std::string_view::npos;
    const NumericSection section =
        parseSection(ownNegativeSection ? pattern.substr(split + 1) : pattern.substr(0, split));

    bool roundedToZero = false;
    const std::string number = formatMagnitude(std::fabs(value), section, roundedToZero);
    // A negative value that shows as zero is written without its minus sign.
    const bool minus = negative && !ownNegativeSection && !roundedToZero;
    return (minus ? "-" : "") + section.prefix + number + section.suffix;
}

} // namespace varnex
