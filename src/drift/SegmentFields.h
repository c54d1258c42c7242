#pragma once
// The statistics of a segment, in the order every table of them shows them:
// the window's table, the statistics CSV, the JSON summary and the terminal
// table all take their values from this one list.

#include "drift/CsvLeadingColumns.h"
#include "drift/DriftAnalysis.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::drift {

// What a field holds.
enum class SegmentFieldKind {
    Date,   // a day, written "YYYY-MM-DD": SegmentValue::number, empty where there is none
    Count,  // SegmentValue::count
    Number, // SegmentValue::number, empty where the segment has none
    Word,   // SegmentValue::word
    Line,   // a limit line: number at the segment's first row, atLast at its last
};

// A field's value for one segment: the members its kind names.
struct SegmentValue {
    std::optional<double> number;
    double atLast = 0;
    std::size_t count = 0;
    const char* word = "";
};

struct SegmentField {
    // Unique; the CSV column (a line's two: name_first, name_last).
    const char* name;
    // For a reader (a line's two: "heading at first", "heading at last");
    // nullptr: in the JSON summary only.
    const char* heading;
    // In the JSON summary: the member jsonKey of the segment's object, or of
    // its object jsonGroup; nullptr: not in the JSON.
    const char* jsonGroup;
    const char* jsonKey;
    SegmentFieldKind kind;
    int decimals; // of a number in a reader's text
    SegmentValue (*value)(const DriftSegment&);
};

extern const std::array<SegmentField, 29> kSegmentFields;

// The field of that name; it must be one of the list.
const SegmentField& segmentField(std::string_view name);

// The columns of a reader's table (the window's and the statistics CSV): the
// fields with a heading, a line as two columns, at the first and the last row.
struct SegmentColumn {
    std::string heading;
    std::string name;
    const SegmentField* field;
    bool atLast;
};
std::vector<SegmentColumn> segmentColumns();
// A column's value for a reader; numbers with a point, empty where there is none.
std::string segmentText(const SegmentColumn& column, const DriftSegment& segment);

// One line per segment, the fields' names first; numbers with a point. The
// leading columns come first, then "breaks" (the given breaks as --break
// takes them, YYYY-MM-DD="NOTE" or the date alone, blank-separated), "unit"
// (what a point stands for: row or session), then the segment's number and
// fields.
std::string driftStatisticsCsv(const DriftAnalysis& analysis,
                               const std::vector<LeadingColumn>& leading = {});

} // namespace varnex::drift
