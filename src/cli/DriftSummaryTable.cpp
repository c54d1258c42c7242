#include "cli/DriftSummaryTable.h"

#include <cstdarg>
#include <cstdio>

namespace varnex::cli {

namespace {

// printf into a string.
[[gnu::format(printf, 2, 3)]] void append(std::string& text, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

// A value of the table, "-" where there is none.
std::string cell(const std::optional<double>& value, int width, int decimals) {
    char text[64];
    if (value)
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, *value);
    else
        std::snprintf(text, sizeof text, "%*s", width, "-");
    return text;
}

std::string dates(const std::vector<double>& days) {
    if (days.empty())
        return "none";
    std::string text;
    for (double day : days)
        text += (text.empty() ? "" : ", ") + drift::isoDate(day);
    return text;
}

} // namespace

std::string driftSummaryTable(const drift::DriftAnalysis& a) {
    std::string text;
    append(text, "Drift of OnCount/Beam and Offset: %zu rows in %zu segment%s", a.rows.size(),
           a.segments.size(), a.segments.size() == 1 ? "" : "s");
    if (a.zeroBeamRows > 0)
        append(text, "; %zu row%s with a zero beam left out", a.zeroBeamRows,
               a.zeroBeamRows == 1 ? "" : "s");
    if (a.undatedRows > 0)
        append(text, "; %zu row%s without a date left out", a.undatedRows,
               a.undatedRows == 1 ? "" : "s");
    text += "\nBreaks suggested: " + dates(a.suggestedBreaks) + "; given: " + dates(a.givenBreaks) +
            "\n";
    if (a.segments.empty())
        return text;

    text += "Seg  First       Last         Rows       Mean        SD  RSD %  MR sigma"
            "  Slope %/month     Offset  Offset/month    Warn   Out\n";
    for (std::size_t k = 0; k < a.segments.size(); ++k) {
        const drift::DriftSegment& s = a.segments[k];
        append(text, "%3zu  %s  %s  %5zu %10.3f %9s %6s %9s %7s ±%-6s %7.3f %7s ±%-6s %4zu %5zu\n",
               k + 1, drift::isoDate(s.firstDay).c_str(), drift::isoDate(s.lastDay).c_str(),
               s.count(), s.intensity.mean, cell(s.intensity.standardDeviation, 9, 3).c_str(),
               cell(s.rsdPercent, 6, 2).c_str(), cell(s.intensity.movingRangeSigma, 9, 3).c_str(),
               cell(s.slopePercentPerMonth, 7, 3).c_str(),
               cell(s.slopePercentPerMonthError, 0, 3).c_str(), s.offset.mean,
               cell(s.offsetSlopePerMonth, 7, 3).c_str(),
               cell(s.offsetSlopePerMonthError, 0, 3).c_str(), s.warnings, s.outOfControl);
    }
    text += "Seg  Limits about  Centre at first  at last   Warning ±  Control ±\n";
    for (std::size_t k = 0; k < a.segments.size(); ++k) {
        const drift::DriftSegment& s = a.segments[k];
        append(text, "%3zu  %-12s  %15.3f %8.3f %11.3f %10.3f\n", k + 1,
               s.limits.followsTrend ? "trend line" : "mean", s.limits.centreAt(s.firstDay),
               s.limits.centreAt(s.lastDay), drift::kWarningSigmas * s.limits.sigma,
               drift::kControlSigmas * s.limits.sigma);
    }
    return text;
}

} // namespace varnex::cli
