/*
 * Builds the drift summary as one string: a line of counts, the breaks, then two tables with one
 * row per segment. Each table is driven by an array of columns that name fields of the drift's
 * list; appendRow walks the array, cellText turns each field into text by its kind, and append
 * pads it to the column's width. Both tables go through the same segments in the same order, so a
 * segment has the same number in each. Without segments the text ends after the breaks.
 */
#include "cli/DriftSummaryTable.h"

#include "drift/DriftUnitText.h"
#include "drift/SegmentFields.h"
#include "platform/EscapedText.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace varnex::cli {

namespace {

// printf into a string.
[[gnu::format(printf, 2, 3)]] void append(std::string& text, const char* format, ...) {
    // A single call adds at most 255 characters, as vsnprintf cuts what does not fit. Texts of
    // open length, such as lists of files or notes, are therefore joined with += and not passed
    // through here.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

// A column of the table: a field of the drift's list (a line's value at the
// segment's first or last row) after a separator, in `width` characters.
struct TableColumn {
    // The name cellText looks the field up by, with drift::segmentField.
    const char* field;
    // Printed as it stands, outside the width. printf counts bytes, so a "±" (two bytes in UTF-8)
    // here does not upset the padding of the number after it.
    const char* separator;
    // The least width: a longer text is not cut but pushes the rest of the row to the right. 0
    // pads nothing.
    int width;
    bool leftAligned = false;
    // Read for the kinds Number and Line only; dates, counts and words ignore it.
    int decimals = 3;
    // Has a meaning for the kind Line only: it picks the value at the segment's last row over the
    // one at its first.
    bool atLast = false;
};

// The statistics, then the limits.
const TableColumn kStatisticsColumns[] = {
    {"first_date", "  ", 0},
    {"last_date", "  ", 0},
    {"count", "  ", 5},
    {"mean", " ", 10},
    {"standard_deviation", " ", 9},
    {"rsd_percent", " ", 6, false, 2},
    {"moving_range_sigma", " ", 9},
    {"slope_percent_per_month", " ", 7},
    {"slope_percent_per_month_error", " ±", 6, true},
    {"offset_mean", " ", 7},
    {"offset_slope_per_month", " ", 7},
    {"offset_slope_per_month_error", " ±", 6, true},
    {"warnings", " ", 4},
    {"out_of_control", " ", 5},
    {"run_rule_2", " ", 3},
    {"run_rule_3", " ", 3},
    {"run_rule_4", " ", 3},
};
// The centre stands here twice because a trend line has a different value at each end of the
// segment.
const TableColumn kLimitsColumns[] = {
    {"centre_line", "  ", 12, true},    // "trend line" or "mean"
    {"centre", "  ", 15},               // at the first row
    {"centre", " ", 8, false, 3, true}, // at the last
    {"warning_half_width", " ", 11},    // the limits 2σ from the centre
    {"control_half_width", " ", 10},    // and 3σ
};

// A number with its decimals, "-" where there is none.
std::string numberText(const std::optional<double>& value, int decimals) {
    if (!value)
        return "-";
    char text[64];
    // With 3 decimals 2.5 becomes "2.500"; snprintf keeps the text within the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return text;
}

// The field's kind decides which member of the value is read, so a column needs no kind of its
// own. A date or number that is missing shows as "-".
std::string cellText(const TableColumn& column, const drift::DriftSegment& s) {
    const drift::SegmentField& field = drift::segmentField(column.field);
    const drift::SegmentValue value = field.value(s);
    switch (field.kind) {
    case drift::SegmentFieldKind::Date:
        return value.number ? drift::isoDate(*value.number) : "-";
    case drift::SegmentFieldKind::Count:
        return std::to_string(value.count);
    case drift::SegmentFieldKind::Word: // the line the limits are about
        // Through string_view the words are compared by their characters, not by address.
        return value.word == std::string_view("trend") ? "trend line" : value.word;
    case drift::SegmentFieldKind::Line:
        return numberText(column.atLast ? value.atLast : value.number, column.decimals);
    // Leaves the switch for the return below it, which also gives the function a result on every
    // path.
    case drift::SegmentFieldKind::Number:
        break;
    }
    return numberText(value.number, column.decimals);
}

// N is deduced from the array, so that one function serves both tables although they differ in
// length.
template <std::size_t N>
void appendRow(std::string& text, std::size_t segment, const TableColumn (&columns)[N],
               const drift::DriftSegment& s) {
    append(text, "%3zu", segment);
    // A mean of 12.3456 comes out as its separator, four spaces and "12.346", ten characters after
    // the separator. The text from cellText is a temporary that lives until append returns, so its
    // c_str() stays valid for the call.
    for (const TableColumn& column : columns)
        append(text, column.leftAligned ? "%s%-*s" : "%s%*s", column.separator, column.width,
               cellText(column, s).c_str());
    text += "\n";
}

// The files, as the terminal shows names.
std::string files(const std::vector<std::string>& paths) {
    std::string text;
    // Text that is still empty marks the first name, which gets no comma before it.
    for (const std::string& path : paths)
        text += (text.empty() ? "" : ", ") + escapedName(path);
    return text;
}

// Each with its note, as the terminal shows texts: 2026-02-16 (detector replaced).
std::string dates(const std::vector<drift::GivenBreak>& breaks) {
    // The word keeps the line readable where there is nothing to list.
    if (breaks.empty())
        return "none";
    std::string text;
    for (const drift::GivenBreak& given : breaks)
        text += (text.empty() ? "" : ", ") + drift::isoDate(given.day) +
                (given.note.empty() ? "" : " (" + escapedControls(given.note) + ")");
    return text;
}

// The suggested breaks are bare days, so this overload has no notes to add.
std::string dates(const std::vector<double>& days) {
    if (days.empty())
        return "none";
    std::string text;
    for (double day : days)
        text += (text.empty() ? "" : ", ") + drift::isoDate(day);
    return text;
}

} // namespace

std::string driftSummaryTable(const drift::DriftAnalysis& a) {
    std::string text;
    append(text, "Drift of OnCount/Beam and Offset: %s in %zu segment%s",
           drift::pointsText(a).c_str(), a.segments.size(), a.segments.size() == 1 ? "" : "s");
    // Each kind of row left out is mentioned only when there is one, with the plural fitted to its
    // count: "1 row", "2 rows".
    if (a.zeroBeamRows > 0)
        append(text, "; %zu row%s with a zero beam left out", a.zeroBeamRows,
               a.zeroBeamRows == 1 ? "" : "s");
    if (a.undatedRows > 0)
        append(text, "; %zu row%s without a date left out", a.undatedRows,
               a.undatedRows == 1 ? "" : "s");
    const drift::DuplicateRows& duplicates = a.duplicates;
    if (duplicates.count > 0)
        append(text, "; %zu duplicate%s left out", duplicates.count,
               duplicates.count == 1 ? "" : "s");
    text += "\n";
    if (duplicates.count > 0)
        text += "Duplicates (measurements found before) in: " + files(duplicates.files) + "\n";
    text +=
        "Breaks suggested: " + dates(a.suggestedBreaks) + "; given: " + dates(a.givenBreaks) + "\n";
    if (a.segments.empty())
        return text;

    // The count column counts the points: rows, or sessions.
    text += a.unit == drift::DriftUnit::SessionMean ? "Seg  First       Last     Sessions"
                                                    : "Seg  First       Last         Rows";
    // The headings are typed by hand and do not follow kStatisticsColumns: a column added, moved
    // or widened there needs its heading changed here too.
    text += "       Mean        SD  RSD %  MR sigma"
            "  Slope %/month     Offset  Offset/month    Warn   Out  R2  R3  R4\n";
    // k counts from 0, the segments shown from 1.
    for (std::size_t k = 0; k < a.segments.size(); ++k)
        appendRow(text, k + 1, kStatisticsColumns, a.segments[k]);
    text += "Seg  Limits about  Centre at first  at last   Warning ±  Control ±\n";
    for (std::size_t k = 0; k < a.segments.size(); ++k)
        appendRow(text, k + 1, kLimitsColumns, a.segments[k]);
    text += "Warn, Out: points beyond 2σ, 3σ; R2-R4: points flagged by run rule 2 (2 of 3 beyond "
            "2σ), 3 (4 of 5 beyond 1σ), 4 (8 on one side of the centre line)\n";
    return text;
}

} // namespace varnex::cli
