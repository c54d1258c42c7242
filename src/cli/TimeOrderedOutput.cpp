#include "cli/TimeOrderedOutput.h"

#include "commandline/OptionValues.h"

#include <algorithm>

namespace varnex::cli {

void TimeOrderedOutput::finish(const SearchEnding& ending) {
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const SearchReportRow& a, const SearchReportRow& b) {
                         if (!a.dateTime || !b.dateTime)
                             return a.dateTime.has_value() && !b.dateTime.has_value();
                         return jetDateDays(*a.dateTime) < jetDateDays(*b.dateTime);
                     });
    for (const SearchReportRow& row : rows_)
        target_.row(row);
    rows_.clear();
    target_.finish(ending);
}

} // namespace varnex::cli
