#pragma once
// The survey as a table for a person: one line per series, most worrying
// first, columns aligned, the reasons for the status at the end of the line.

#include "survey/SurveyResult.h"

#include <string>
#include <vector>

namespace varnex::cli {

std::string surveyTable(const std::vector<const survey::SurveySeries*>& series);

} // namespace varnex::cli
