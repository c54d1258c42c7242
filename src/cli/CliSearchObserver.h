#pragma once
// The command line's listener to a search: hands each row to the output as
// it is reported (leaving out rows outside --since/--until), moves the
// progress line, and counts what the closing line tells. It keeps counts
// only, never rows or files.

#include "cli/SearchOutput.h"

#include <cstdint>
#include <optional>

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
    std::int64_t rowsWritten = 0;
    std::int64_t zeroBeamRows = 0; // query rows the search did not report
    std::int64_t outsideDates = 0; // reported rows left out by --since/--until
};

class CliSearchObserver : public SearchObserver {
  public:
    // check hears of every write to the output.
    CliSearchObserver(SearchOutput& output, OutputCheck& check, const CliOptions& options,
                      ProgressLine* progress);

    void searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) override;
    void filesFound(const PathList& files) override;
    void theoreticalPosition(float position) override;
    void fileStarted(std::size_t index, const std::string& path) override;
    void fileFinished(std::size_t index, SearchFileStatus status,
                      std::int32_t recordCount) override;
    void rowReported(const SearchReportRow& row) override;
    void searchEnded(SearchOutcome outcome, std::int32_t lineCount) override;

    void stopProgress() { progress_ = nullptr; }
    // Closes the output of a search that began; called once the search has
    // returned. May throw std::system_error (a temporary file failed).
    void finishOutput();
    const SearchTally& tally() const { return tally_; }

  private:
    bool withinDates(const SearchReportRow& row) const;

    SearchOutput& output_;
    OutputCheck& check_;
    std::optional<double> since_;
    std::optional<double> before_;
    ProgressLine* progress_;
    SearchCriteria criteria_;
    bool useDeadtimeCorrection_ = false;
    std::string currentPath_;
    std::int64_t rowsOfCurrentFile_ = 0;
    SearchTally tally_;
};

} // namespace varnex::cli
