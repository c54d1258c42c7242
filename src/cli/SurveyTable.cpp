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

using survey::SeriesFigures;
using survey::SurveySeries;

// Formats one number; the format must take exactly one double. A result longer than 63 characters
// is cut, not overrun.
std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A missing value shows as a dash, as null cells do in cellText.
std::string printed(const char* format, const std::optional<double>& value) {
    return value ? printed(format, *value) : "-";
}

// Finds the column by its name in kSeriesColumns; a name not found there gives an empty text, not
// an error. Control characters are escaped, so text that came from a database cannot break the
// line or act on the terminal.
std::string cellText(const SurveySeries& s, const SeriesFigures& f, std::string_view name) {
    for (const SeriesColumn& column : kSeriesColumns)
        if (name == column.name) {
            const Cell cell = column.cell(s, f);
            return cell.kind == Cell::Kind::Null ? "-" : escapedControls(cell.value);
        }
    return {};
}

// The text function has to be free of captures, as it is held as a plain function pointer.
struct TableColumn {
    const char* heading;
    bool right; // numbers align right
    std::string (*text)(const SurveySeries&, const SeriesFigures&);
};

// The reasons are left out of this list because their length varies freely; surveyTable appends
// them after the last aligned column.
const std::array<TableColumn, 15> kTable{{
    {"Element", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "element"); }},
    {"Line", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "xray"); }},
    {"Spec", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "spectrometer"); }},
    {"Crystal", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "crystal"); }},
    {"kV", true,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "kev"); }},
    {"Std", true,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "standard"); }},
    {"Rows", true,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "rows"); }},
    {"First", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "first"); }},
    {"Last", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "last"); }},
    {"Latest", true,
     [](const SurveySeries&, const SeriesFigures& f) { return printed("%.5g", f.latest); }},
    {"Mean", true,
     [](const SurveySeries&, const SeriesFigures& f) { return printed("%.5g", f.mean); }},
    {"RSD%", true,
     [](const SurveySeries&, const SeriesFigures& f) { return printed("%.2f", f.rsdPercent); }},
    {"Slope %/month", true,
     [](const SurveySeries&, const SeriesFigures& f) {
         // Without a slope the cell is a single dash instead of a dash on each side of the sign.
         if (!f.slopePercentPerMonth)
             return std::string("-");
         // The plus flag writes the sign of a rise too: 1.234 shows as +1.23 and -0.5 as -0.50.
         return printed("%+.2f", f.slopePercentPerMonth) + " ± " + printed("%.2f", f.slopeError);
     }},
    {"Last break", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "last_break"); }},
    {"Status", false,
     [](const SurveySeries& s, const SeriesFigures& f) { return cellText(s, f, "status"); }},
}};

// Columns count characters, not bytes: "±" is two bytes of UTF-8.
std::size_t width(const std::string& text) {
    // Counts the bytes that do not continue a character. "±" is C2 B1: B1 masked with C0 gives 80
    // and is skipped, so the sign counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string surveyTable(const std::vector<const SurveySeries*>& series) {
    // One line more than there are series, for the headings; series r therefore stands in line r +
    // 1.
    std::vector<std::array<std::string, kTable.size()>> lines(series.size() + 1);
    for (std::size_t c = 0; c < kTable.size(); ++c)
        lines[0][c] = kTable[c].heading;
    // Kept beside the series under the same index, as the cells and later the reasons both need
    // them.
    std::vector<SeriesFigures> figures;
    figures.reserve(series.size());
    for (const SurveySeries* s : series)
        figures.push_back(survey::seriesFigures(*s));
    for (std::size_t r = 0; r < series.size(); ++r)
        for (std::size_t c = 0; c < kTable.size(); ++c)
            lines[r + 1][c] = kTable[c].text(*series[r], figures[r]);
    std::array<std::size_t, kTable.size()> widths{};
    for (const auto& line : lines)
        for (std::size_t c = 0; c < kTable.size(); ++c)
            widths[c] = std::max(widths[c], width(line[c]));

    std::string table;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        std::string text;
        for (std::size_t c = 0; c < kTable.size(); ++c) {
            // The width is the maximum over these same lines, headings included, so the
            // subtraction cannot go below zero. With width 7, "Fe" gets five spaces.
            const std::string pad(widths[c] - width(lines[r][c]), ' ');
            if (c > 0)
                text += "  ";
            text += kTable[c].right ? pad + lines[r][c] : lines[r][c] + pad;
        }
        const std::string reasons =
            r == 0 ? "Why" : cellText(*series[r - 1], figures[r - 1], "reasons");
        text += "  " + reasons;
        // An empty reason would otherwise leave the separator and the last column's padding at the
        // end of the line.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        table += text + "\n";
    }
    return table;
}

} // namespace varnex::cli
