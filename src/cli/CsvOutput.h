#pragma once
// The csv format: a header record, then one record per report line.

#include "search/SearchObserver.h"

#include <ostream>
#include <string>
#include <vector>

namespace varnex::cli {

class CsvOutput : public SearchObserver {
  public:
    explicit CsvOutput(std::ostream& out) : out_(out) {}
    void reportStarted(const std::string& headingLine, float theoreticalPosition) override;
    void rowReported(const SearchReportRow& row) override;

  private:
    std::ostream& out_;
    std::vector<std::string> fields_; // reused for every record
};

} // namespace varnex::cli
