#include "survey/SeriesFigures.h"

#include <algorithm>

namespace varnex::survey {

SeriesFigures seriesFigures(const SurveySeries& series) {
    SeriesFigures f;
    f.rows = series.rows.size();
    const drift::DriftAnalysis& drift = series.drift;
    if (!drift.rows.empty()) {
        f.firstDay = drift.rows.front().day;
        f.lastDay = drift.rows.back().day;
        f.latest = drift.rows.back().intensity;
    }
    if (!drift.segments.empty()) {
        const drift::DriftSegment& last = drift.segments.back();
        f.mean = last.intensity.mean;
        f.rsdPercent = last.rsdPercent;
        f.slopePercentPerMonth = last.slopePercentPerMonth;
        f.slopeError = last.slopePercentPerMonthError;
    }
    for (const auto* breaks : {&drift.givenBreaks, &drift.suggestedBreaks})
        if (!breaks->empty())
            f.lastBreak = std::max(f.lastBreak.value_or(breaks->back()), breaks->back());
    return f;
}

} // namespace varnex::survey
