#pragma once
// The json format: one object written as the search goes on. The criteria
// and the theoretical position come first, then every row as it is
// reported; the files of the walk and the report lines, known row by row but
// placed after the rows, wait in temporary files, so that memory does not
// grow with the search. The document closes with whether it is complete.

#include "cli/JsonWriter.h"
#include "cli/SearchOutput.h"
#include "cli/TextSpool.h"

#include <ostream>

namespace varnex::cli {

class JsonOutput : public SearchOutput {
  public:
    // Throws std::system_error when no temporary file can be made.
    explicit JsonOutput(std::ostream& out) : json_(out) {}
    void filesFound(const PathList& files) override;
    void start(const SearchCriteria& criteria, bool useDeadtimeCorrection,
               float theoreticalPosition) override;
    void fileFinished(std::size_t index, const std::string& path, SearchFileStatus status,
                      std::int32_t recordCount) override;
    void row(const SearchReportRow& row) override;
    void finish(const SearchEnding& ending) override;

  private:
    JsonWriter json_;
    TextSpool paths_;               // every file of the walk, as the members naming it
    TextSpool finished_;            // the entry of each file the search finished, in list order
    TextSpool reportLines_;         // each row's report line, as a JSON text
    std::size_t finishedCount_ = 0; // the walk's first files, which finished_ holds
};

// "completed", "refused", "stopped" or "cancelled".
const char* searchOutcomeName(SearchOutcome outcome);

} // namespace varnex::cli
