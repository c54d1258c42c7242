#pragma once
// The report format: the heading line and each report line exactly as the
// search writes them into the log, one per line.

#include "cli/SearchOutput.h"

#include <ostream>

namespace varnex::cli {

class ReportOutput : public SearchOutput {
  public:
    ReportOutput(std::ostream& out, std::string heading)
        : out_(out), heading_(std::move(heading)) {}
    void start(const SearchCriteria&, bool, float) override { out_ << heading_ << '\n'; }
    void row(const SearchReportRow& row) override { out_ << row.reportLine << '\n'; }

  private:
    std::ostream& out_;
    std::string heading_;
};

} // namespace varnex::cli
