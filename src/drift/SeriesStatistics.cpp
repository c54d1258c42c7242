/*
 * Computes a series' mean and trend from one line fit, then its two measures of scatter, which
 * stay empty below two values.
 */
#include "drift/SeriesStatistics.h"

#include <cmath>

namespace varnex::drift {

SeriesStatistics describeSeries(std::span<const double> days, std::span<const double> values) {
    SeriesStatistics s;
    s.count = values.size();
    s.trend = fitLine(days, values);
    s.mean = s.trend.meanY;
    if (s.count < 2)
        return s;
    double squares = 0;
    double ranges = 0;
    for (std::size_t i = 0; i < s.count; ++i) {
        squares += (values[i] - s.mean) * (values[i] - s.mean);
        if (i > 0)
            ranges += std::fabs(values[i] - values[i - 1]);
    }
    const double n = static_cast<double>(s.count);
    s.standardDeviation = std::sqrt(squares / (n - 1));
    // There are n - 1 ranges: for 10, 12, 11 they sum to 3, giving 1.5 / 1.128 = 1.33.
    s.movingRangeSigma = ranges / (n - 1) / kMovingRangeD2;
    return s;
}

} // namespace varnex::drift
