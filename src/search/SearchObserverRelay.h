#pragma once
// A link in a chain of observers: passes every call on to the next one. A
// link overrides the calls it acts on and calls the relay's own to pass them on.

#include "search/SearchObserver.h"

namespace varnex {

class SearchObserverRelay : public SearchObserver {
  public:
    explicit SearchObserverRelay(SearchObserver& next) : next_(next) {}

    void searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) override {
        next_.searchStarted(criteria, useDeadtimeCorrection);
    }
    void filesFound(const PathList& files) override { next_.filesFound(files); }
    void directoriesUnreadable(const std::vector<UnreadableDirectory>& directories) override {
        next_.directoriesUnreadable(directories);
    }
    void reportStarted(const std::string& headingLine, float theoreticalPosition) override {
        next_.reportStarted(headingLine, theoreticalPosition);
    }
    void fileStarted(std::size_t index, const std::string& path) override {
        next_.fileStarted(index, path);
    }
    void fileFinished(std::size_t index, const SearchFileResult& file) override {
        next_.fileFinished(index, file);
    }
    void rowReported(const SearchReportRow& row) override { next_.rowReported(row); }
    void fileDiagnostics(std::size_t index, const std::string& text) override {
        next_.fileDiagnostics(index, text);
    }
    void readersLimited(std::size_t working, std::size_t asked,
                        const std::string& reason) override {
        next_.readersLimited(working, asked, reason);
    }
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override {
        next_.searchEnded(outcome, totals);
    }

  private:
    SearchObserver& next_;
};

} // namespace varnex
