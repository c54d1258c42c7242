/*
 * Rebuilds a search's report row from the compact form the survey keeps. Text shared by many rows
 * comes from the series' label, the path from the result's file list, and the numbers from the row
 * itself.
 */
#include "survey/SurveyReportRows.h"

#include "search/SearchReport.h"

namespace varnex::survey {

SearchReportRow reportValues(const SurveySeries& series, const SurveyRow& row,
                             const std::string& path) {
    // Neither this index nor those in reportRow are checked, so a row must be used with the series
    // and result it belongs to.
    const SeriesLabel& label = series.labels[row.label];
    SearchReportRow r;
    r.file = path;
    r.dateTime = row.dateTime;
    r.symbol = label.symbol;
    r.xray = label.xray;
    r.motor = label.motor;
    r.crystal = label.crystal;
    r.kilovolts = label.kilovolts;
    r.standard = label.standard;
    SearchSetReportNumbers(r, row.numbers);
    return r;
}

SearchReportRow reportRow(const SurveyResult& result, const SurveySeries& series,
                          std::size_t index) {
    const SurveyRow& row = series.rows[index];
    SearchReportRow r = reportValues(series, row, result.files[row.file].path);
    // The line is made last, as it is formatted from the filled row.
    r.reportLine = SearchReportLine(result.columnSeparator, r);
    return r;
}

std::vector<SearchReportRow> reportRows(const SurveyResult& result, const SurveySeries& series) {
    std::vector<SearchReportRow> rows;
    rows.reserve(series.rows.size());
    for (std::size_t i = 0; i < series.rows.size(); ++i)
        rows.push_back(reportRow(result, series, i));
    return rows;
}

} // namespace varnex::survey
