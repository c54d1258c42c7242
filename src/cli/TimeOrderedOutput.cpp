/*
 * Orders the held rows by time when the search ends, hands them on one by one and then passes on
 * the end itself, so the rows come before the closing part.
 */
#include "cli/TimeOrderedOutput.h"

#include "commandline/OptionValues.h"

#include <algorithm>

namespace varnex::cli {

void TimeOrderedOutput::searchEnded(SearchOutcome outcome, const SearchTotals& totals) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const SearchReportRow& a, const SearchReportRow& b) {
                         // A dated row goes before an undated one; two undated rows compare equal,
                         // and the stable sort keeps their order.
                         if (!a.dateTime || !b.dateTime)
                             return a.dateTime.has_value() && !b.dateTime.has_value();
                         return jetDateDays(*a.dateTime) < jetDateDays(*b.dateTime);
                     });
    for (const SearchReportRow& row : rows_)
        SearchObserverRelay::rowReported(row);
    rows_.clear();
    SearchObserverRelay::searchEnded(outcome, totals);
}

} // namespace varnex::cli
