#include "cli/CliSearchObserver.h"

#include "cli/CliSearchProgress.h"
#include "commandline/CliOptions.h"
#include "commandline/OptionValues.h"
#include "commandline/OutputCheck.h"

namespace varnex::cli {

CliSearchObserver::CliSearchObserver(SearchObserver& output, OutputCheck& check,
                                     const CliOptions& options, ProgressLine* progress)
    : SearchObserverRelay(output), check_(check), since_(options.since), before_(options.before),
      progress_(progress) {}

void CliSearchObserver::filesFound(const PathList& files) {
    tally_.walked = true;
    tally_.files = files.size();
    SearchObserverRelay::filesFound(files);
}

void CliSearchObserver::directoriesUnreadable(const std::vector<UnreadableDirectory>& directories) {
    tally_.unreadableDirectories = directories;
    SearchObserverRelay::directoriesUnreadable(directories);
}

void CliSearchObserver::reportStarted(const std::string& headingLine, float theoreticalPosition) {
    tally_.started = true;
    SearchObserverRelay::reportStarted(headingLine, theoreticalPosition);
    check_.wrote();
}

void CliSearchObserver::fileStarted(std::size_t index, const std::string& path) {
    if (progress_)
        progress_->show(index, tally_.files, path);
    SearchObserverRelay::fileStarted(index, path);
}

void CliSearchObserver::fileFinished(std::size_t index, const SearchFileResult& file) {
    switch (file.status) {
    case SearchFileStatus::Searched:
        ++tally_.searched;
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
    SearchObserverRelay::fileFinished(index, file);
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
    if (!withinDates(row)) {
        ++tally_.outsideDates;
        return;
    }
    ++tally_.rowsWritten;
    SearchObserverRelay::rowReported(row);
    check_.wrote();
}

void CliSearchObserver::searchEnded(SearchOutcome outcome, const SearchTotals& totals) {
    tally_.outcome = outcome;
    tally_.zeroBeamRows = totals.zeroBeamRows;
    totals_ = totals;
}

void CliSearchObserver::finishOutput() {
    SearchObserverRelay::searchEnded(tally_.outcome.value_or(SearchOutcome::Stopped), totals_);
}

} // namespace varnex::cli
