#include "cli/CliSearchObserver.h"

#include "cli/CliSearchProgress.h"
#include "cli/OutputCheck.h"
#include "commandline/CliOptions.h"
#include "commandline/OptionValues.h"

namespace varnex::cli {

CliSearchObserver::CliSearchObserver(SearchOutput& output, OutputCheck& check,
                                     const CliOptions& options, ProgressLine* progress)
    : output_(output), check_(check), since_(options.since), before_(options.before),
      progress_(progress) {}

void CliSearchObserver::searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) {
    criteria_ = criteria;
    useDeadtimeCorrection_ = useDeadtimeCorrection;
}

void CliSearchObserver::filesFound(const PathList& files) {
    tally_.walked = true;
    tally_.files = files.size();
    output_.filesFound(files);
}

void CliSearchObserver::theoreticalPosition(float position) {
    tally_.started = true;
    output_.start(criteria_, useDeadtimeCorrection_, position);
    check_.wrote();
}

void CliSearchObserver::fileStarted(std::size_t index, const std::string& path) {
    currentPath_ = path;
    rowsOfCurrentFile_ = 0;
    if (progress_)
        progress_->show(index, tally_.files, path);
}

void CliSearchObserver::fileFinished(std::size_t index, SearchFileStatus status,
                                     std::int32_t recordCount) {
    switch (status) {
    case SearchFileStatus::Searched:
        ++tally_.searched;
        // The record count counts every row of the query, reported or not.
        tally_.zeroBeamRows += recordCount - rowsOfCurrentFile_;
        break;
    case SearchFileStatus::Skipped:
        ++tally_.skipped;
        break;
    case SearchFileStatus::Unreadable:
        ++tally_.unreadable;
        break;
    case SearchFileStatus::NotSearched:
        break;
    }
    output_.fileFinished(index, currentPath_, status, recordCount);
    check_.wrote();
}

bool CliSearchObserver::withinDates(const SearchReportRow& row) const {
    if (!since_ && !before_)
        return true;
    if (!row.dateTime)
        return false;
    const double days = jetDateDays(*row.dateTime);
    return (!since_ || days >= *since_) && (!before_ || days < *before_);
}

void CliSearchObserver::rowReported(const SearchReportRow& row) {
    ++rowsOfCurrentFile_;
    if (!withinDates(row)) {
        ++tally_.outsideDates;
        return;
    }
    ++tally_.rowsWritten;
    output_.row(row);
    check_.wrote();
}

void CliSearchObserver::searchEnded(SearchOutcome outcome, std::int32_t) {
    tally_.outcome = outcome;
}

void CliSearchObserver::finishOutput() {
    if (!tally_.started)
        return;
    SearchEnding ending;
    ending.outcome = tally_.outcome.value_or(SearchOutcome::Stopped);
    ending.zeroBeamRows = tally_.zeroBeamRows;
    output_.finish(ending);
}

} // namespace varnex::cli
