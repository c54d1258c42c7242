#pragma once
// --sort time: holds every row until the search ends, then hands them on in
// the order of their DateTime (rows measured at the same instant, and rows
// without a date at the end, keep the search's order).

#include "search/SearchObserverRelay.h"

#include <vector>

namespace varnex::cli {

class TimeOrderedOutput : public SearchObserverRelay {
  public:
    using SearchObserverRelay::SearchObserverRelay;
    void rowReported(const SearchReportRow& row) override { rows_.push_back(row); }
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override;

  private:
    std::vector<SearchReportRow> rows_;
};

} // namespace varnex::cli
