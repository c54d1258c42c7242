#pragma once
// The fields of one series in every survey output, in their order: the
// table on a terminal shows them formatted, CSV and JSON give them as
// values (the JSON members and CSV headers are the names).

#include "cli/RowColumns.h"
#include "survey/SeriesFigures.h"
#include "survey/SurveyResult.h"

#include <array>
#include <optional>

namespace varnex::cli {

struct SeriesColumn {
    const char* name;
    // figures are the series' own (survey::seriesFigures), worked out once for all columns.
    Cell (*cell)(const survey::SurveySeries&, const survey::SeriesFigures& figures);
};

// element, xray, spectrometer, crystal, kev, standard, rows (report rows),
// rows_found (the query's rows, zero-beam and unknown series' included), first, last,
// latest, mean, rsd_percent, slope_percent_per_month, slope_error,
// last_break, status, reasons.
extern const std::array<SeriesColumn, 18> kSeriesColumns;

} // namespace varnex::cli
