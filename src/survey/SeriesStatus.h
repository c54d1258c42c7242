#pragma once
// How worrying a series is, from the drift analysis of its rows, judged on
// its latest session (the rows of the day of its latest row, in the database
// that holds that row), the rules tried in this order:
//   too few  fewer rows than minimumRows in all; or in the last segment,
//            when no break was suggested recently (the rows needed are said);
//   out      a point of the latest session beyond its segment's 3 sigma
//            control limits (Western Electric rule 1);
//   warn     two of the series' last three points (of its last segment)
//            beyond 2 sigma on the same side (rule 2); or a break suggested
//            within recentBreakDays of the latest row; or the last segment's
//            slope beyond warnSlopePercentPerMonth and significant (beyond
//            kSignificantSlopeErrors standard errors), over at least
//            minimumTrendDays;
//   ok       none of these.
// A series the installation does not know is not judged: it is unknown.

#include "drift/DriftAnalysis.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::survey {

// Most worrying first, the order of the survey's table. Unknown: the
// installation does not know the series (see SurveySeries::reason), which
// no search of it can then find.
enum class SeriesStatus { Out, Warn, Unknown, TooFew, Ok };

// "out", "warn", "unknown", "too-few", "ok": the words of the outputs and of
// varnex-cli's --status.
const char* seriesStatusName(SeriesStatus status);
// The status a word names, if any.
std::optional<SeriesStatus> seriesStatusNamed(std::string_view name);

struct StatusRules {
    // |slope| of the last segment, % of its mean per month, beyond which it warns.
    double warnSlopePercentPerMonth = 1.0;
    // A suggested break within this many days of the series' latest row warns.
    double recentBreakDays = 30;
    // Rows the last segment needs to be judged (limits from fewer mean little).
    std::size_t minimumRows = 5;
    // Days the last segment must span for its slope to warn: over a shorter
    // time a slope is the scatter of a session or two, not a drift.
    double minimumTrendDays = 14;
};

struct SeriesJudgement {
    SeriesStatus status = SeriesStatus::Unknown;
    // Each rule that fired, in words ("2 of the last 3 points beyond 2 sigma,
    // above"), most serious first; for too few, how many rows were needed.
    std::vector<std::string> reasons;
    std::size_t latestSessionRows = 0; // the rows of the latest session
};

SeriesJudgement judgeSeries(const drift::DriftAnalysis& analysis, const StatusRules& rules);

} // namespace varnex::survey
