#pragma once
// Shared pieces of the loaders whose data files are organised by table lines
// (one value per motor or scaler on each line, then the line's caption), and
// of their debug summaries in the log window.

#include <string>

namespace varnex {

struct Program;

// A summary column: the value's plain text right-aligned in eight characters.
std::string SummaryColumn(const std::string& text);
// Numbers in their plain decimal form (no leading blank).
std::string SummaryColumn(float value);
std::string SummaryColumn(double value);
std::string SummaryColumn(int value);
std::string PlainNumberText(float value);
std::string PlainNumberText(double value);
std::string PlainNumberText(int value);

// In debug mode: two empty lines, then the summary's header.
void WriteSummaryHeader(Program& p, const std::string& header);

// Reads one table line: readValue(index, summary) is called for the columns
// 0 to columns - 1 in order and appends its column to summary; it returns
// false to refuse a value, which stops the line at once. Then the line's
// caption is read and, in debug mode, the summary, two blanks and the caption
// are written as one log line. Returns false when a value was refused.
template <class ReadValue> bool ReadTableLine(Program& p, int columns, ReadValue&& readValue);

// The caption read and the summary line written (the last step above).
void FinishTableLine(Program& p, const std::string& summary);

template <class ReadValue> bool ReadTableLine(Program& p, int columns, ReadValue&& readValue) {
    std::string summary;
    for (int i = 0; i < columns; ++i)
        if (!readValue(i, summary))
            return false;
    FinishTableLine(p, summary);
    return true;
}

} // namespace varnex
