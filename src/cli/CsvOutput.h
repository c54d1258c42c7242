#pragma once
// The csv format: a header record, then one record per report line.

#include "cli/SearchOutput.h"

#include <ostream>

namespace varnex::cli {

class CsvOutput : public SearchOutput {
  public:
    explicit CsvOutput(std::ostream& out) : out_(out) {}
    void start(const SearchCriteria&, bool, float) override;
    void row(const SearchReportRow& row) override;

  private:
    std::ostream& out_;
    std::vector<std::string> fields_; // reused for every record
};

} // namespace varnex::cli
