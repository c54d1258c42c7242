/*
 * Turns arbitrary bytes into one displayable line. Both escapers share one loop that asks
 * utf8SequenceLength what starts at each position: single bytes follow the ASCII rules, longer
 * valid sequences are copied unless decode finds a hidden code point, and the rest is written as
 * hex bytes. utf8SequenceLength in turn relies on decode to refuse malformed encodings.
 */
#include "platform/EscapedText.h"

#include <cstdint>

namespace varnex {

namespace {

// Joins the payload bits of 1 to 4 bytes whose lead and continuation marks were checked before.
// For E2 80 AE the lead gives 2, the next byte 2 << 6 | 0 = 0x80, the last 0x80 << 6 | 0x2E =
// 0x202E.
std::uint32_t decode(std::string_view sequence) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(sequence[k]); };
    if (sequence.size() == 1)
        return byte(0);
    static constexpr unsigned kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    std::uint32_t codePoint = byte(0) & kLeadBits[sequence.size()];
    for (std::size_t k = 1; k < sequence.size(); ++k)
        codePoint = (codePoint << 6) | (byte(k) & 0x3Fu);
    return codePoint;
}

// Code points that pass as valid UTF-8 but break a line, act on a terminal
// or reverse the text around them.
bool isHiddenCodePoint(std::uint32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void appendByte(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void appendAscii(std::string& out, char c, bool escapeBackslash) {
    switch (c) {
    case '\\':
        // Doubling tells a real backslash from the start of an escape; escapedControls keeps it
        // single so that escaped names are not escaped twice.
        out += escapeBackslash ? "\\\\" : "\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\x1b':
        out += "\\e";
        return;
    default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            appendByte(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
}

std::string escaped(std::string_view text, bool escapeBackslash) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 1) {
            appendAscii(out, text[i], escapeBackslash);
        } else if (length == 0 || isHiddenCodePoint(decode(text.substr(i, length)))) {
            // An invalid byte is escaped alone and the scan resumes at the next one: in C3 41 only
            // C3 turns into hex and the letter A survives. A hidden code point has each of its
            // bytes escaped.
            for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k)
                appendByte(out, static_cast<unsigned char>(text[i + k]));
        } else {
            out.append(text.substr(i, length));
        }
        i += length == 0 ? 1 : length;
    }
    return out;
}

} // namespace

std::string escapedName(std::string_view name) {
    return escaped(name, true);
}

std::string escapedControls(std::string_view text) {
    return escaped(text, false);
}

// The lead byte is read without a check, so i must be below text.size().
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    std::uint32_t minimum;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them is a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0u) != 0x80u)
            return 0;
    // A plausible lead is not enough: E0 80 80 decodes to 0, below the minimum 0x800, ED A0 80 to
    // the surrogate 0xD800, and F4 90 80 80 to 0x110000.
    const std::uint32_t codePoint = decode(text.substr(i, length));
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace varnex
