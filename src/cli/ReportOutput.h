#pragma once
// The report format: the heading line and each report line exactly as the
// search writes them into the log, one per line.

#include "search/SearchObserver.h"

#include <ostream>

namespace varnex::cli {

class ReportOutput : public SearchObserver {
  public:
    explicit ReportOutput(std::ostream& out) : out_(out) {}
    void reportStarted(const std::string& headingLine, float) override {
        out_ << headingLine << '\n';
    }
    void rowReported(const SearchReportRow& row) override { out_ << row.reportLine << '\n'; }

  private:
    std::ostream& out_;
};

} // namespace varnex::cli
