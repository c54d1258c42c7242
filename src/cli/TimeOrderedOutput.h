#pragma once
// --sort time: holds every row until the search ends, then hands them on in
// the order of their DateTime (rows measured at the same instant, and rows
// without a date at the end, keep the search's order).

#include "cli/SearchOutput.h"

namespace varnex::cli {

class TimeOrderedOutput : public SearchOutput {
  public:
    explicit TimeOrderedOutput(SearchOutput& target) : target_(target) {}
    void filesFound(const PathList& files) override { target_.filesFound(files); }
    void start(const SearchCriteria& criteria, bool useDeadtimeCorrection,
               float theoreticalPosition) override {
        target_.start(criteria, useDeadtimeCorrection, theoreticalPosition);
    }
    void fileFinished(std::size_t index, const std::string& path, SearchFileStatus status,
                      std::int32_t recordCount) override {
        target_.fileFinished(index, path, status, recordCount);
    }
    void row(const SearchReportRow& row) override { rows_.push_back(row); }
    void finish(const SearchEnding& ending) override;

  private:
    SearchOutput& target_;
    std::vector<SearchReportRow> rows_;
};

} // namespace varnex::cli
