/*
 * Turns a segment's statistics into a centre line with a sigma, and judges single values against
 * it through sideBeyond.
 */
#include "drift/ControlLimits.h"

#include <cmath>

namespace varnex::drift {

PointStatus ControlLimits::statusOf(double day, double value) const {
    // The wider limit is tested first, since a value beyond 3 sigma is also beyond 2.
    if (sideBeyond(day, value, kControlSigmas) != 0)
        return PointStatus::OutOfControl;
    if (sideBeyond(day, value, kWarningSigmas) != 0)
        return PointStatus::Warning;
    return PointStatus::InControl;
}

int ControlLimits::sideBeyond(double day, double value, double sigmas) const {
    const double difference = value - centreAt(day);
    // A tolerance keeps a value on a limit from counting by rounding.
    const double tolerance = 1e-12 * (std::fabs(centre) + sigma);
    // With sigma 0 only the tolerance is left, so a value visibly off the centre counts as beyond
    // at every multiple.
    if (std::fabs(difference) <= sigmas * sigma + tolerance)
        return 0;
    return difference > 0 ? 1 : -1;
}

ControlLimits controlLimits(const SeriesStatistics& intensity) {
    ControlLimits limits;
    limits.centre = intensity.mean;
    // The fitted line passes through the mean day and mean value.
    limits.centreDay = intensity.trend.meanX;
    limits.sigma = intensity.movingRangeSigma.value_or(0);
    const std::optional<double>& error = intensity.trend.slopeError;
    if (error && std::fabs(intensity.trend.slope) > kSignificantSlopeErrors * *error) {
        limits.followsTrend = true;
        limits.slopePerDay = intensity.trend.slope;
    }
    return limits;
}

} // namespace varnex::drift
