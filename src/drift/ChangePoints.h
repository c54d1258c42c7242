#pragma once
// The change-point search: where a series of daily means is best cut into
// segments that are each a level plus a straight-line trend. A steady drift
// is one segment; a step (a detector replaced) starts a new one. Each extra
// segment must lower the residual sum of squares, in units of the noise
// variance, by more than a penalty, so that noise alone is not cut.

#include <cstddef>
#include <span>
#include <vector>

namespace varnex::drift {

struct ChangePointSettings {
    std::size_t minimumSegmentDays = 4; // measured days in a segment, at least 2
    // The penalty per extra segment is max(penaltyPerLogDay * ln(days), minimumPenalty).
    double penaltyPerLogDay = 4;
    double minimumPenalty = 20;
};

// The noise of the daily means: the median absolute deviation of their
// successive differences (robust against a few steps), scaled to a standard
// deviation; 0 for fewer than three days.
double dailyNoise(std::span<const double> means);

// The indices of the days that start a new segment (none: one segment).
// days ascend; means has the same length.
std::vector<std::size_t> findChangePoints(std::span<const double> days,
                                          std::span<const double> means,
                                          const ChangePointSettings& settings = {});

} // namespace varnex::drift
