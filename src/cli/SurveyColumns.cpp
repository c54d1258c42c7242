#include "cli/SurveyColumns.h"

#include "misc/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnex::cli {

namespace {

using survey::SurveySeries;

Cell text(std::string value) {
    return {Cell::Kind::Text, std::move(value)};
}
Cell nothing() {
    return {Cell::Kind::Null, {}};
}
Cell number(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return nothing();
    return {Cell::Kind::Number, ShortestNumberText(*value)};
}
Cell whole(long long value) {
    return {Cell::Kind::Number, std::to_string(value)};
}
Cell date(std::optional<double> day) {
    return day ? text(drift::isoDate(*day)) : nothing();
}

std::optional<double> firstDay(const SurveySeries& s) {
    return s.drift.rows.empty() ? std::nullopt : s.drift.rows.front().day;
}
std::optional<double> latestDay(const SurveySeries& s) {
    return s.drift.rows.empty() ? std::nullopt : s.drift.rows.back().day;
}

std::string reasons(const SurveySeries& s) {
    if (!s.reason.empty())
        return s.reason;
    std::string joined;
    for (const std::string& reason : s.judgement.reasons)
        joined += (joined.empty() ? "" : "; ") + reason;
    return joined;
}

} // namespace

const drift::DriftSegment* lastSegment(const SurveySeries& series) {
    return series.drift.segments.empty() ? nullptr : &series.drift.segments.back();
}

std::optional<double> lastBreak(const SurveySeries& series) {
    std::optional<double> latest;
    for (const auto* breaks : {&series.drift.givenBreaks, &series.drift.suggestedBreaks})
        if (!breaks->empty())
            latest = std::max(latest.value_or(breaks->back()), breaks->back());
    return latest;
}

const std::array<SeriesColumn, 18> kSeriesColumns{{
    {"element", [](const SurveySeries& s) { return text(s.key.element); }},
    {"xray", [](const SurveySeries& s) { return text(s.key.xray); }},
    {"spectrometer",
     [](const SurveySeries& s) {
         return text(s.spectrometer.empty() ? std::to_string(s.key.motor) : s.spectrometer);
     }},
    {"crystal", [](const SurveySeries& s) { return text(s.key.crystal); }},
    {"kev", [](const SurveySeries& s) { return number(double{s.key.kilovolts}); }},
    {"standard", [](const SurveySeries& s) { return whole(s.key.standard); }},
    {"rows", [](const SurveySeries& s) { return whole(static_cast<long long>(s.rows.size())); }},
    {"rows_found", [](const SurveySeries& s) { return whole(s.rowsFound); }},
    {"first", [](const SurveySeries& s) { return date(firstDay(s)); }},
    {"last", [](const SurveySeries& s) { return date(latestDay(s)); }},
    {"latest",
     [](const SurveySeries& s) {
         return s.drift.rows.empty() ? nothing() : number(s.drift.rows.back().intensity);
     }},
    {"mean",
     [](const SurveySeries& s) {
         const drift::DriftSegment* last = lastSegment(s);
         return last ? number(last->intensity.mean) : nothing();
     }},
    {"rsd_percent",
     [](const SurveySeries& s) {
         const drift::DriftSegment* last = lastSegment(s);
         return last ? number(last->rsdPercent) : nothing();
     }},
    {"slope_percent_per_month",
     [](const SurveySeries& s) {
         const drift::DriftSegment* last = lastSegment(s);
         return last ? number(last->slopePercentPerMonth) : nothing();
     }},
    {"slope_error",
     [](const SurveySeries& s) {
         const drift::DriftSegment* last = lastSegment(s);
         return last ? number(last->slopePercentPerMonthError) : nothing();
     }},
    {"last_break", [](const SurveySeries& s) { return date(lastBreak(s)); }},
    {"status", [](const SurveySeries& s) { return text(seriesStatusName(s.judgement.status)); }},
    {"reasons", [](const SurveySeries& s) { return text(reasons(s)); }},
}};

} // namespace varnex::cli
