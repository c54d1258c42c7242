/*
 * Turns a drift row into text column by column, with driftRowText deciding which columns exist for
 * it.
 */
#include "drift/ReportRowColumns.h"

#include "drift/DriftAnalysis.h"
#include "drift/FixedText.h"

namespace varnex::drift {

std::optional<std::string> driftRowText(const DriftRow& row, ReportColumn column) {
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
    // Empty, not an empty string: driftRowCells drops the column on that.
    default:
        return std::nullopt;
    }
}

std::vector<DriftRowCell> driftRowCells(const DriftRow& row) {
    std::vector<DriftRowCell> cells;
    for (const ReportColumnName& column : kReportColumns)
        if (std::optional<std::string> text = driftRowText(row, column.column))
            cells.push_back({&column, std::move(*text)});
    return cells;
}

} // namespace varnex::drift
