/*
 * Builds the closing message from the search's counters: state() gives the opening words, then
 * come the rows and databases, the files left aside in brackets, and the rows left out. Groups of
 * files with a count of 0 are not mentioned, while the zero-beam count is, even at 0.
 */
#include "cli/ClosingLine.h"

namespace varnex::cli {

namespace {

std::string counted(std::int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string state(const SearchTally& tally, bool interrupted) {
    // A tally without an outcome counts as stopped, so an unfinished search is not called
    // complete.
    switch (tally.outcome.value_or(SearchOutcome::Stopped)) {
    case SearchOutcome::Completed:
        if (const std::size_t missed = tally.unreadableDirectories.size(); missed > 0)
            return counted(static_cast<std::int64_t>(missed), "directory", "directories") +
                   " could not be read: the output is incomplete";
        return "search complete";
    case SearchOutcome::Cancelled:
        return interrupted ? "interrupted: the output is incomplete"
                           : "cancelled: the output is incomplete";
    case SearchOutcome::Refused:
    case SearchOutcome::Stopped:
        break;
    }
    return "the search stopped: the output is incomplete";
}

} // namespace

std::string closingLine(const SearchTally& t, bool interrupted, bool datesGiven) {
    const auto files = static_cast<std::int64_t>(t.files);
    std::string line =
        state(t, interrupted) + ": " + counted(t.rowsWritten, "row", "rows") + " written from " +
        counted(static_cast<std::int64_t>(t.searched), "run database", "run databases") + " of " +
        counted(files, "file", "files");
    std::string others;
    const auto add = [&others](std::size_t count, const char* what) {
        if (count > 0)
            others += (others.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    add(t.skipped, "skipped");
    add(t.unreadable, "unreadable");
    // The rest of the files: 56 - 54 - 2 - 0 = 0 adds nothing. The count is passed as unsigned, so
    // the three together must not exceed files.
    add(t.files - t.searched - t.skipped - t.unreadable, "not searched");
    if (!others.empty())
        line += " (" + others + ")";
    line += "; " + counted(t.zeroBeamRows, "row", "rows") + " with a zero beam left out";
    if (datesGiven)
        line += "; " + counted(t.outsideDates, "row", "rows") + " outside --since/--until left out";
    return line;
}

} // namespace varnex::cli
