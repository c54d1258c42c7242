#pragma once
// The limits of an individuals chart: a centre line with warning limits at
// 2 sigma and control limits at 3 sigma, sigma from the moving range. The
// centre is the segment's mean, or its trend line when the segment drifts
// significantly: a steady drift is what the chart is there to show, and
// limits about a flat mean would call most of a drifting segment out of
// control, hiding the points that really stand out from the drift.

#include "drift/SeriesStatistics.h"

namespace varnex::drift {

// A trend counts as significant at this many standard errors of its slope.
inline constexpr double kSignificantSlopeErrors = 3;
inline constexpr double kWarningSigmas = 2;
inline constexpr double kControlSigmas = 3;

enum class PointStatus { InControl, Warning, OutOfControl };

struct ControlLimits {
    bool followsTrend = false;
    double centreDay = 0;   // the day at which the centre line passes through centre
    double centre = 0;      // the mean of the segment
    double slopePerDay = 0; // of the centre line; 0 unless it follows the trend
    double sigma = 0;       // from the moving range; 0 for a single value

    double centreAt(double day) const { return centre + slopePerDay * (day - centreDay); }
    double lowerAt(double day, double sigmas) const { return centreAt(day) - sigmas * sigma; }
    double upperAt(double day, double sigmas) const { return centreAt(day) + sigmas * sigma; }
    PointStatus statusOf(double day, double value) const;
    // 1 when the value lies above the line `sigmas` above the centre, -1 when
    // below the one as far below, else 0 (0 sigmas: the side of the centre
    // line, 0 on it).
    int sideBeyond(double day, double value, double sigmas) const;
};

ControlLimits controlLimits(const SeriesStatistics& intensity);

} // namespace varnex::drift
