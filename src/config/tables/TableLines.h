#pragma once
// Shared pieces of the loaders whose data files are organised by table lines
// (one value per motor or scaler on each line, then the line's caption), and
// of their debug summaries in the log window.

#include "config/Startup.h"
#include "failure/FailureReporter.h"

#include <string>

namespace varnex {

// A summary column: the value's plain text right-aligned in eight characters.
std::string SummaryColumn(const std::string& text);
// Numbers in their plain decimal form (no leading blank).
std::string SummaryColumn(float value);
std::string SummaryColumn(double value);
std::string SummaryColumn(int value);

// Refuses a record of a data file: shows text, the file's path and " on line "
// with the line's number as a warning titled routine, and sets ErrorFlag.
void refuseDataLine(FailureReporter& failure, const std::string& text, const std::string& path,
                    int line, const char* routine);

// In debug mode: two empty lines, then the summary's header.
void WriteSummaryHeader(Startup& startup, const std::string& header);

// The shared steps of a loader of a line-organised file: reading a table
// line, counting lines and refusing a value with the line's number.
class TableLineReader {
  protected:
    TableLineReader(Startup& startup, int columns, const std::string& fileName,
                    const char* routine);

    // Reads one table line: readValue(index, summary) is called for the
    // columns 0 to columns - 1 in order and appends its column to summary; it
    // returns false to refuse a value, which stops the load at once. Then the
    // line's caption is read and, in debug mode, the summary, two blanks and
    // the caption are written as one log line, and the next line's number is
    // taken. Returns false when a value was refused.
    template <class ReadValue> bool line(ReadValue&& readValue) {
        std::string summary;
        for (int i = 0; i < columns_; ++i)
            if (!readValue(i, summary))
                return false;
        finishLine(summary);
        ++n_;
        return true;
    }
    // " on line " and the number of the line being read (with its leading blank).
    std::string onLine() const;
    // Shows text, the file's path and onLine() as a warning titled with the
    // routine, sets ErrorFlag and returns false.
    bool refuse(const std::string& text);
    // Shows text as a warning titled with the routine and ends the program.
    [[noreturn]] void end(const std::string& text);

    Startup& startup_;
    DataFile& file_;
    const std::string path_; // full path of the file, as messages show it

  private:
    void finishLine(const std::string& summary);

    const char* routine_;
    int columns_;
    int n_ = 1;
};

// Runs a line-organised loader as the routine `routine`: the table is
// emptied (rows beyond the configured count keep empty values), the summary
// header written in debug mode, and ErrorFlag is clear when every line passed.
template <class Loader, class Table>
void RunTableLineLoader(Startup& startup, const char* routine, Table& table,
                        const std::string& header) {
    runRoutine(startup.failure, routine, [&] {
        table = Table{};
        WriteSummaryHeader(startup, header);
        if (Loader(startup).load())
            startup.failure.ErrorFlag = false;
    });
}

} // namespace varnex
