/*
 * Sits in the chain of search observers: rows gather in rows_, and the end of the search turns
 * them into the caller's analysis, which must still exist then.
 */
#include "cli/DriftCollector.h"

#include "commandline/CliOptions.h"
#include "commandline/SearchDriftRows.h"
#include "drift/DriftUnitText.h"

namespace varnex::cli {

DriftCollector::DriftCollector(SearchObserver& next, const CliOptions& options,
                               drift::DriftAnalysis& analysis)
    : SearchObserverRelay(next), analysis_(analysis) {
    settings_.breaks = options.breaks;
    settings_.unit = options.perSession ? drift::DriftUnit::SessionMean : drift::DriftUnit::Row;
}

void DriftCollector::searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) {
    title_ = drift::titleOfUnit(searchTitle(criteria), settings_.unit);
    SearchObserverRelay::searchStarted(criteria, useDeadtimeCorrection);
}

void DriftCollector::rowReported(const SearchReportRow& row) {
    // The size before the push is the row's number: 0, 1, 2 and so on.
    rows_.push_back(searchDriftRow(row, rows_.size()));
    SearchObserverRelay::rowReported(row);
}

void DriftCollector::searchEnded(SearchOutcome outcome, const SearchTotals& totals) {
    analysis_ = drift::analyseDrift(std::move(rows_), settings_);
    rows_.clear();
    // Added to the count from analyseDrift, not put in its place, and before the end is passed on.
    analysis_.zeroBeamRows += static_cast<std::size_t>(totals.zeroBeamRows);
    SearchObserverRelay::searchEnded(outcome, totals);
}

} // namespace varnex::cli
