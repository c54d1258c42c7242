#include "cli/DriftSummaryJson.h"

namespace varnex::cli {

namespace {

void writeDates(JsonWriter& json, const std::vector<double>& days) {
    json.beginArray();
    for (double day : days)
        json.text(drift::isoDate(day));
    json.endArray();
}

void member(JsonWriter& json, const char* name, double value) {
    json.key(name);
    json.number(value);
}

void member(JsonWriter& json, const char* name, const std::optional<double>& value) {
    json.key(name);
    json.optionalNumber(value);
}

// A limit line at the segment's first and last row: a trend-centred line slopes.
void writeLine(JsonWriter& json, const char* name, const drift::DriftSegment& s, double sigmas) {
    json.key(name);
    json.beginArray();
    json.number(s.limits.centreAt(s.firstDay) + sigmas * s.limits.sigma);
    json.number(s.limits.centreAt(s.lastDay) + sigmas * s.limits.sigma);
    json.endArray();
}

void writeLimits(JsonWriter& json, const drift::DriftSegment& s) {
    json.beginObject();
    json.key("centre_line");
    json.text(s.limits.followsTrend ? "trend" : "mean");
    member(json, "sigma", s.limits.sigma);
    writeLine(json, "centre", s, 0);
    writeLine(json, "lower_control", s, -drift::kControlSigmas);
    writeLine(json, "lower_warning", s, -drift::kWarningSigmas);
    writeLine(json, "upper_warning", s, drift::kWarningSigmas);
    writeLine(json, "upper_control", s, drift::kControlSigmas);
    json.endObject();
}

void writeSegment(JsonWriter& json, const drift::DriftSegment& s) {
    json.beginObject();
    json.key("first_date");
    json.text(drift::isoDate(s.firstDay));
    json.key("last_date");
    json.text(drift::isoDate(s.lastDay));
    json.key("count");
    json.number(static_cast<long long>(s.count()));
    member(json, "mean", s.intensity.mean);
    member(json, "standard_deviation", s.intensity.standardDeviation);
    member(json, "rsd_percent", s.rsdPercent);
    member(json, "moving_range_sigma", s.intensity.movingRangeSigma);
    json.key("limits");
    writeLimits(json, s);
    member(json, "slope_percent_per_month", s.slopePercentPerMonth);
    member(json, "slope_percent_per_month_error", s.slopePercentPerMonthError);
    json.key("offset");
    json.beginObject();
    member(json, "mean", s.offset.mean);
    member(json, "standard_deviation", s.offset.standardDeviation);
    member(json, "slope_per_month", s.offsetSlopePerMonth);
    member(json, "slope_per_month_error", s.offsetSlopePerMonthError);
    json.endObject();
    json.key("warnings");
    json.number(static_cast<long long>(s.warnings));
    json.key("out_of_control");
    json.number(static_cast<long long>(s.outOfControl));
    json.endObject();
}

} // namespace

void writeDriftSummary(JsonWriter& json, const drift::DriftAnalysis& a) {
    json.beginObject();
    json.key("rows");
    json.number(static_cast<long long>(a.rows.size()));
    json.key("zero_beam_rows");
    json.number(static_cast<long long>(a.zeroBeamRows));
    json.key("undated_rows");
    json.number(static_cast<long long>(a.undatedRows));
    json.key("given_breaks");
    writeDates(json, a.givenBreaks);
    json.key("suggested_breaks");
    writeDates(json, a.suggestedBreaks);
    json.key("segments");
    json.beginArray();
    for (const drift::DriftSegment& s : a.segments)
        writeSegment(json, s);
    json.endArray();
    json.endObject();
}

} // namespace varnex::cli
