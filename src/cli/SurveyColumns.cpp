#include "cli/SurveyColumns.h"

#include "misc/Numbers.h"
#include "survey/SeriesFigures.h"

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

} // namespace

const std::array<SeriesColumn, 18> kSeriesColumns{{
    {"element", [](const SurveySeries& s) { return text(s.key.element); }},
    {"xray", [](const SurveySeries& s) { return text(s.key.xray); }},
    {"spectrometer",
     [](const SurveySeries& s) { return text(survey::seriesFigures(s).spectrometer); }},
    {"crystal", [](const SurveySeries& s) { return text(s.key.crystal); }},
    {"kev", [](const SurveySeries& s) { return number(double{s.key.kilovolts}); }},
    {"standard", [](const SurveySeries& s) { return whole(s.key.standard); }},
    {"rows", [](const SurveySeries& s) { return whole(static_cast<long long>(s.rows.size())); }},
    {"rows_found", [](const SurveySeries& s) { return whole(s.rowsFound); }},
    {"first", [](const SurveySeries& s) { return date(survey::seriesFigures(s).firstDay); }},
    {"last", [](const SurveySeries& s) { return date(survey::seriesFigures(s).lastDay); }},
    {"latest", [](const SurveySeries& s) { return number(survey::seriesFigures(s).latest); }},
    {"mean", [](const SurveySeries& s) { return number(survey::seriesFigures(s).mean); }},
    {"rsd_percent",
     [](const SurveySeries& s) { return number(survey::seriesFigures(s).rsdPercent); }},
    {"slope_percent_per_month",
     [](const SurveySeries& s) { return number(survey::seriesFigures(s).slopePercentPerMonth); }},
    {"slope_error",
     [](const SurveySeries& s) { return number(survey::seriesFigures(s).slopeError); }},
    {"last_break", [](const SurveySeries& s) { return date(survey::seriesFigures(s).lastBreak); }},
    {"status", [](const SurveySeries& s) { return text(seriesStatusName(s.judgement.status)); }},
    {"reasons", [](const SurveySeries& s) { return text(survey::seriesFigures(s).reasons); }},
}};

} // namespace varnex::cli
