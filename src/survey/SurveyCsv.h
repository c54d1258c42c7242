#pragma once
// The survey as comma-separated values, one line per series in the order
// given, the names first: element, xray, spectrometer (the motor number, as
// the statistics CSV has it), crystal, kv, standard, rows, first, last,
// latest, mean, rsd_percent, slope_percent_per_month, slope_error,
// last_break, status, reasons ("; " between them). Dates ISO, numbers with
// a point, empty where a series has none.

#include "survey/SurveyResult.h"

#include <string>
#include <vector>

namespace varnex::survey {

std::string surveyCsv(const std::vector<const SurveySeries*>& series);

} // namespace varnex::survey
