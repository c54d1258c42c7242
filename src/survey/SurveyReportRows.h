#pragma once
// A series' report rows as a search for it gives them, made from what the
// survey keeps of them when an output asks: the Drift window, the JSON
// document's rows, the drift analysis.

#include "search/SearchObserver.h"
#include "survey/SurveyResult.h"

#include <cstddef>
#include <string>
#include <vector>

namespace varnex::survey {

// The values of a row of the series, read from the database at path; its
// report line left empty.
SearchReportRow reportValues(const SurveySeries& series, const SurveyRow& row,
                             const std::string& path);

// The series' row numbered index (from 0) with its report line.
SearchReportRow reportRow(const SurveyResult& result, const SurveySeries& series,
                          std::size_t index);

// Every row of the series, with its report line, in the report's order.
std::vector<SearchReportRow> reportRows(const SurveyResult& result, const SurveySeries& series);

} // namespace varnex::survey
