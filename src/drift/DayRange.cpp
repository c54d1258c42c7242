/*
 * Limits drift rows to a span of whole days and words that span for messages and CSV columns. Rows
 * carry a time of day as a fraction, so the bounds are compared as whole days, and rows without a
 * finite day are passed over by both the filter and the search for the first and last day.
 */
#include "drift/DayRange.h"

#include <algorithm>
#include <cmath>

namespace varnex::drift {

bool DayRange::contains(double day) const {
    // The last day counts to its end: until 100 lets in 100.99 but not 101.0.
    return (!since || day >= *since) && (!until || day < *until + 1);
}

std::string rangeText(const DayRange& range) {
    if (range.since && range.until)
        return isoDate(*range.since) + " to " + isoDate(*range.until);
    if (range.since)
        return "from " + isoDate(*range.since);
    if (range.until)
        return "until " + isoDate(*range.until);
    return {};
}

namespace {

bool dated(const DriftRow& row) {
    return row.day && std::isfinite(*row.day);
}

} // namespace

std::size_t keepRowsWithin(std::vector<DriftRow>& rows, const DayRange& range) {
    return std::erase_if(
        rows, [&range](const DriftRow& row) { return dated(row) && !range.contains(*row.day); });
}

std::optional<DayRange> daysOfRows(const std::vector<DriftRow>& rows) {
    std::optional<DayRange> days;
    for (const DriftRow& row : rows) {
        if (!dated(row))
            continue;
        // Rounding down drops the time of day, so the result can serve as a DayRange itself.
        const double day = std::floor(*row.day);
        if (!days)
            days = DayRange{day, day};
        days->since = std::min(*days->since, day);
        days->until = std::max(*days->until, day);
    }
    return days;
}

std::string emptyRangeNote(const DayRange& range, const std::optional<DayRange>& rowDays) {
    // A reversed range has both ends set, so both can be read here.
    if (range.isReversed())
        return "Since " + isoDate(*range.since) + " is later than Until " + isoDate(*range.until);
    std::string note = "No rows " + rangeText(range);
    if (rowDays)
        note +=
            "; the rows run from " + isoDate(*rowDays->since) + " to " + isoDate(*rowDays->until);
    return note;
}

std::vector<LeadingColumn> rangeColumns(const DayRange& range) {
    return {{"since", range.since ? isoDate(*range.since) : std::string()},
            {"until", range.until ? isoDate(*range.until) : std::string()}};
}

} // namespace varnex::drift
