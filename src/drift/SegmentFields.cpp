/*
 * Keeps the statistics of a segment as one table, where an entry holds its names, the way it is
 * written and a function that takes its value from a DriftSegment. segmentColumns turns the
 * entries with a heading into columns that point back into the table, and segmentText calls an
 * entry's function and writes the result by the entry's kind. driftStatisticsCsv takes its header
 * and its rows from the same column list, so names and values stay in step.
 */
#include "drift/SegmentFields.h"

#include "drift/CsvField.h"
#include "drift/DriftUnitText.h"
#include "drift/FixedText.h"

#include <stdexcept>

namespace varnex::drift {

namespace {

using Kind = SegmentFieldKind;

// An empty optional is passed on as it is, so a statistic the segment lacks ends as an empty cell,
// not as 0.
SegmentValue number(std::optional<double> value) {
    return {value};
}
// The number stays empty here; segmentText reads only the count for this kind, so a count of zero
// is written as "0".
SegmentValue count(std::size_t n) {
    return {std::nullopt, 0, n};
}
// Only the pointer is kept: the text must outlive the SegmentValue. For the break note it points
// into the note's own string, so the value must be used while the segment is unchanged.
SegmentValue word(const char* text) {
    return {std::nullopt, 0, 0, text};
}
// The limit line `sigmas` from the centre line.
SegmentValue line(const DriftSegment& s, double sigmas) {
    // The centre is taken at both ends because it may follow a trend; sigmas is signed, negative
    // for the lower limits. With a centre of 100 at the first day and 104 at the last, sigma 2 and
    // sigmas -3, the line runs from 94 to 98.
    return {s.limits.centreAt(s.firstDay) + sigmas * s.limits.sigma,
            s.limits.centreAt(s.lastDay) + sigmas * s.limits.sigma};
}

} // namespace

// The order here is the order of the columns. The size must match the number of entries: one entry
// too few would still compile and leave a last field with null pointers, on which segmentField and
// segmentText would fail. The lambdas capture nothing, as they have to convert to plain function
// pointers.
const std::array<SegmentField, 29> kSegmentFields{{
    // The user's break the segment starts with, and why it was given.
    {"break", "Break", nullptr, "break", Kind::Date, 0,
     [](const DriftSegment& s) {
         // A segment that no given break starts has no date here, and its cell stays empty.
         return s.givenBreak ? number(s.givenBreak->day) : SegmentValue{};
     }},
    {"break_note", "Break note", nullptr, "break_note", Kind::Word, 0,
     [](const DriftSegment& s) { return word(s.givenBreak ? s.givenBreak->note.c_str() : ""); }},
    {"first_date", "First date", nullptr, "first_date", Kind::Date, 0,
     [](const DriftSegment& s) { return number(s.firstDay); }},
    {"last_date", "Last date", nullptr, "last_date", Kind::Date, 0,
     [](const DriftSegment& s) { return number(s.lastDay); }},
    {"count", "Rows", nullptr, "count", Kind::Count, 0,
     [](const DriftSegment& s) { return count(s.count()); }},
    {"mean", "Mean", nullptr, "mean", Kind::Number, 3,
     [](const DriftSegment& s) { return number(s.intensity.mean); }},
    {"standard_deviation", "SD", nullptr, "standard_deviation", Kind::Number, 3,
     [](const DriftSegment& s) { return number(s.intensity.standardDeviation); }},
    {"rsd_percent", "RSD %", nullptr, "rsd_percent", Kind::Number, 3,
     [](const DriftSegment& s) { return number(s.rsdPercent); }},
    {"moving_range_sigma", "Moving-range σ", nullptr, "moving_range_sigma", Kind::Number, 3,
     [](const DriftSegment& s) { return number(s.intensity.movingRangeSigma); }},
    {"centre_line", "Limits about", "limits", "centre_line", Kind::Word, 0,
     [](const DriftSegment& s) { return word(s.limits.followsTrend ? "trend" : "mean"); }},
    {"sigma", nullptr, "limits", "sigma", Kind::Number, 3,
     [](const DriftSegment& s) { return number(s.limits.sigma); }},
    {"centre", "Centre", "limits", "centre", Kind::Line, 3,
     [](const DriftSegment& s) { return line(s, 0); }},
    {"lower_control", nullptr, "limits", "lower_control", Kind::Line, 3,
     [](const DriftSegment& s) { return line(s, -kControlSigmas); }},
    {"lower_warning", nullptr, "limits", "lower_warning", Kind::Line, 3,
     [](const DriftSegment& s) { return line(s, -kWarningSigmas); }},
    {"upper_warning", nullptr, "limits", "upper_warning", Kind::Line, 3,
     [](const DriftSegment& s) { return line(s, kWarningSigmas); }},
    {"upper_control", nullptr, "limits", "upper_control", Kind::Line, 3,
     [](const DriftSegment& s) { return line(s, kControlSigmas); }},
    {"warning_half_width", "Warning ±", nullptr, nullptr, Kind::Number, 3,
     [](const DriftSegment& s) { return number(kWarningSigmas * s.limits.sigma); }},
    {"control_half_width", "Control ±", nullptr, nullptr, Kind::Number, 3,
     [](const DriftSegment& s) { return number(kControlSigmas * s.limits.sigma); }},
    {"slope_percent_per_month", "Slope %/month", nullptr, "slope_percent_per_month", Kind::Number,
     4, [](const DriftSegment& s) { return number(s.slopePercentPerMonth); }},
    {"slope_percent_per_month_error", "Slope error", nullptr, "slope_percent_per_month_error",
     Kind::Number, 4, [](const DriftSegment& s) { return number(s.slopePercentPerMonthError); }},
    {"offset_mean", "Offset mean", "offset", "mean", Kind::Number, 4,
     [](const DriftSegment& s) { return number(s.offset.mean); }},
    {"offset_standard_deviation", "Offset SD", "offset", "standard_deviation", Kind::Number, 4,
     [](const DriftSegment& s) { return number(s.offset.standardDeviation); }},
    {"offset_slope_per_month", "Offset/month", "offset", "slope_per_month", Kind::Number, 4,
     [](const DriftSegment& s) { return number(s.offsetSlopePerMonth); }},
    {"offset_slope_per_month_error", "Offset slope error", "offset", "slope_per_month_error",
     Kind::Number, 4, [](const DriftSegment& s) { return number(s.offsetSlopePerMonthError); }},
    {"warnings", "Beyond 2σ", nullptr, "warnings", Kind::Count, 0,
     [](const DriftSegment& s) { return count(s.warnings); }},
    {"out_of_control", "Beyond 3σ", nullptr, "out_of_control", Kind::Count, 0,
     [](const DriftSegment& s) { return count(s.outOfControl); }},
    {"run_rule_2", "Rule 2: 2 of 3 beyond 2σ", "run_rules", "two_of_three_beyond_2_sigma",
     Kind::Count, 0, [](const DriftSegment& s) { return count(s.twoOfThree); }},
    {"run_rule_3", "Rule 3: 4 of 5 beyond 1σ", "run_rules", "four_of_five_beyond_1_sigma",
     Kind::Count, 0, [](const DriftSegment& s) { return count(s.fourOfFive); }},
    {"run_rule_4", "Rule 4: 8 on one side", "run_rules", "eight_on_one_side", Kind::Count, 0,
     [](const DriftSegment& s) { return count(s.eightOnOneSide); }},
}};

// Searches by the text of the name, not by pointer. The reference is into the constant table, so
// it may be kept; an unknown name is a mistake in the calling code, hence the logic_error.
const SegmentField& segmentField(std::string_view name) {
    for (const SegmentField& field : kSegmentFields)
        if (name == field.name)
            return field;
    throw std::logic_error("no segment field " + std::string(name));
}

std::vector<SegmentColumn> segmentColumns() {
    std::vector<SegmentColumn> columns;
    for (const SegmentField& field : kSegmentFields) {
        // Sigma and the four warning and control lines have no heading: a reader gets the centre
        // and the two half widths instead. That leaves 24 of the 29 fields, and 25 columns, as the
        // centre takes two.
        if (field.heading == nullptr)
            continue;
        const SegmentColumn column{field.heading, field.name, &field, false};
        if (field.kind != Kind::Line) {
            columns.push_back(column);
            continue;
        }
        // Both columns share one field and differ in atLast, which tells segmentText the end to
        // write: "centre" becomes centre_first and centre_last.
        columns.push_back({column.heading + " at first", column.name + "_first", &field, false});
        columns.push_back({column.heading + " at last", column.name + "_last", &field, true});
    }
    return columns;
}

// The kind alone decides which member of the value is read, so a field's function must fill the
// member its kind names.
std::string segmentText(const SegmentColumn& column, const DriftSegment& segment) {
    const SegmentValue value = column.field->value(segment);
    switch (column.field->kind) {
    case Kind::Date:
        return value.number ? isoDate(*value.number) : std::string();
    case Kind::Count:
        return std::to_string(value.count);
    case Kind::Word:
        return value.word;
    case Kind::Line:
        // The number is read unchecked: a Line field must always set it, as line() does.
        return fixedText(column.atLast ? value.atLast : *value.number, column.field->decimals);
    case Kind::Number:
        break;
    }
    return value.number ? fixedText(*value.number, column.field->decimals) : std::string();
}

std::string driftStatisticsCsv(const DriftAnalysis& analysis,
                               const std::vector<LeadingColumn>& leading) {
    const std::vector<SegmentColumn> columns = segmentColumns();
    // The lead's names and values are put straight before the segment's columns with no comma
    // added here, so they have to bring their own.
    const CsvLead lead = csvLead(analysis, leading);
    std::string csv = lead.names + "segment";
    for (const SegmentColumn& column : columns)
        csv += "," + column.name;
    csv += "\n";
    // Without segments the text is the header line alone. Segments are numbered from 1.
    for (std::size_t k = 0; k < analysis.segments.size(); ++k) {
        csv += lead.values + std::to_string(k + 1);
        // A break note is free text and may hold a comma or a quote, so values pass through
        // csvField before they are joined.
        for (const SegmentColumn& column : columns)
            csv += "," + csvField(segmentText(column, analysis.segments[k]));
        csv += "\n";
    }
    return csv;
}

} // namespace varnex::drift
