#include "cli/DriftCollector.h"

#include "commandline/CliOptions.h"
#include "commandline/SearchDriftRows.h"

namespace varnex::cli {

DriftCollector::DriftCollector(SearchOutput& target, const CliOptions& options,
                               bool summaryInDocument)
    : target_(target), summaryInDocument_(summaryInDocument) {
    settings_.breaks = options.breaks;
}

void DriftCollector::start(const SearchCriteria& criteria, bool useDeadtimeCorrection,
                           float theoreticalPosition) {
    title_ = searchTitle(criteria);
    target_.start(criteria, useDeadtimeCorrection, theoreticalPosition);
}

void DriftCollector::row(const SearchReportRow& row) {
    rows_.push_back(searchDriftRow(row, rows_.size()));
    target_.row(row);
}

void DriftCollector::finish(const SearchEnding& ending) {
    analysis_ = drift::analyseDrift(std::move(rows_), settings_);
    rows_.clear();
    analysis_.zeroBeamRows += static_cast<std::size_t>(ending.zeroBeamRows);
    SearchEnding told = ending;
    if (summaryInDocument_)
        told.summary = &analysis_;
    target_.finish(told);
}

} // namespace varnex::cli
