#pragma once
// The command line's adapter between a search and its output: passes every
// call on to the output, leaving out rows outside --since/--until, moves
// the progress line, checks each write and counts what the closing line
// tells, and writes the search's notices to standard error. It keeps counts
// only, never rows or files (only the few directories the walk could not
// read). The end of the search
// reaches the output only through finishOutput(), once the search has
// returned: closing a document may fail, and that is the command line's to tell.

#include "search/SearchObserverRelay.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace varnex::cli {

class OutputCheck;
class ProgressLine;
struct CliOptions;

struct SearchTally {
    bool walked = false;  // the walk ran (filesFound)
    bool started = false; // the search passed its checks: the output has begun
    std::optional<SearchOutcome> outcome;
    std::size_t files = 0; // found by the walk
    std::size_t searched = 0;
    std::size_t skipped = 0;
    std::size_t unreadable = 0;
    std::vector<UnreadableDirectory> unreadableDirectories; // that the walk could not read
    std::int64_t rowsWritten = 0;
    std::int64_t zeroBeamRows = 0; // as the search counted them
    std::int64_t outsideDates = 0; // reported rows left out by --since/--until
};

class CliSearchObserver : public SearchObserverRelay {
  public:
    // check hears of every write to the output; notices go to err, as
    // "<programName>: ...", unless --quiet.
    CliSearchObserver(SearchObserver& output, OutputCheck& check, const CliOptions& options,
                      ProgressLine* progress, std::ostream& err, const std::string& programName);

    void filesFound(const PathList& files) override;
    void directoriesUnreadable(const std::vector<UnreadableDirectory>& directories) override;
    void reportStarted(const std::string& headingLine, float theoreticalPosition) override;
    void fileStarted(std::size_t index, const std::string& path) override;
    void fileFinished(std::size_t index, const SearchFileResult& file) override;
    void rowReported(const SearchReportRow& row) override;
    void readersLimited(std::size_t working, std::size_t asked, const std::string& reason) override;
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override;

    void stopProgress() { progress_ = nullptr; }
    // Passes the end of the search on to the output; called once the search
    // has returned. May throw std::system_error (a temporary file failed).
    void finishOutput();
    const SearchTally& tally() const { return tally_; }

  private:
    bool withinDates(const SearchReportRow& row) const;

    OutputCheck& check_;
    std::optional<double> since_;
    std::optional<double> before_;
    ProgressLine* progress_;
    std::ostream* notices_; // nullptr: --quiet
    std::string programName_;
    SearchTotals totals_;
    SearchTally tally_;
};

} // namespace varnex::cli
