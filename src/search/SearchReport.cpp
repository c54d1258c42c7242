/*
 * Turns the rows of a run database query into the fixed-column lines of the search report.
 * SearchReportNumbers checks and narrows a row's numbers, SearchReportValues joins them with the
 * row's own values, and SearchReportLine formats the result. The checks come first, so a row that
 * cannot be reported throws before any line is built. Heading and report lines share one column
 * table, which keeps them aligned.
 */
#include "search/SearchReport.h"

#include "config/files/FileLocations.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"
#include "platform/RuntimeFailure.h"
#include "search/StoredValue.h"

#include <array>
#include <string_view>

namespace varnex {

namespace {

// The pattern pads the heading and, in the first five columns, the values too.
struct Column {
    std::string_view heading;
    std::string_view pattern;
};

// The order must match that of the cells in SearchReportLine, which are paired with these entries
// by index alone.
constexpr std::array<Column, 10> kColumns{{
    {"DateTime", FmtTextLeft22},
    {"Sym-Xray", FmtTextRight6},
    {"Spec-Xtal", FmtTextRight6},
    {"KeV", FmtTextRight6},
    {"Std", FmtTextRight6},
    {"OnCount", FmtTextRight8},
    {"Beam", FmtTextRight8},
    {"OnCount/Beam", FmtTextRight8},
    {"OnPeak", FmtTextRight8},
    {"Offset", FmtTextRight8},
}};

// The separator goes between cells only, so ten cells give nine separators and none at the end.
std::string joinColumns(std::string_view separator, const std::array<std::string, 10>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += separator;
        line += cells[i];
    }
    return line;
}

} // namespace

std::string SearchHeadingLine(const FileLocations& files) {
    std::array<std::string, 10> cells;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        cells[i] = MiscFormatText(kColumns[i].heading, kColumns[i].pattern);
    return joinColumns(files.ColumnSeparator, cells);
}

// The arithmetic is done in double and each result is narrowed once, through storedSingle with a
// name for the column concerned.
SearchRowNumbers SearchReportNumbers(const std::string& file, const RunQueryRow& row,
                                     float countValue, float countRaw,
                                     std::optional<float> deadtime, float theoreticalPosition) {
    // Checked before OnPeak is dereferenced below; the file name goes into the message in escaped
    // form.
    if (!row.OnPeak)
        throw RuntimeFailure(escapedName(file) + ": a matching row has no OnPeak value");
    SearchRowNumbers n;
    n.onCount = countValue;
    n.onCountRaw = countRaw;
    n.deadtime = deadtime;
    // An empty beam current counts as 0. The quotient below needs a beam above zero, which is why
    // rows without one get no report line.
    const double beam = row.OnBeamCount.value_or(0.0);
    n.beam = storedSingle(beam, "Line.OnBeamCount");
    // Divides by the beam as stored, not by its narrowed copy: a count of 1000 with a beam of 20
    // gives 50.
    n.onCountPerBeam = storedSingle(static_cast<double>(countValue) / beam, "OnCount/Beam");
    n.onPeak = storedSingle(*row.OnPeak, "Element.OnPeak");
    // Positive when the measured peak lies above the theoretical position: 50.25 against 50 gives
    // 0.25.
    n.offset =
        storedSingle(*row.OnPeak - static_cast<double>(theoreticalPosition), "OnPeak - position");
    // Only checked here, so that a bad date is refused before SearchReportLine formats it. A row
    // without a date is accepted.
    if (row.DateTime)
        checkStoredDate(*row.DateTime, "Line.DateTime");
    return n;
}

// Leaves the file, the names, the date and the report line alone, so the numbers of an existing
// row can be replaced. A line already formatted has to be built again afterwards.
void SearchSetReportNumbers(SearchReportRow& row, const SearchRowNumbers& numbers) {
    row.onCount = numbers.onCount;
    row.onCountRaw = numbers.onCountRaw;
    row.deadtime = numbers.deadtime;
    row.beam = numbers.beam;
    row.onCountPerBeam = numbers.onCountPerBeam;
    row.onPeak = numbers.onPeak;
    row.offset = numbers.offset;
}

SearchReportRow SearchReportValues(const std::string& file, const RunQueryRow& row,
                                   const SearchRowNumbers& numbers) {
    SearchReportRow r;
    r.file = file;
    r.dateTime = row.DateTime;
    r.symbol = row.Symbol;
    r.xray = row.Xray;
    r.motor = row.Motor;
    r.crystal = row.Crystal;
    r.kilovolts = row.Kilovolts;
    r.standard = row.Numbers;
    SearchSetReportNumbers(r, numbers);
    return r;
}

std::string SearchReportLine(std::string_view columnSeparator, const SearchReportRow& r) {
    // A missing date becomes an empty cell, still padded to its width so the later columns keep
    // their place.
    const std::string date = r.dateTime ? storedDate(*r.dateTime, "Line.DateTime") : std::string();
    std::array<std::string, 10> cells{
        date,
        r.symbol + " " + r.xray,
        ShortestNumberText(r.motor) + " " + r.crystal,
        MiscFormatNumber(r.kilovolts, FmtFixed5Dec2),
        MiscFormatNumber(r.standard, FmtInt5),
        MiscAutoFormat(r.onCount),
        MiscAutoFormat(r.beam),
        MiscAutoFormat(r.onCountPerBeam),
        MiscAutoFormat(r.onPeak),
        MiscAutoFormat(r.offset),
    };
    // Columns 6 to 10 come out of MiscAutoFormat already eight characters wide.
    for (std::size_t i = 0; i < 5; ++i)
        cells[i] = MiscFormatText(cells[i], kColumns[i].pattern);
    return joinColumns(columnSeparator, cells);
}

} // namespace varnex
