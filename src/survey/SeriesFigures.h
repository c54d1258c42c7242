#pragma once
// The figures of a series one line of a table shows: the Survey window's
// and the survey CSV's. Dates are days as DriftRow::day counts them.

#include "survey/SurveyResult.h"

#include <cstddef>
#include <optional>
#include <string>

namespace varnex::survey {

struct SeriesFigures {
    // The spectrometer's label, or the motor number where the installation has none.
    std::string spectrometer;
    std::size_t rows = 0; // the report rows
    // Of the rows the drift analysis took (dated, with a beam reading).
    std::optional<double> firstDay;
    std::optional<double> lastDay;
    std::optional<double> latest; // OnCount/Beam of the latest row
    // Of the last segment.
    std::optional<double> mean;
    std::optional<double> rsdPercent;
    std::optional<double> slopePercentPerMonth;
    std::optional<double> slopeError;
    // The latest break, given or suggested: the day its segment starts.
    std::optional<double> lastBreak;
    // Why the series is not judged, or the rules that judged it, "; " between them.
    std::string reasons;
};

SeriesFigures seriesFigures(const SurveySeries& series);

} // namespace varnex::survey
