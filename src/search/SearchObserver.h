#pragma once
// What a search run found, for a front end that wants more than the log:
// the files of the walk and what became of each, the values behind every
// report line and the rows left out. The one channel of a run's results: the
// front ends take their counts from here and work none out themselves.

#include "platform/PathList.h"
#include "rundb/SearchCriteria.h"
#include "search/DirectorySearch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

enum class SearchFileStatus {
    NotSearched, // the run ended before reaching the file
    Searched,    // a run database of the suite, queried
    Skipped,     // no File table, or not of the suite's type
    Unreadable,  // could not be read as a database, or stopped the run
};

enum class SearchOutcome {
    Completed, // the summary message was shown
    Refused,   // a check before the first database refused the run
    Stopped,   // a failure ended the run
    Cancelled, // the user cancelled the run
};

// The values of one report line.
struct SearchReportRow {
    std::string file;               // the run database, as the walk found it
    std::optional<double> dateTime; // Line.DateTime (days since 1899-12-30)
    std::string symbol;             // Element.Symbol as stored
    std::string xray;               // Element.Xray as stored
    double motor = 0;               // Element.Motor
    std::string crystal;            // Element.Crystal as stored
    double kilovolts = 0;           // Sample.Kilovolts
    double standard = 0;            // Sample.Numbers
    float onCount = 0;              // the count, deadtime corrected when asked for
    float onCountRaw = 0;           // Count.OnCount as stored, in single precision
    std::optional<float> deadtime;  // Element.Deadtime; read only for the correction
    float beam = 0;                 // Line.OnBeamCount
    float onCountPerBeam = 0;       // onCount / beam
    float onPeak = 0;               // Element.OnPeak
    float offset = 0;               // onPeak minus the theoretical position
    std::string reportLine;         // the line written to the log
};

// What the run found in one file of the walk. For a searched file the
// query's rows are the reported ones and the zero-beam ones together.
struct SearchFileResult {
    std::string path; // as the walk found it
    SearchFileStatus status = SearchFileStatus::NotSearched;
    std::int32_t recordCount = 0;  // the query's rows, for a searched file
    std::int32_t rowsReported = 0; // report lines written for the file
    std::int32_t zeroBeamRows = 0; // rows left out: no beam current above zero
};

// What the whole run found, when it ends.
struct SearchTotals {
    std::int32_t lineCount = 0;    // report lines, as the summary message counts them
    std::int64_t zeroBeamRows = 0; // every file's zero-beam rows
};

class SearchObserver {
  public:
    virtual ~SearchObserver() = default;
    virtual void searchStarted(const SearchCriteria&, bool /*useDeadtimeCorrection*/) {}
    virtual void filesFound(const PathList& /*files*/) {}
    // The directories the walk could not read, after filesFound, when there are
    // any: the run calls itself complete all the same, as the suite does, and
    // the front ends say what it could not reach.
    virtual void directoriesUnreadable(const std::vector<UnreadableDirectory>& /*directories*/) {}
    // The run passed its checks: the report begins with headingLine, the line
    // the log shows above the report lines.
    virtual void reportStarted(const std::string& /*headingLine*/, float /*theoreticalPosition*/) {}
    // index counts from 0 in the order of filesFound.
    virtual void fileStarted(std::size_t /*index*/, const std::string& /*path*/) {}
    virtual void fileFinished(std::size_t /*index*/, const SearchFileResult& /*result*/) {}
    virtual void rowReported(const SearchReportRow& /*row*/) {}
    // What the database library wrote to its standard error while the file
    // was read (never shown raw); called before fileFinished, when not empty.
    virtual void fileDiagnostics(std::size_t /*index*/, const std::string& /*text*/) {}
    // Fewer database readers than asked for could be started (the machine's
    // limits); the search goes on with those working. Told once.
    virtual void readersLimited(std::size_t /*working*/, std::size_t /*asked*/,
                                const std::string& /*reason*/) {}
    virtual void searchEnded(SearchOutcome /*outcome*/, const SearchTotals& /*totals*/) {}
};

const char* searchFileStatusName(SearchFileStatus status); // "searched", "skipped", ...

} // namespace varnex
