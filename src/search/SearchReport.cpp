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

struct Column {
    std::string_view heading;
    std::string_view pattern;
};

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

std::string joinColumns(const FileLocations& files, const std::array<std::string, 10>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += files.ColumnSeparator;
        line += cells[i];
    }
    return line;
}

} // namespace

std::string SearchHeadingLine(const FileLocations& files) {
    std::array<std::string, 10> cells;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        cells[i] = MiscFormatText(kColumns[i].heading, kColumns[i].pattern);
    return joinColumns(files, cells);
}

SearchReportRow SearchBuildReportRow(const FileLocations& files, const std::string& file,
                                     const RunQueryRow& row, float countValue, float countRaw,
                                     std::optional<float> deadtime, float theoreticalPosition) {
    if (!row.OnPeak)
        throw RuntimeFailure(escapedName(file) + ": a matching row has no OnPeak value");
    SearchReportRow r;
    r.file = file;
    r.dateTime = row.DateTime;
    r.symbol = row.Symbol;
    r.xray = row.Xray;
    r.motor = row.Motor;
    r.crystal = row.Crystal;
    r.kilovolts = row.Kilovolts;
    r.standard = row.Numbers;
    r.onCount = countValue;
    r.onCountRaw = countRaw;
    r.deadtime = deadtime;
    const double beam = row.OnBeamCount.value_or(0.0);
    r.beam = storedSingle(beam, "Line.OnBeamCount");
    r.onCountPerBeam = storedSingle(static_cast<double>(countValue) / beam, "OnCount/Beam");
    r.onPeak = storedSingle(*row.OnPeak, "Element.OnPeak");
    r.offset =
        storedSingle(*row.OnPeak - static_cast<double>(theoreticalPosition), "OnPeak - position");

    const std::string date =
        row.DateTime ? storedDate(*row.DateTime, "Line.DateTime") : std::string();
    std::array<std::string, 10> cells{
        date,
        row.Symbol + " " + row.Xray,
        ShortestNumberText(row.Motor) + " " + row.Crystal,
        MiscFormatNumber(row.Kilovolts, FmtFixed5Dec2),
        MiscFormatNumber(row.Numbers, FmtInt5),
        MiscAutoFormat(r.onCount),
        MiscAutoFormat(r.beam),
        MiscAutoFormat(r.onCountPerBeam),
        MiscAutoFormat(r.onPeak),
        MiscAutoFormat(r.offset),
    };
    // Columns 6 to 10 come out of MiscAutoFormat already eight characters wide.
    for (std::size_t i = 0; i < 5; ++i)
        cells[i] = MiscFormatText(cells[i], kColumns[i].pattern);
    r.reportLine = joinColumns(files, cells);
    return r;
}

} // namespace varnex
