#include "drift/ReportRowColumns.h"

#include "drift/DriftAnalysis.h"
#include "drift/FixedText.h"

#include <optional>

namespace varnex::drift {

namespace {

// The text of a column the row holds; empty for the others.
std::optional<std::string> cellText(const DriftRow& row, ReportColumn column) {
    switch (column) {
    case ReportColumn::File:
        return row.file;
    case ReportColumn::DateTime:
        if (!row.day)
            return std::nullopt;
        return isoDateTime(*row.day);
    case ReportColumn::OnCountPerBeam:
        return fixedText(row.intensity, 3);
    case ReportColumn::Offset:
        return fixedText(row.offset, 4);
    default:
        return std::nullopt;
    }
}

} // namespace

std::vector<DriftRowCell> driftRowCells(const DriftRow& row) {
    std::vector<DriftRowCell> cells;
    for (const ReportColumnName& column : kReportColumns)
        if (std::optional<std::string> text = cellText(row, column.column))
            cells.push_back({&column, std::move(*text)});
    return cells;
}

} // namespace varnex::drift
