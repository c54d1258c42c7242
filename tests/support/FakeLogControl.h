/*
 * Holds the log text, the selection and the last font in plain members that a test can read. Text
 * changes through setSelection() followed by replaceSelection(); an empty selection at the end
 * appends.
 */
#pragma once
// A plain-text stand-in for the log window's rich-text box.

#include "io/LogControl.h"

#include <algorithm>
#include <string>

namespace varnex::test {

class FakeLogControl : public LogControl {
  public:
    std::size_t textLength() const override { return text.size(); }
    void setSelection(std::size_t start, std::size_t length) override {
        // Clamping keeps the selection inside the text: start 10, length 5 on 8 characters becomes
        // start 8, length 0.
        selStart = std::min(start, text.size());
        selLength = std::min(length, text.size() - selStart);
    }
    void replaceSelection(const std::string& s) override {
        text.replace(selStart, selLength, s);
        // The empty selection moves behind the new text, so a further insertion continues there.
        selStart += s.size();
        selLength = 0;
        ++insertions;
    }
    void setSelectionFont(const std::string& name, int size, bool bold, bool italic, bool underline,
                          bool strikethru) override {
        fontName = name;
        fontSize = size;
        fontBold = bold;
        fontItalic = italic;
        fontUnderline = underline;
        fontStrikethru = strikethru;
    }

    std::string text;
    std::size_t selStart = 0, selLength = 0;
    int insertions = 0;
    std::string fontName;
    int fontSize = 0;
    bool fontBold = false, fontItalic = false, fontUnderline = false, fontStrikethru = false;
};

} // namespace varnex::test
