#include "cli/SurveyTable.h"

#include "cli/SurveyColumns.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"
#include "survey/SeriesFigures.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace varnex::cli {

namespace {

using survey::SurveySeries;

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string printed(const char* format, const std::optional<double>& value) {
    return value ? printed(format, *value) : "-";
}

std::string cellText(const SurveySeries& s, std::string_view name) {
    for (const SeriesColumn& column : kSeriesColumns)
        if (name == column.name) {
            const Cell cell = column.cell(s);
            return cell.kind == Cell::Kind::Null ? "-" : escapedControls(cell.value);
        }
    return {};
}

struct TableColumn {
    const char* heading;
    bool right; // numbers align right
    std::string (*text)(const SurveySeries&);
};

const std::array<TableColumn, 15> kTable{{
    {"Element", false, [](const SurveySeries& s) { return cellText(s, "element"); }},
    {"Line", false, [](const SurveySeries& s) { return cellText(s, "xray"); }},
    {"Spec", false, [](const SurveySeries& s) { return cellText(s, "spectrometer"); }},
    {"Crystal", false, [](const SurveySeries& s) { return cellText(s, "crystal"); }},
    {"kV", true, [](const SurveySeries& s) { return cellText(s, "kev"); }},
    {"Std", true, [](const SurveySeries& s) { return cellText(s, "standard"); }},
    {"Rows", true, [](const SurveySeries& s) { return cellText(s, "rows"); }},
    {"First", false, [](const SurveySeries& s) { return cellText(s, "first"); }},
    {"Last", false, [](const SurveySeries& s) { return cellText(s, "last"); }},
    {"Latest", true,
     [](const SurveySeries& s) { return printed("%.5g", survey::seriesFigures(s).latest); }},
    {"Mean", true,
     [](const SurveySeries& s) { return printed("%.5g", survey::seriesFigures(s).mean); }},
    {"RSD%", true,
     [](const SurveySeries& s) { return printed("%.2f", survey::seriesFigures(s).rsdPercent); }},
    {"Slope %/month", true,
     [](const SurveySeries& s) {
         const survey::SeriesFigures f = survey::seriesFigures(s);
         if (!f.slopePercentPerMonth)
             return std::string("-");
         return printed("%+.2f", f.slopePercentPerMonth) + " ± " + printed("%.2f", f.slopeError);
     }},
    {"Last break", false, [](const SurveySeries& s) { return cellText(s, "last_break"); }},
    {"Status", false, [](const SurveySeries& s) { return cellText(s, "status"); }},
}};

// Columns count characters, not bytes: "±" is two bytes of UTF-8.
std::size_t width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string surveyTable(const std::vector<const SurveySeries*>& series) {
    std::vector<std::array<std::string, kTable.size()>> lines(series.size() + 1);
    for (std::size_t c = 0; c < kTable.size(); ++c)
        lines[0][c] = kTable[c].heading;
    for (std::size_t r = 0; r < series.size(); ++r)
        for (std::size_t c = 0; c < kTable.size(); ++c)
            lines[r + 1][c] = kTable[c].text(*series[r]);
    std::array<std::size_t, kTable.size()> widths{};
    for (const auto& line : lines)
        for (std::size_t c = 0; c < kTable.size(); ++c)
            widths[c] = std::max(widths[c], width(line[c]));

    std::string table;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        std::string text;
        for (std::size_t c = 0; c < kTable.size(); ++c) {
            const std::string pad(widths[c] - width(lines[r][c]), ' ');
            if (c > 0)
                text += "  ";
            text += kTable[c].right ? pad + lines[r][c] : lines[r][c] + pad;
        }
        const std::string reasons = r == 0 ? "Why" : cellText(*series[r - 1], "reasons");
        text += "  " + reasons;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        table += text + "\n";
    }
    return table;
}

} // namespace varnex::cli
