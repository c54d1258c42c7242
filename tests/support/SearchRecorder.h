/*
 * Collects the callbacks of a search into one SearchResult for the test to read. searchStarted()
 * begins an empty result, filesFound() lays out an entry for each path, fileFinished() fills
 * entries by index, and searchEnded() sets the outcome and totals.
 */
#pragma once
// An observer for tests of the search: keeps everything one run told it.

#include "search/SearchObserver.h"

#include <optional>
#include <string>
#include <vector>

namespace varnex::test {

struct SearchResult {
    SearchCriteria criteria;
    bool useDeadtimeCorrection = false;
    std::string headingLine;
    // Stays empty if no report was started, which a plain 0 could not tell apart from a position.
    std::optional<float> theoreticalPosition;
    std::vector<SearchFileResult> files; // each file of the walk, NotSearched until finished
    std::vector<SearchReportRow> rows;
    std::optional<SearchOutcome> outcome; // empty until the run has ended
    SearchTotals totals;
};

class SearchRecorder : public SearchObserver {
  public:
    void searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) override {
        // A recorder may serve several runs: rows and outcome of the last one must not leak into
        // the next.
        result = SearchResult{};
        result.criteria = criteria;
        result.useDeadtimeCorrection = useDeadtimeCorrection;
    }
    void filesFound(const PathList& files) override {
        result.files.clear();
        // Each path becomes a string of its own, so the result does not depend on the list's
        // lifetime.
        for (std::string_view path : files)
            result.files.push_back({.path = std::string(path)});
    }
    void reportStarted(const std::string& headingLine, float theoreticalPosition) override {
        result.headingLine = headingLine;
        result.theoreticalPosition = theoreticalPosition;
    }
    void fileFinished(std::size_t index, const SearchFileResult& file) override {
        // The index is the position in the list from filesFound(), so files may finish in any
        // order; one beyond the list is dropped.
        if (index < result.files.size())
            result.files[index] = file;
    }
    void rowReported(const SearchReportRow& row) override { result.rows.push_back(row); }
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override {
        result.outcome = outcome;
        result.totals = totals;
    }

    SearchResult result;
};

} // namespace varnex::test
