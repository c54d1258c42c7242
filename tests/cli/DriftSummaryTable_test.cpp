// The terminal table of the drift summary: where a segment has values
// missing (a single row has no spread, no moving range and no slope), where
// rows were left out as duplicates.
#include "cli/DriftSummaryTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::cli {
namespace {

TEST(DriftSummaryTable, ValuesASegmentHasNotAreDashesInTheirColumns) {
    drift::DriftRow row;
    row.day = 46069; // 2026-02-16
    row.intensity = 10;
    row.offset = 0.5;
    drift::DriftSettings settings;
    settings.suggestBreaks = false;
    EXPECT_EQ(driftSummaryTable(drift::analyseDrift({row}, settings)),
              "Drift of OnCount/Beam and Offset: 1 rows in 1 segment\n"
              "Breaks suggested: none; given: none\n"
              "Seg  First       Last         Rows       Mean        SD  RSD %  MR sigma"
              "  Slope %/month     Offset  Offset/month    Warn   Out\n"
              "  1  2026-02-16  2026-02-16      1     10.000         -      -         -"
              "       - ±-        0.500       - ±-         0     0\n"
              "Seg  Limits about  Centre at first  at last   Warning ±  Control ±\n"
              "  1  mean                   10.000   10.000       0.000      0.000\n");
}

// A measurement of standard 14 found in `file`.
drift::DriftRow measurement(double day, float count, std::string file) {
    drift::DriftRow row;
    row.day = day;
    row.intensity = count / 20.0;
    row.file = std::move(file);
    row.stored =
        drift::StoredMeasurement{day, 14, "Si", "ka", 1, "TAP", 15, count, 20, 27740.5f, {}};
    return row;
}

TEST(DriftSummaryTable, DuplicatesAreCountedAndTheirFilesNamedAsTheTerminalShowsNames) {
    std::vector<drift::DriftRow> rows;
    for (int day = 0; day < 4; ++day)
        rows.push_back(measurement(46069 + day, 18000.0f + static_cast<float>(day), "a.mdb"));
    rows.push_back(rows[0]);
    rows.back().file = "copy\n/a.mdb";
    rows.push_back(rows[1]);
    rows.back().file = "old/a.mdb";
    rows.push_back(rows[2]);
    rows.back().file = "copy\n/a.mdb";
    const std::string table = driftSummaryTable(drift::analyseDrift(rows));
    EXPECT_EQ(table.substr(0, table.find("Breaks")),
              "Drift of OnCount/Beam and Offset: 4 rows in 1 segment; 3 duplicates left out\n"
              "Duplicates (measurements found before) in: copy\\n/a.mdb, old/a.mdb\n");
}

} // namespace
} // namespace varnex::cli
