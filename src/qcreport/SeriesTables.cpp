/*
 * Turns one drift analysis into the three text tables of a series' page. Each function reads the
 * analysis without changing it and returns a table whose cells are finished text, so whoever draws
 * it needs no numbers. Headings, alignments and cells are matched by position alone, so a column
 * added to one must be added to the others.
 */
#include "qcreport/SeriesTables.h"

#include "drift/DriftUnitText.h"
#include "drift/SegmentFields.h"

#include <algorithm>
#include <charconv>

namespace varnex::qcreport {

namespace {

// Keeps a finished row with its numeric day, so that breaks from two lists can be sorted by time.
struct Dated {
    double day;
    std::vector<std::string> cells;
};

// The file below directory, or as found.
std::string fileBelow(const std::string& file, const std::string& directory) {
    if (directory.empty())
        return file;
    // The closing slash makes whole directory names match: below "/data/run", "/data/run/a.mdb"
    // becomes "a.mdb", while "/data/run2/a.mdb" stays whole.
    const std::string stem = directory.back() == '/' ? directory : directory + "/";
    return file.rfind(stem, 0) == 0 ? file.substr(stem.size()) : file;
}

} // namespace

std::string significantText(double value, int digits) {
    char text[64];
    // The general format turns to an exponent for large values: 1234567 with 6 digits gives
    // "1.23457e+06".
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return error == std::errc() ? std::string(text, end) : std::string();
}

TextTable statisticsTable(const drift::DriftAnalysis& analysis) {
    TextTable table;
    table.headings.emplace_back("Statistic");
    table.alignRight.push_back(false);
    for (std::size_t k = 0; k < analysis.segments.size(); ++k) {
        table.headings.push_back("Segment " + std::to_string(k + 1));
        table.alignRight.push_back(true);
    }
    for (const drift::SegmentColumn& column : drift::segmentColumns()) {
        std::vector<std::string> row{drift::columnHeading(column, analysis.unit)};
        // Same order of segments as in the headings above, so each cell falls under its own
        // segment.
        for (const drift::DriftSegment& segment : analysis.segments)
            row.push_back(drift::segmentText(column, segment));
        table.rows.push_back(std::move(row));
    }
    return table;
}

TextTable breaksTable(const drift::DriftAnalysis& analysis) {
    std::vector<Dated> breaks;
    for (const drift::GivenBreak& given : analysis.givenBreaks)
        if (drift::amongRows(analysis, given.day))
            breaks.push_back({given.day, {drift::isoDate(given.day), "given", given.note}});
    for (const double day : analysis.suggestedBreaks)
        breaks.push_back({day, {drift::isoDate(day), "suggested", ""}});
    // Stable, so on the same day a given break stays ahead of a suggested one, as they were added.
    std::stable_sort(breaks.begin(), breaks.end(),
                     [](const Dated& a, const Dated& b) { return a.day < b.day; });
    TextTable table{{"Date", "Break", "Note"}, {false, false, false}, {}, std::nullopt};
    for (Dated& b : breaks)
        table.rows.push_back(std::move(b.cells));
    return table;
}

TextTable rowsBeyondTable(const drift::DriftAnalysis& analysis, const std::string& directory) {
    TextTable table{{"Measured", "OnCount/Beam", "Side", "Run database"},
                    {false, true, false, false},
                    {},
                    std::nullopt};
    // Rows, status and segmentOf are parallel: index i means the same point in all three.
    for (std::size_t i = 0; i < analysis.rows.size(); ++i) {
        if (analysis.status[i] != drift::PointStatus::OutOfControl)
            continue;
        const drift::DriftRow& row = analysis.rows[i];
        const drift::DriftSegment& segment = analysis.segments[analysis.segmentOf[i]];
        // A row without a date is compared with the centre at its segment's first day, and its
        // date cell stays empty.
        const double day = row.day.value_or(segment.firstDay);
        table.rows.push_back({row.day ? drift::isoDateTime(*row.day) : std::string(),
                              significantText(row.intensity, 6),
                              row.intensity > segment.limits.centreAt(day) ? "above" : "below",
                              fileBelow(row.file, directory)});
    }
    return table;
}

} // namespace varnex::qcreport
