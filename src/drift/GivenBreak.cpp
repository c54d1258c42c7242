/*
 * Reads a break from its one-line text and writes it back, either as that same text or as a label
 * for people.
 */
#include "drift/GivenBreak.h"

#include "calendar/JetDate.h"
#include "drift/DriftAnalysis.h"

#include <algorithm>

namespace varnex::drift {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool holdsControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // As a signed char, a UTF-8 byte above 0x7f would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

} // namespace

std::optional<GivenBreak> readGivenBreak(std::string_view text) {
    const std::size_t equals = text.find('=');
    const auto date = calendar::readIsoDate(text.substr(0, equals));
    if (!date)
        return std::nullopt;
    // Without an '=', equals + 1 would wrap to 0 and make the date its own note.
    std::string_view note =
        equals == std::string_view::npos ? std::string_view() : trimmed(text.substr(equals + 1));
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (note.size() >= 2 && note.front() == '"' && note.back() == '"')
        note = trimmed(note.substr(1, note.size() - 2));
    if (holdsControl(note))
        return std::nullopt;
    return GivenBreak{static_cast<double>(calendar::jetDays(*date)), std::string(note)};
}

std::string givenBreakEntry(const GivenBreak& given) {
    // Reading strips one outer pair of quotes, so a note that has its own pair keeps it.
    return given.note.empty() ? isoDate(given.day) : isoDate(given.day) + "=\"" + given.note + "\"";
}

std::string givenBreakLabel(const GivenBreak& given) {
    return given.note.empty() ? isoDate(given.day) : isoDate(given.day) + "  " + given.note;
}

} // namespace varnex::drift
