#pragma once
// --summary and --plot: passes every call on and keeps what the drift
// analysis needs of each row; when the search ends, analyses the rows in
// time order into the caller's analysis before it passes the end on, so that
// a document holding the summary (json) finds it complete.

#include "drift/DriftAnalysis.h"
#include "search/SearchObserverRelay.h"

#include <string>
#include <vector>

namespace varnex::cli {

struct CliOptions;

class DriftCollector : public SearchObserverRelay {
  public:
    DriftCollector(SearchObserver& next, const CliOptions& options, drift::DriftAnalysis& analysis);
    void searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) override;
    void rowReported(const SearchReportRow& row) override;
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override;

    // What was searched for, as a chart's title names it (and the session means).
    const std::string& title() const { return title_; }

  private:
    drift::DriftSettings settings_;
    drift::DriftAnalysis& analysis_;
    std::vector<drift::DriftRow> rows_;
    std::string title_;
};

} // namespace varnex::cli
