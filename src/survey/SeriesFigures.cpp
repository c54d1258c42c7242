#include "survey/SeriesFigures.h"

#include <algorithm>

namespace varnex::survey {

SeriesFigures seriesFigures(const SurveySeries& series) {
    SeriesFigures f;
    f.spectrometer =
        series.spectrometer.empty() ? std::to_string(series.key.motor) : series.spectrometer;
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
    const auto later = [&f](double day) { f.lastBreak = std::max(f.lastBreak.value_or(day), day); };
    if (!drift.givenBreaks.empty())
        later(drift.givenBreaks.back().day);
    if (!drift.suggestedBreaks.empty())
        later(drift.suggestedBreaks.back());
    if (!series.reason.empty())
        f.reasons = series.reason;
    else
        for (const std::string& reason : series.judgement.reasons)
            f.reasons += (f.reasons.empty() ? "" : "; ") + reason;
    return f;
}

} // namespace varnex::survey
