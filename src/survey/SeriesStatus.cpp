/*
 * Judges a series from its drift analysis and words the reasons. Row counts are checked first,
 * then recent suggested breaks, then the latest session's points, the last three points and the
 * slope of the last segment. A point out of control outranks every warning, and a warning outranks
 * Ok. The helpers walk back from the last row, so the rows must be in day order, each with a day.
 */
#include "survey/SeriesStatus.h"

#include "drift/ControlLimits.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace varnex::survey {

namespace {

std::string words(const auto&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
}

std::string twoDecimals(double value) {
    std::ostringstream text;
    // Fixed notation makes the precision count digits after the point, so 0.5 becomes 0.50;
    // otherwise it would count significant digits.
    text.setf(std::ios::fixed);
    text.precision(2);
    text << value;
    return text.str();
}

// The rows of the latest session: the day of the latest row, in its database.
std::vector<std::size_t> latestSession(const drift::DriftAnalysis& analysis) {
    std::vector<std::size_t> rows;
    const drift::DriftRow& latest = analysis.rows.back();
    const double day = std::floor(*latest.day);
    // The counter stays one above the index because an unsigned one cannot go below zero. Another
    // day ends the walk, another database is only passed over: files A, B, A on one day give the
    // first and third rows.
    for (std::size_t i = analysis.rows.size(); i > 0; --i) {
        const drift::DriftRow& row = analysis.rows[i - 1];
        if (std::floor(*row.day) != day)
            break;
        if (row.file == latest.file)
            rows.push_back(i - 1);
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Rule 2 on the series' last three points of its last segment: the side (1
// above, -1 below) on which two of them lie beyond 2 sigma, or 0.
int twoOfLastThree(const drift::DriftAnalysis& analysis, const drift::DriftSegment& segment) {
    // Taking at most count() off the end keeps the unsigned subtraction from wrapping: with end
    // 10, a count of 7 starts at row 7 and a count of 2 at row 8.
    const std::size_t first =
        std::max(segment.begin, segment.end - std::min<std::size_t>(3, segment.count()));
    int above = 0, below = 0;
    for (std::size_t i = first; i < segment.end; ++i) {
        const int side = segment.limits.sideBeyond(
            *analysis.rows[i].day, analysis.rows[i].intensity, drift::kWarningSigmas);
        above += side > 0;
        below += side < 0;
    }
    // Of at most three points only one side can hold two, so the order of the tests does not
    // matter; one above and one below give 0.
    return above >= 2 ? 1 : below >= 2 ? -1 : 0;
}

} // namespace

SeriesJudgement judgeSeries(const drift::DriftAnalysis& analysis, const StatusRules& rules) {
    SeriesJudgement j;
    // At least one row is required even if the rules say 0, since latestSession and the back()
    // calls below need one.
    const std::size_t needed = std::max<std::size_t>(rules.minimumRows, 1);
    if (analysis.rows.size() < needed) {
        j.status = SeriesStatus::TooFew;
        j.reasons.push_back(words(analysis.rows.size(), " rows, ", needed, " needed"));
        return j;
    }
    const std::vector<std::size_t> session = latestSession(analysis);
    j.latestSessionRows = session.size();
    const double lastDay = *analysis.rows.back().day;
    // Relies on the analysis holding at least one segment whenever it has rows.
    const drift::DriftSegment& segment = analysis.segments.back();

    std::vector<std::string> warnings;
    // With the latest row on day 130.5 and a limit of 30 days, a break on day 100.5 still warns
    // and one on day 100 does not.
    for (const double day : analysis.suggestedBreaks)
        if (lastDay - day <= rules.recentBreakDays)
            warnings.push_back(words("a break suggested on ", drift::isoDate(day), ", within ",
                                     rules.recentBreakDays, " days of the latest row"));

    if (segment.count() < needed) {
        // Too short a segment to judge its points by; a fresh break still warns.
        if (!warnings.empty()) {
            j.status = SeriesStatus::Warn;
            j.reasons = std::move(warnings);
        } else {
            j.status = SeriesStatus::TooFew;
        }
        // Added in both cases, so after a fresh break the short segment is named behind the
        // warnings.
        j.reasons.push_back(
            words("the last segment holds ", segment.count(), " rows, ", needed, " needed"));
        return j;
    }

    std::size_t beyondControl = 0;
    // Each match adds 1; status is read by row index and so must run parallel to rows.
    for (const std::size_t i : session)
        beyondControl += analysis.status[i] == drift::PointStatus::OutOfControl;
    if (beyondControl > 0)
        j.reasons.push_back(words(beyondControl, " of the latest session's ", session.size(),
                                  " points beyond 3 sigma (rule 1)"));

    // Inserted at the front, so that rule 2 is named before the suggested breaks.
    if (const int side = twoOfLastThree(analysis, segment))
        warnings.insert(warnings.begin(), words("2 of the last 3 points beyond 2 sigma, ",
                                                side > 0 ? "above" : "below", " (rule 2)"));
    if (segment.slopePercentPerMonth && segment.slopePercentPerMonthError &&
        segment.lastDay - segment.firstDay >= rules.minimumTrendDays) {
        const double slope = *segment.slopePercentPerMonth;
        const double error = *segment.slopePercentPerMonthError;
        // The slope must exceed the limit in either direction and also be large against its own
        // error, so a steep but uncertain slope does not warn.
        if (std::fabs(slope) > rules.warnSlopePercentPerMonth &&
            std::fabs(slope) > drift::kSignificantSlopeErrors * error)
            warnings.push_back(words("a slope of ", twoDecimals(slope), " ± ", twoDecimals(error),
                                     " %/month, beyond ", rules.warnSlopePercentPerMonth,
                                     " %/month"));
    }

    j.status = beyondControl > 0   ? SeriesStatus::Out
               : !warnings.empty() ? SeriesStatus::Warn
                                   : SeriesStatus::Ok;
    // The warnings are kept when the status is Out as well, behind the rule 1 reason; a series
    // that is Ok has no reasons.
    j.reasons.insert(j.reasons.end(), warnings.begin(), warnings.end());
    return j;
}

} // namespace varnex::survey
