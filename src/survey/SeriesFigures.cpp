/*
 * Condenses an analysed series into the figures of one table line, leaving a figure unset where
 * the analysis has no rows, segment or break to take it from. It reads the ends of the drift rows
 * as first and latest, so they must be in day order.
 */
#include "survey/SeriesFigures.h"

#include <algorithm>
#include <cmath>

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
    // A given break names the day its segment starts: one on or before the
    // series' first day, or after its last, cuts none of its rows.
    const auto cutsRows = [&f](double day) {
        // With a first day of 100.6 and a last day of 130.2, a break on day 101 counts, while 100
        // and 131 do not.
        return f.firstDay && f.lastDay && day > std::floor(*f.firstDay) && day <= *f.lastDay;
    };
    const auto given = std::find_if(drift.givenBreaks.rbegin(), drift.givenBreaks.rend(),
                                    [&](const drift::GivenBreak& b) { return cutsRows(b.day); });
    if (given != drift.givenBreaks.rend())
        f.lastBreak = given->day;
    // Without a given break value_or supplies the suggested day itself: given 120 and suggested
    // 110 yield 120, suggested 110 alone yields 110.
    if (!drift.suggestedBreaks.empty())
        f.lastBreak = std::max(f.lastBreak.value_or(drift.suggestedBreaks.back()),
                               drift.suggestedBreaks.back());
    if (!series.reason.empty())
        f.reasons = series.reason;
    else
        for (const std::string& reason : series.judgement.reasons)
            f.reasons += (f.reasons.empty() ? "" : "; ") + reason;
    return f;
}

} // namespace varnex::survey
