/*
 * Builds the CSV as one string, a header and then a line per analysed point. The header and the
 * loop list the columns separately, so a change of order has to be made in both.
 */
#include "drift/RowsCsv.h"

#include "drift/ReportRowColumns.h"
#include "drift/RowStatusText.h"

#include <algorithm>

namespace varnex::drift {

namespace {

const char* columnName(ReportColumn column) {
    // The result is used without a check for end(), so every ReportColumn must have its entry in
    // kReportColumns.
    return std::find_if(kReportColumns.begin(), kReportColumns.end(),
                        [column](const ReportColumnName& c) { return c.column == column; })
        ->name;
}

std::string rowText(const DriftRow& row, ReportColumn column) {
    // A row without a date gives an empty field, which keeps the later columns in place.
    return csvField(driftRowText(row, column).value_or(std::string()));
}

} // namespace

std::string driftRowsCsv(const DriftAnalysis& analysis, const std::vector<LeadingColumn>& leading) {
    const CsvLead lead = csvLead(analysis, leading);
    // Nothing is put between the lead and the first column, so a lead with columns must bring its
    // own closing comma.
    std::string csv = lead.names;
    for (const ReportColumn column :
         {ReportColumn::DateTime, ReportColumn::OnCountPerBeam, ReportColumn::Offset})
        csv += std::string(columnName(column)) + ",";
    csv += "segment,status,run_rules," + std::string(columnName(ReportColumn::File)) + "\n";
    for (std::size_t i = 0; i < analysis.rows.size(); ++i) {
        const DriftRow& row = analysis.rows[i];
        csv += lead.values + rowText(row, ReportColumn::DateTime) + "," +
               rowText(row, ReportColumn::OnCountPerBeam) + "," +
               rowText(row, ReportColumn::Offset) + "," +
               std::to_string(analysis.segmentOf[i] + 1) + "," +
               pointStatusText(analysis.status[i]) + "," + runRulesText(analysis.runRules[i]) +
               "," + rowText(row, ReportColumn::File) + "\n";
    }
    return csv;
}

} // namespace varnex::drift
