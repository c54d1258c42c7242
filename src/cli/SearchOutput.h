#pragma once
// Where the rows of a search go, in one of the output formats. Each row is
// written as the search reports it; nothing is held. Nothing at all is
// written before start(), which the search reaches only after its checks: a
// refused search leaves standard output empty.

#include "search/SearchObserver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnex::drift {
struct DriftAnalysis;
}

namespace varnex::cli {

// How a started search ended, as the closing part of a document tells it.
struct SearchEnding {
    SearchOutcome outcome = SearchOutcome::Completed;
    bool complete() const { return outcome == SearchOutcome::Completed; }
    std::int64_t zeroBeamRows = 0; // query rows left out for a beam current not above zero
    const drift::DriftAnalysis* summary = nullptr; // --summary, for a document that holds it
};

class SearchOutput {
  public:
    virtual ~SearchOutput() = default;
    // The walk's files, before start(); a refused search may end here.
    virtual void filesFound(const PathList& /*files*/) {}
    virtual void start(const SearchCriteria& criteria, bool useDeadtimeCorrection,
                       float theoreticalPosition) = 0;
    virtual void fileFinished(std::size_t /*index*/, const std::string& /*path*/,
                              SearchFileStatus /*status*/, std::int32_t /*recordCount*/) {}
    virtual void row(const SearchReportRow& row) = 0;
    // After start(), once.
    virtual void finish(const SearchEnding& /*ending*/) {}
};

} // namespace varnex::cli
