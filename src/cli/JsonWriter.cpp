/*
 * Writes JSON straight to a stream, keeping only a stack of open objects and arrays and a flag for
 * a key that waits for its value. Every value and key passes through beforeValue, which places
 * commas, line breaks and indentation, so callers never write separators. The caller must pair
 * each begin with its end and give each key exactly one value; neither is checked.
 */
#include "cli/JsonWriter.h"

#include "cli/CliSearchNumbers.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"

#include <cmath>

namespace varnex::cli {

std::string jsonQuoted(std::string_view value) {
    static const char* const hex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < value.size();) {
        // Unsigned, as a plain char may be negative for bytes from 0x80 on, which would then pass
        // the test for ASCII.
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(value, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for a byte that is not UTF-8
            // Only the one byte is skipped, so a valid character right after it is still read.
            ++i;
        } else {
            out.append(value.substr(i, length));
            i += length;
        }
    }
    out += '"';
    return out;
}

// A value after its key needs neither comma nor line break, as the key has had both. Otherwise a
// comma goes before all but the first entry of a level.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        out_ << ',';
    level.empty = false;
    // Entries of the two outermost levels get lines of their own, indented by 2 and 4 spaces;
    // deeper ones stay on the line of their parent.
    if (levels_.size() <= 2)
        out_ << '\n' << std::string(levels_.size() * 2, ' ');
}

void JsonWriter::raw(std::string_view token) {
    beforeValue();
    out_ << token;
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ << '{';
    levels_.push_back({true});
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ << '[';
    levels_.push_back({false});
}

// Needs an open level, as back() and pop_back() on an empty stack are undefined.
void JsonWriter::endObject() {
    const bool wasEmpty = levels_.back().empty;
    levels_.pop_back();
    // Measured after the pop, so 1 or less means a level whose entries had their own lines; its
    // bracket then gets one too. An empty one closes at once, as {}.
    if (!wasEmpty && levels_.size() <= 1)
        out_ << '\n' << std::string(levels_.size() * 2, ' ');
    out_ << '}';
    if (levels_.empty())
        out_ << '\n';
}

void JsonWriter::endArray() {
    const bool wasEmpty = levels_.back().empty;
    levels_.pop_back();
    if (!wasEmpty && levels_.size() <= 1)
        out_ << '\n' << std::string(levels_.size() * 2, ' ');
    out_ << ']';
    if (levels_.empty())
        out_ << '\n';
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ << jsonQuoted(name) << ':';
    // Makes the next beforeValue return early, so that the value follows the colon directly.
    afterKey_ = true;
}

void JsonWriter::text(std::string_view value) {
    raw(jsonQuoted(value));
}

void JsonWriter::boolean(bool value) {
    raw(value ? "true" : "false");
}

void JsonWriter::null() {
    raw("null");
}

void JsonWriter::number(double value) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value))
        return null();
    raw(ShortestNumberText(value));
}

void JsonWriter::number(float value) {
    if (!std::isfinite(value))
        return null();
    raw(ShortestNumberText(value));
}

void JsonWriter::rawValue(std::string_view json) {
    raw(json);
}

void JsonWriter::number(long long value) {
    raw(std::to_string(value));
}

} // namespace varnex::cli
