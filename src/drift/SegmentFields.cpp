#include "drift/SegmentFields.h"

#include <charconv>

namespace varnex::drift {

namespace {

// With a point whatever the locale (a desktop program takes the user's).
std::string fixed(double value, int decimals) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string fixed(const std::optional<double>& value, int decimals) {
    return value ? fixed(*value, decimals) : std::string();
}

std::string limit(const DriftSegment& s, double day, double sigmas) {
    return fixed(s.limits.centreAt(day) + sigmas * s.limits.sigma, 3);
}

} // namespace

const std::array<SegmentField, 20> kSegmentFields{{
    {"First date", "first_date", [](const DriftSegment& s) { return isoDate(s.firstDay); }},
    {"Last date", "last_date", [](const DriftSegment& s) { return isoDate(s.lastDay); }},
    {"Rows", "count", [](const DriftSegment& s) { return std::to_string(s.count()); }},
    {"Mean", "mean", [](const DriftSegment& s) { return fixed(s.intensity.mean, 3); }},
    {"SD", "standard_deviation",
     [](const DriftSegment& s) { return fixed(s.intensity.standardDeviation, 3); }},
    {"RSD %", "rsd_percent", [](const DriftSegment& s) { return fixed(s.rsdPercent, 3); }},
    {"Moving-range σ", "moving_range_sigma",
     [](const DriftSegment& s) { return fixed(s.intensity.movingRangeSigma, 3); }},
    {"Limits about", "centre_line",
     [](const DriftSegment& s) { return std::string(s.limits.followsTrend ? "trend" : "mean"); }},
    {"Centre at first", "centre_first",
     [](const DriftSegment& s) { return limit(s, s.firstDay, 0); }},
    {"Centre at last", "centre_last", [](const DriftSegment& s) { return limit(s, s.lastDay, 0); }},
    {"Warning ±", "warning_half_width",
     [](const DriftSegment& s) { return fixed(kWarningSigmas * s.limits.sigma, 3); }},
    {"Control ±", "control_half_width",
     [](const DriftSegment& s) { return fixed(kControlSigmas * s.limits.sigma, 3); }},
    {"Slope %/month", "slope_percent_per_month",
     [](const DriftSegment& s) { return fixed(s.slopePercentPerMonth, 4); }},
    {"Slope error", "slope_percent_per_month_error",
     [](const DriftSegment& s) { return fixed(s.slopePercentPerMonthError, 4); }},
    {"Offset mean", "offset_mean", [](const DriftSegment& s) { return fixed(s.offset.mean, 4); }},
    {"Offset SD", "offset_standard_deviation",
     [](const DriftSegment& s) { return fixed(s.offset.standardDeviation, 4); }},
    {"Offset/month", "offset_slope_per_month",
     [](const DriftSegment& s) { return fixed(s.offsetSlopePerMonth, 4); }},
    {"Offset slope error", "offset_slope_per_month_error",
     [](const DriftSegment& s) { return fixed(s.offsetSlopePerMonthError, 4); }},
    {"Beyond 2σ", "warnings", [](const DriftSegment& s) { return std::to_string(s.warnings); }},
    {"Beyond 3σ", "out_of_control",
     [](const DriftSegment& s) { return std::to_string(s.outOfControl); }},
}};

std::string driftStatisticsCsv(const DriftAnalysis& analysis) {
    std::string csv = "segment";
    for (const SegmentField& field : kSegmentFields)
        csv += std::string(",") + field.name;
    csv += "\n";
    for (std::size_t k = 0; k < analysis.segments.size(); ++k) {
        csv += std::to_string(k + 1);
        for (const SegmentField& field : kSegmentFields)
            csv += "," + field.text(analysis.segments[k]);
        csv += "\n";
    }
    return csv;
}

} // namespace varnex::drift
