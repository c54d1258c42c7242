#pragma once
// The days a drift analysis covers, as the user limits them: from the start
// of one day to the end of another, either end open. Days are whole days on
// calendar::lineDays' line, as DriftRow::day counts them.

#include "drift/DriftRow.h"
#include "drift/SegmentFields.h"

#include <optional>
#include <string>
#include <vector>

namespace varnex::drift {

struct DayRange {
    std::optional<double> since; // the first day in; empty: no start
    std::optional<double> until; // the last day in, the whole day; empty: no end

    bool isOpen() const { return !since && !until; }
    // A start after the end: no day is in.
    bool isReversed() const { return since && until && *since > *until; }
    bool contains(double day) const;
};

// "2025-06-01 to 2026-06-30", "from 2025-06-01", "until 2026-06-30"; empty when open.
std::string rangeText(const DayRange& range);

// Leaves out the dated rows outside the range and returns how many. Rows
// without a date stay: the analysis leaves them out and counts them as such.
std::size_t keepRowsWithin(std::vector<DriftRow>& rows, const DayRange& range);

// The first and the last day the dated rows fall on; empty when none has a date.
std::optional<DayRange> daysOfRows(const std::vector<DriftRow>& rows);

// Why a range holds none of the rows, for a reader: "Since 2026-07-01 is
// later than Until 2026-06-30" or "No rows 2027-01-01 to 2027-02-01; the
// rows run from 2025-01-06 to 2026-12-28".
std::string emptyRangeNote(const DayRange& range, const std::optional<DayRange>& rowDays);

// The statistics CSV's columns "since" and "until": ISO dates, empty for an open end.
std::vector<LeadingColumn> rangeColumns(const DayRange& range);

} // namespace varnex::drift
