#pragma once
// The statistics of one series in time order: mean, standard deviation, the
// individuals chart's sigma from the moving range, and the straight-line trend.

#include "drift/LineFit.h"

#include <cstddef>
#include <optional>
#include <span>

namespace varnex::drift {

// d2 of a moving range of two: the average range of two normal values in sigmas.
inline constexpr double kMovingRangeD2 = 1.128;

struct SeriesStatistics {
    std::size_t count = 0;
    double mean = 0;
    std::optional<double> standardDeviation; // n - 1 in the denominator; two values or more
    std::optional<double> movingRangeSigma;  // average |x[i] - x[i-1]| / d2; two values or more
    LineFit trend;                           // the value against the day
};

// days and values in time order, of the same length, at least one.
SeriesStatistics describeSeries(std::span<const double> days, std::span<const double> values);

} // namespace varnex::drift
