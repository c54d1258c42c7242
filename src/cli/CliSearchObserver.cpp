/*
 * Relays a search's events to the output while counting them, so that the closing line can be made
 * from the tally afterwards. Heading, row and file-end events are followed by check_.wrote(),
 * after the relay call. The search's end is only stored by searchEnded; finishOutput passes it on,
 * and must be called once the search has returned or the output never hears of the end. filesFound
 * has to come before fileStarted, since the progress line takes its total from the tally.
 */
#include "cli/CliSearchObserver.h"

#include "cli/CliSearchProgress.h"
#include "commandline/CliOptions.h"
#include "commandline/OptionValues.h"
#include "commandline/OutputCheck.h"

#include <ostream>

namespace varnex::cli {

CliSearchObserver::CliSearchObserver(SearchObserver& output, OutputCheck& check,
                                     const CliOptions& options, ProgressLine* progress,
                                     std::ostream& err, const std::string& programName)
    : SearchObserverRelay(output), check_(check), since_(options.since), before_(options.before),
      progress_(progress), notices_(options.quiet ? nullptr : &err), programName_(programName) {}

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
    // Null when no progress is shown, and after stopProgress(), which has to run before the line's
    // owner destroys it.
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
    // Counted nowhere, so searched, skipped and unreadable can add up to less than files.
    case SearchFileStatus::NotSearched:
        break;
    }
    SearchObserverRelay::fileFinished(index, file);
    check_.wrote();
}

// since_ is inclusive and before_ exclusive: with 10 and 12, day 10.0 passes and day 12.0 does
// not. Once either bound is set, a row without a date is left out.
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

void CliSearchObserver::readersLimited(std::size_t working, std::size_t asked,
                                       const std::string& reason) {
    if (notices_)
        *notices_ << programName_ << ": " << working << " of " << asked
                  << " database readers could be started: " << reason << "\n";
    SearchObserverRelay::readersLimited(working, asked, reason);
}

void CliSearchObserver::searchEnded(SearchOutcome outcome, const SearchTotals& totals) {
    tally_.outcome = outcome;
    tally_.zeroBeamRows = totals.zeroBeamRows;
    totals_ = totals;
}

void CliSearchObserver::finishOutput() {
    // If the search returned without calling searchEnded, the outcome is still empty and the
    // output is told Stopped.
    SearchObserverRelay::searchEnded(tally_.outcome.value_or(SearchOutcome::Stopped), totals_);
}

} // namespace varnex::cli
