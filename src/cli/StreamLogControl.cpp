/*
 * Keeps the length and selection of a log whose text is not stored, and prints what is inserted.
 * setSelection marks the range that the next replaceSelection replaces.
 */
#include "cli/StreamLogControl.h"

#include <algorithm>
#include <ostream>

namespace varnex::cli {

// Both values are cut to the text: with 6 characters, start 10 and length 3 become 6 and 0, so the
// subtraction in replaceSelection cannot wrap.
void StreamLogControl::setSelection(std::size_t start, std::size_t length) {
    selectionStart_ = std::min(start, length_);
    selectionLength_ = std::min(length, length_ - selectionStart_);
}

void StreamLogControl::replaceSelection(const std::string& text) {
    // Counted before the stream is looked at, so the length stays right while output is dropped. A
    // CR LF counts as two here although one character is printed.
    length_ = length_ - selectionLength_ + text.size();
    selectionStart_ += text.size();
    selectionLength_ = 0;
    if (text.empty() || !out_)
        return;
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the line feed that follows ends the line
        lines += text[i];
    }
    *out_ << lines << std::flush;
}

} // namespace varnex::cli
