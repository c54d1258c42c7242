#pragma once
// Progress of a search on a terminal: one line on standard error, rewritten
// for each file ("12/55 files done; searching <path>") and cut to the
// terminal's width so that it never wraps. Any other text written to
// standard error or standard output while the line shows first erases it, so
// messages and output lines are never mixed into it.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

namespace varnex::cli {

// The width of the terminal on standard error (TIOCGWINSZ), else $COLUMNS, else 80.
std::size_t terminalColumns();

// head followed by path in at most `columns` characters: the end of a long
// path (its file name) is kept after "...".
std::string fitProgressText(const std::string& head, const std::string& path, std::size_t columns);

class ProgressLine {
  public:
    // Takes over err (and out, when it is another stream) until destroyed.
    // columns gives the width at each update, so a resized terminal is followed.
    ProgressLine(std::ostream& err, std::ostream& out, std::size_t (*columns)() = terminalColumns);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(std::size_t done, std::size_t total, const std::string& path);
    void erase();

  private:
    class Filter;
    std::ostream& err_;
    std::ostream& out_;
    std::streambuf* errTarget_;
    std::streambuf* outTarget_;
    std::unique_ptr<Filter> errFilter_;
    std::unique_ptr<Filter> outFilter_;
    std::size_t (*columns_)();
    bool shown_ = false;
};

} // namespace varnex::cli
