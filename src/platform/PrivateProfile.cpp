/*
 * Parses INI text into sections and entries, then answers each read by a linear search through
 * them. fromFile loads the bytes and passes them to fromText, which works on views of the text
 * until the keys and values it keeps are copied into strings. readString and readInteger both
 * start from find but differ in how they treat an empty value: the first returns it, the second
 * falls back to the default.
 */
#include "platform/PrivateProfile.h"

#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/RuntimeFailure.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace varnex {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view unquoted(std::string_view value) {
    // Blanks around the value are trimmed before this runs, so those inside the quotes survive.
    // The size check keeps a lone quote character from pairing with itself.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Splits at CR LF, LF or CR.
std::vector<std::string_view> lines(std::string_view text) {
    // The views point into text, which must outlive them.
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        result.push_back(text.substr(start, i - start));
        // CR LF counts as one line end: in "a\r\nb" the CR at index 1 ends "a", the LF is skipped
        // and the next line starts at 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only an unterminated last line is left here; a text that ends in a line break gains no extra
    // empty line.
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

} // namespace

PrivateProfile PrivateProfile::fromText(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    PrivateProfile profile;
    Section* current = nullptr; // null before the first section and in repeated ones
    for (std::string_view line : lines(text)) {
        line = trimmed(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            // Cleared first, so that the lines of a repeated section are dropped instead of
            // joining the section before it.
            current = nullptr;
            bool repeated = false;
            for (const Section& s : profile.sections_)
                repeated = repeated || equalsCaseInsensitive(s.name, name);
            // Growing the vector may move its sections, which is harmless as current is set anew
            // at the same moment.
            if (!repeated)
                current = &profile.sections_.emplace_back(Section{std::string(name), {}});
            continue;
        }
        if (!current)
            continue;
        const std::size_t equals = line.find('=');
        // Without '=' the position is npos, and substr takes the whole line as the key.
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos
                                           ? std::string_view{}
                                           : unquoted(trimmed(line.substr(equals + 1)));
        if (key.empty())
            continue;
        bool known = false;
        for (const Entry& e : current->entries)
            known = known || equalsCaseInsensitive(e.key, key);
        if (!known)
            current->entries.push_back({std::string(key), std::string(value)});
    }
    return profile;
}

PrivateProfile PrivateProfile::fromFile(const std::string& path) {
    std::ifstream in(resolveCaseInsensitive(path), std::ios::binary);
    if (!in.is_open())
        throw RuntimeFailure("Unable to read file " + escapedName(path));
    std::ostringstream content;
    content << in.rdbuf();
    // The temporary string lives until fromText returns, and the profile holds copies by then.
    return fromText(content.str());
}

// The pointer leads into this profile, so it is valid only while the profile lives and is not
// changed.
const std::string* PrivateProfile::find(std::string_view section, std::string_view key) const {
    for (const Section& s : sections_) {
        if (!equalsCaseInsensitive(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (equalsCaseInsensitive(e.key, key))
                return &e.value;
        // A repeated section was never stored, so no later one could hold the key.
        return nullptr;
    }
    return nullptr;
}

std::string PrivateProfile::readString(std::string_view section, std::string_view key,
                                       std::string_view defaultText, std::size_t bufferSize) const {
    const std::string* value = find(section, key);
    std::string_view result = value ? std::string_view(*value) : defaultText;
    // A stored value keeps its trailing spaces, which can only come from inside quotes; just the
    // default loses them.
    if (!value)
        while (!result.empty() && result.back() == ' ')
            result.remove_suffix(1);
    // One place is reserved for the terminating null: a size of 255 leaves 254 bytes, and sizes 0
    // and 1 both give an empty string.
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    return std::string(result.substr(0, room));
}

std::int32_t PrivateProfile::readInteger(std::string_view section, std::string_view key,
                                         std::int32_t defaultValue) const {
    const std::string* value = find(section, key);
    if (!value || value->empty())
        return defaultValue;
    // A quoted value may still have blanks at its ends, so it is trimmed again.
    std::string_view digits = trimmed(*value);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Accumulated as a magnitude and clamped, so a long run of digits cannot wrap.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // kLimit is 2147483648, one above the positive maximum, so that "-2147483648" stays exact. For
    // "4294967296" the last step, 429496729 * 10 + 6, is cut to kLimit, and the final clamp gives
    // 2147483647.
    std::int64_t magnitude = 0;
    for (char c : digits) {
        // Reading stops at the first other character: "12abc" gives 12 and "abc" gives 0.
        if (c < '0' || c > '9')
            break;
        magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(signedValue, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace varnex
