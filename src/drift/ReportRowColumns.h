#pragma once
// The columns of a search's report row, named and ordered as the CSV header
// and the JSON members of varnex-cli name them. varnex-cli takes its columns
// from this list and the Drift window the ones a DriftRow holds, so a row
// reads the same everywhere. It lives here, the lowest layer both see.

#include "drift/DriftRow.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace varnex::drift {

enum class ReportColumn {
    File,
    DateTime,
    Symbol,
    Xray,
    Motor,
    Crystal,
    Kilovolts,
    Standard,
    OnCount,
    OnCountRaw,
    Deadtime,
    Beam,
    OnCountPerBeam,
    OnPeak,
    Offset,
};

struct ReportColumnName {
    ReportColumn column;
    const char* name;    // the CSV column and JSON member
    const char* caption; // for a reader
};

inline constexpr std::array<ReportColumnName, 15> kReportColumns{{
    {ReportColumn::File, "file", "File"},
    {ReportColumn::DateTime, "datetime", "DateTime"},
    {ReportColumn::Symbol, "symbol", "Symbol"},
    {ReportColumn::Xray, "xray", "X-Ray"},
    {ReportColumn::Motor, "motor", "Motor"},
    {ReportColumn::Crystal, "crystal", "Crystal"},
    {ReportColumn::Kilovolts, "kilovolts", "KeV"},
    {ReportColumn::Standard, "standard", "Standard"},
    {ReportColumn::OnCount, "oncount", "OnCount"},
    {ReportColumn::OnCountRaw, "oncount_raw", "OnCount raw"},
    {ReportColumn::Deadtime, "deadtime", "Deadtime"},
    {ReportColumn::Beam, "beam", "Beam"},
    {ReportColumn::OnCountPerBeam, "oncount_per_beam", "OnCount/Beam"},
    {ReportColumn::OnPeak, "onpeak", "OnPeak"},
    {ReportColumn::Offset, "offset", "Offset"},
}};

// A column of a DriftRow with its text for a reader.
struct DriftRowCell {
    const ReportColumnName* column;
    std::string text;
};

// The columns the row holds, in the list's order: the file, the date and
// time ("YYYY-MM-DD HH:MM:SS", when it has one), OnCount/Beam and the offset.
std::vector<DriftRowCell> driftRowCells(const DriftRow& row);
// The text of one of those columns; empty for a column the row does not hold.
std::optional<std::string> driftRowText(const DriftRow& row, ReportColumn column);

} // namespace varnex::drift
