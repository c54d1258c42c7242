#pragma once
// --summary and --plot: passes every row on as it comes and keeps what the
// drift analysis needs of it; when the search ends, analyses the rows in
// time order and hands the analysis to a document that holds it (json).

#include "cli/SearchOutput.h"
#include "drift/DriftAnalysis.h"

#include <optional>
#include <string>

namespace varnex::cli {

struct CliOptions;

class DriftCollector : public SearchOutput {
  public:
    // summaryInDocument: the target writes the summary into its document.
    DriftCollector(SearchOutput& target, const CliOptions& options, bool summaryInDocument);
    void filesFound(const PathList& files) override { target_.filesFound(files); }
    void start(const SearchCriteria& criteria, bool useDeadtimeCorrection,
               float theoreticalPosition) override;
    void fileFinished(std::size_t index, const std::string& path, SearchFileStatus status,
                      std::int32_t recordCount) override {
        target_.fileFinished(index, path, status, recordCount);
    }
    void row(const SearchReportRow& row) override;
    void finish(const SearchEnding& ending) override;

    // After finish().
    const drift::DriftAnalysis& analysis() const { return analysis_; }
    // What was searched for, as a chart's title names it.
    const std::string& title() const { return title_; }

  private:
    SearchOutput& target_;
    drift::DriftSettings settings_;
    bool summaryInDocument_;
    std::vector<drift::DriftRow> rows_;
    drift::DriftAnalysis analysis_;
    std::string title_;
};

} // namespace varnex::cli
