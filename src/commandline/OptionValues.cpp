/*
 * Turns the text of command-line values into checked numbers. The readers of numbers trim the text
 * with numberPart, convert it with readWhole and then test the range; a failure at either step
 * gives an empty optional. Dates go through the calendar functions instead and come out as days.
 */
#include "commandline/OptionValues.h"

#include "calendar/JetDate.h"

#include <charconv>

namespace varnex::cli {

namespace {

// The text without the blanks and tabs around it, and without one leading
// plus sign, which from_chars does not take.
std::string_view numberPart(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // "+-5" keeps its plus and is refused by from_chars; without the test of the second character
    // it would pass as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

// Whether the whole text reads as one number.
template <class T, class... Format>
bool readWhole(std::string_view text, T& value, Format... format) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, format...);
    // from_chars stops at the first character it cannot use: "15kV" converts to 15 with stop at
    // the "k", so only the comparison with end refuses it. A number too large for T comes back as
    // an error.
    return !text.empty() && error == std::errc() && stop == end;
}

} // namespace

std::optional<double> kilovoltsValue(std::string_view text) {
    double value = 0;
    // from_chars also reads "nan", which fails both comparisons. The negated range test therefore
    // refuses it, where testing for "below or above" would let it through.
    if (!readWhole(numberPart(text), value, std::chars_format::general) ||
        !(value >= kMinKilovolts && value <= kMaxKilovolts))
        return std::nullopt;
    return value;
}

std::optional<long> standardNumberValue(std::string_view text) {
    long value = 0;
    if (!readWhole(numberPart(text), value) || value < 1 || value > kMaxStandardNumber)
        return std::nullopt;
    return value;
}

std::optional<long> jobsValue(std::string_view text) {
    long value = 0;
    if (!readWhole(numberPart(text), value) || value < 1 || value > kMaxJobs)
        return std::nullopt;
    return value;
}

std::optional<long> minRowsValue(std::string_view text) {
    long value = 0;
    // The upper limit is that of long, beyond which readWhole fails.
    if (!readWhole(numberPart(text), value) || value < 0)
        return std::nullopt;
    return value;
}

std::optional<double> slopeThresholdValue(std::string_view text) {
    double value = 0;
    if (!readWhole(numberPart(text), value, std::chars_format::general) ||
        !(value > 0 && value < 1e6))
        return std::nullopt;
    return value;
}

std::optional<double> isoDateDays(std::string_view text) {
    const auto date = calendar::readIsoDate(text);
    if (!date)
        return std::nullopt;
    return static_cast<double>(calendar::jetDays(*date));
}

double jetDateDays(double jetDate) {
    return calendar::lineDays(jetDate);
}

} // namespace varnex::cli
