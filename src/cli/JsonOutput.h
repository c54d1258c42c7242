#pragma once
// The json format: one object written as the search goes on. The criteria
// and the theoretical position come first, then every row as it is
// reported; the files of the walk and the report lines, known row by row but
// placed after the rows, wait in temporary files, so that memory does not
// grow with the search. The document closes with the directories the walk
// could not read and whether it is complete: not when any could not be read.
// Nothing is written for a search refused before its report began.

#include "cli/JsonWriter.h"
#include "cli/TextSpool.h"
#include "search/SearchObserver.h"

#include <ostream>
#include <vector>

namespace varnex::drift {
struct DriftAnalysis;
}

namespace varnex::cli {

class JsonOutput : public SearchObserver {
  public:
    // summary, when given, is written into the document when the search
    // ends: it must be complete by then. Throws std::system_error when no
    // temporary file can be made.
    explicit JsonOutput(std::ostream& out, const drift::DriftAnalysis* summary = nullptr)
        : json_(out), summary_(summary) {}
    void searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) override;
    void filesFound(const PathList& files) override;
    void directoriesUnreadable(const std::vector<UnreadableDirectory>& directories) override;
    void reportStarted(const std::string& headingLine, float theoreticalPosition) override;
    void fileFinished(std::size_t index, const SearchFileResult& file) override;
    void rowReported(const SearchReportRow& row) override;
    // Closes the document; may throw std::system_error (a temporary file failed).
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override;

  private:
    JsonWriter json_;
    const drift::DriftAnalysis* summary_;
    SearchCriteria criteria_;
    bool useDeadtimeCorrection_ = false;
    bool begun_ = false;            // the report began: the document is open
    TextSpool paths_;               // every file of the walk, as the members naming it
    TextSpool finished_;            // the entry of each file the search finished, in list order
    TextSpool reportLines_;         // each row's report line, as a JSON text
    std::size_t finishedCount_ = 0; // the walk's first files, which finished_ holds
    std::vector<UnreadableDirectory> unreadable_;
};

// "completed", "refused", "stopped" or "cancelled".
const char* searchOutcomeName(SearchOutcome outcome);

} // namespace varnex::cli
