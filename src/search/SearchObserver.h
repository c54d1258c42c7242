#pragma once
// What a search run found, for a front end that wants more than the log:
// the files of the walk and what became of each, and the values behind every
// report line. The desktop program passes no observer.

#include "platform/PathList.h"
#include "rundb/SearchCriteria.h"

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

class SearchObserver {
  public:
    virtual ~SearchObserver() = default;
    virtual void searchStarted(const SearchCriteria&, bool /*useDeadtimeCorrection*/) {}
    virtual void filesFound(const PathList& /*files*/) {}
    virtual void theoreticalPosition(float /*position*/) {}
    // index counts from 0 in the order of filesFound.
    virtual void fileStarted(std::size_t /*index*/, const std::string& /*path*/) {}
    virtual void fileFinished(std::size_t /*index*/, SearchFileStatus /*status*/,
                              std::int32_t /*recordCount*/) {}
    virtual void rowReported(const SearchReportRow& /*row*/) {}
    // What the database library wrote to its standard error while the file
    // was read (never shown raw); called before fileFinished, when not empty.
    virtual void fileDiagnostics(std::size_t /*index*/, const std::string& /*text*/) {}
    virtual void searchEnded(SearchOutcome /*outcome*/, std::int32_t /*lineCount*/) {}
};

struct SearchFileResult {
    std::string path;
    SearchFileStatus status = SearchFileStatus::NotSearched;
    std::int32_t recordCount = 0; // query rows, for a searched file
};

// Everything one run told its observer.
struct SearchResult {
    SearchCriteria criteria;
    bool useDeadtimeCorrection = false;
    std::optional<float> theoreticalPosition;
    std::vector<SearchFileResult> files;
    std::vector<SearchReportRow> rows;
    std::optional<SearchOutcome> outcome; // empty until the run has ended
    std::int32_t lineCount = 0;
};

// An observer that keeps everything in a SearchResult.
class SearchRecorder : public SearchObserver {
  public:
    void searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) override;
    void filesFound(const PathList& files) override;
    void theoreticalPosition(float position) override;
    void fileFinished(std::size_t index, SearchFileStatus status,
                      std::int32_t recordCount) override;
    void rowReported(const SearchReportRow& row) override;
    void searchEnded(SearchOutcome outcome, std::int32_t lineCount) override;

    SearchResult result;
};

const char* searchFileStatusName(SearchFileStatus status); // "searched", "skipped", ...

} // namespace varnex
