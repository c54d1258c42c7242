#pragma once
// Progress of a search on a terminal: one line on standard error, rewritten
// for each file ("12/55 files done; searching <path>"). Any other text
// written to standard error or standard output while the line shows first
// erases it, so messages and log lines are never mixed into it.

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

namespace varnex::cli {

class ProgressLine {
  public:
    // Takes over err (and out, when it is another stream) until destroyed.
    ProgressLine(std::ostream& err, std::ostream& out);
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
    bool shown_ = false;
};

} // namespace varnex::cli
