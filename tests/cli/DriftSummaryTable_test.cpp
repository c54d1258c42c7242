// The terminal table of the drift summary where a segment has values
// missing: a single row has no spread, no moving range and no slope.
#include "cli/DriftSummaryTable.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace varnex::cli
