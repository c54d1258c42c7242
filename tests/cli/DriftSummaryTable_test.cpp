// The terminal table of the drift summary: where a segment has values
// missing (a single row has no spread, no moving range and no slope), where
// rows were left out as duplicates, and the run rules' counts.
#include "cli/DriftSummaryTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace varnex::cli {
namespace {

// One row gives a mean but nothing to spread or fit, so SD, RSD, MR sigma and both slopes print as
// dashes, while the limits print as 0.000.
TEST(DriftSummaryTable, ValuesASegmentHasNotAreDashesInTheirColumns) {
    drift::DriftRow row;
    row.day = 46069; // 2026-02-16
    row.intensity = 10;
    row.offset = 0.5;
    drift::DriftSettings settings;
    settings.suggestBreaks = false;
    // The whole text is compared, so a change of one blank in a column's width fails here.
    EXPECT_EQ(driftSummaryTable(drift::analyseDrift({row}, settings)),
              "Drift of OnCount/Beam and Offset: 1 rows in 1 segment\n"
              "Breaks suggested: none; given: none\n"
              "Seg  First       Last         Rows       Mean        SD  RSD %  MR sigma"
              "  Slope %/month     Offset  Offset/month    Warn   Out  R2  R3  R4\n"
              "  1  2026-02-16  2026-02-16      1     10.000         -      -         -"
              "       - ±-        0.500       - ±-         0     0   0   0   0\n"
              "Seg  Limits about  Centre at first  at last   Warning ±  Control ±\n"
              "  1  mean                   10.000   10.000       0.000      0.000\n"
              "Warn, Out: points beyond 2σ, 3σ; R2-R4: points flagged by run rule 2 (2 of 3 "
              "beyond 2σ), 3 (4 of 5 beyond 1σ), 4 (8 on one side of the centre line)\n");
}

// A measurement of standard 14 found in `file`.
drift::DriftRow measurement(double day, float count, std::string file) {
    drift::DriftRow row;
    row.day = day;
    row.intensity = count / 20.0;
    row.file = std::move(file);
    // The stored values do not include the file name, so a copy of a row under another file name
    // still holds the same measurement.
    row.stored =
        drift::StoredMeasurement{day, 14, "Si", "ka", 1, "TAP", 15, count, 20, 27740.5f, {}};
    return row;
}

TEST(DriftSummaryTable, DuplicatesAreCountedAndTheirFilesNamedAsTheTerminalShowsNames) {
    std::vector<drift::DriftRow> rows;
    // Day and count both change with each row (18000 to 18003), so these four are distinct
    // measurements.
    for (int day = 0; day < 4; ++day)
        rows.push_back(measurement(46069 + day, 18000.0f + static_cast<float>(day), "a.mdb"));
    rows.push_back(rows[0]);
    rows.back().file = "copy\n/a.mdb";
    rows.push_back(rows[1]);
    rows.back().file = "old/a.mdb";
    // A second duplicate from the same file: the count rises to 3, but the file is named once.
    rows.push_back(rows[2]);
    rows.back().file = "copy\n/a.mdb";
    const std::string table = driftSummaryTable(drift::analyseDrift(rows));
    // Cutting at "Breaks" leaves the statistics out of the comparison.
    EXPECT_EQ(table.substr(0, table.find("Breaks")),
              "Drift of OnCount/Beam and Offset: 4 rows in 1 segment; 3 duplicates left out\n"
              "Duplicates (measurements found before) in: copy\\n/a.mdb, old/a.mdb\n");
}

TEST(DriftSummaryTable, RunRuleCountsStandInTheirColumns) {
    std::vector<drift::DriftRow> rows;
    for (int day = 0; day < 12; ++day) {
        drift::DriftRow row;
        row.day = 46069 + day;
        // Eight days near 10.1, then four near 9.5, average about 9.905, so the first eight lie on
        // one side of the mean.
        row.intensity = day < 8 ? 10.1 + 0.01 * (day % 2) : 9.5 + 0.01 * (day % 2);
        rows.push_back(row);
    }
    drift::DriftSettings settings;
    // Without this the step after day 7 could be suggested as a break, and the test needs a single
    // segment.
    settings.suggestBreaks = false;
    const drift::DriftAnalysis a = drift::analyseDrift(rows, settings);
    ASSERT_EQ(a.segments.size(), 1u);
    const std::string table = driftSummaryTable(a);
    // The limits block has a line starting the same way; find takes the first, which is the
    // statistics row.
    const std::string line =
        table.substr(table.find("\n  1  "), table.find("\nSeg  Limits") - table.find("\n  1  "));
    char counts[32];
    // The expected counts come from the analysis itself, so this checks their placement and
    // widths, not the rules' arithmetic.
    std::snprintf(counts, sizeof counts, "%4zu %3zu %3zu %3zu", a.segments[0].outOfControl,
                  a.segments[0].twoOfThree, a.segments[0].fourOfFive, a.segments[0].eightOnOneSide);
    EXPECT_EQ(line.substr(line.size() - std::string(counts).size()), counts) << table;
    // If the rule counts were all zero, swapped columns would go unnoticed above.
    EXPECT_GT(a.segments[0].twoOfThree + a.segments[0].fourOfFive + a.segments[0].eightOnOneSide,
              0u)
        << table;
}

} // namespace
} // namespace varnex::cli
