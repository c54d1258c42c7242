/*
 * Defines the fields of a survey series as a table of names and functions. Each function takes its
 * value from the series itself or from its figures, worked out beforehand by the caller, and wraps
 * it as a cell. Missing values become null cells, which each output shows in its own way.
 */
#include "cli/SurveyColumns.h"

#include "misc/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnex::cli {

namespace {

using survey::SeriesFigures;
using survey::SurveySeries;

Cell text(std::string value) {
    return {Cell::Kind::Text, std::move(value)};
}
Cell nothing() {
    return {Cell::Kind::Null, {}};
}
// An absent value and one that is not finite both become null, since JSON has no number text for
// infinity or NaN.
Cell number(std::optional<double> value) {
    if (!value || !std::isfinite(*value))
        return nothing();
    return {Cell::Kind::Number, ShortestNumberText(*value)};
}
// Integers skip the shortest-number formatting and are written with all their digits.
Cell whole(long long value) {
    return {Cell::Kind::Number, std::to_string(value)};
}
Cell date(std::optional<double> day) {
    return day ? text(drift::isoDate(*day)) : nothing();
}

} // namespace

// The names are also keys: the terminal table looks its columns up by them, and a name changed
// here alone leaves that column blank there. The size is written out, so it must grow with the
// list. A size larger than the list still compiles and leaves entries at the end with a null name
// and a null function.
const std::array<SeriesColumn, 18> kSeriesColumns{{
    {"element", [](const SurveySeries& s, const SeriesFigures&) { return text(s.key.element); }},
    {"xray", [](const SurveySeries& s, const SeriesFigures&) { return text(s.key.xray); }},
    {"spectrometer",
     [](const SurveySeries&, const SeriesFigures& f) { return text(f.spectrometer); }},
    {"crystal", [](const SurveySeries& s, const SeriesFigures&) { return text(s.key.crystal); }},
    {"kev",
     [](const SurveySeries& s, const SeriesFigures&) { return number(double{s.key.kilovolts}); }},
    {"standard", [](const SurveySeries& s, const SeriesFigures&) { return whole(s.key.standard); }},
    {"rows", [](const SurveySeries& s,
                const SeriesFigures&) { return whole(static_cast<long long>(s.rows.size())); }},
    {"rows_found", [](const SurveySeries& s, const SeriesFigures&) { return whole(s.rowsFound); }},
    {"first", [](const SurveySeries&, const SeriesFigures& f) { return date(f.firstDay); }},
    {"last", [](const SurveySeries&, const SeriesFigures& f) { return date(f.lastDay); }},
    {"latest", [](const SurveySeries&, const SeriesFigures& f) { return number(f.latest); }},
    {"mean", [](const SurveySeries&, const SeriesFigures& f) { return number(f.mean); }},
    {"rsd_percent",
     [](const SurveySeries&, const SeriesFigures& f) { return number(f.rsdPercent); }},
    {"slope_percent_per_month",
     [](const SurveySeries&, const SeriesFigures& f) { return number(f.slopePercentPerMonth); }},
    {"slope_error",
     [](const SurveySeries&, const SeriesFigures& f) { return number(f.slopeError); }},
    {"last_break", [](const SurveySeries&, const SeriesFigures& f) { return date(f.lastBreak); }},
    {"status", [](const SurveySeries& s,
                  const SeriesFigures&) { return text(seriesStatusName(s.judgement.status)); }},
    {"reasons", [](const SurveySeries&, const SeriesFigures& f) { return text(f.reasons); }},
}};

} // namespace varnex::cli
