#pragma once
// The survey as comma-separated values, one line per series in the order
// given, the names first: the fields of varnex-cli --survey --format csv, the
// same bytes (element, xray, spectrometer, crystal, kev, standard, rows,
// rows_found, first, last, latest, mean, rsd_percent,
// slope_percent_per_month, slope_error, last_break, status, reasons). Dates
// ISO, numbers in their shortest form, empty where a series has none.

#include "survey/SurveyResult.h"

#include <string>
#include <vector>

namespace varnex::survey {

std::string surveyCsv(const std::vector<const SurveySeries*>& series);

} // namespace varnex::survey
