#pragma once
// The survey for programs: a CSV of one record per series (the fields of
// kSeriesColumns), or a JSON document that holds each series' fields with
// its report rows, then what the survey could not read.

#include "survey/SurveyRun.h"

#include <ostream>
#include <vector>

namespace varnex::cli {

void writeSurveyCsv(std::ostream& out, const std::vector<const survey::SurveySeries*>& series);

void writeSurveyJson(std::ostream& out, const survey::SurveyResult& result,
                     const std::vector<const survey::SurveySeries*>& series,
                     const survey::SurveySettings& settings);

} // namespace varnex::cli
