// A drift row's columns: those of the report row it holds, in the order and
// with the names of the search's CSV.
#include "drift/ReportRowColumns.h"

#include <gtest/gtest.h>

namespace varnex::drift {
namespace {

std::vector<std::string> names(const std::vector<DriftRowCell>& cells) {
    std::vector<std::string> result;
    for (const DriftRowCell& cell : cells)
        result.push_back(cell.column->name);
    return result;
}

TEST(ReportRowColumns, ADriftRowShowsItsColumnsInTheCsvOrder) {
    DriftRow row;
    row.day = 45663.75; // 2025-01-06 18:00
    row.intensity = 917.35349;
    row.offset = 9.39453125;
    row.file = "/runs/2025-01-06_run.mdb";
    const std::vector<DriftRowCell> cells = driftRowCells(row);
    EXPECT_EQ(names(cells),
              (std::vector<std::string>{"file", "datetime", "oncount_per_beam", "offset"}));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].text, "/runs/2025-01-06_run.mdb");
    EXPECT_EQ(cells[1].text, "2025-01-06 18:00:00");
    EXPECT_EQ(cells[2].text, "917.353");
    EXPECT_EQ(cells[3].text, "9.3945");
    EXPECT_STREQ(cells[2].column->caption, "OnCount/Beam");

    row.day.reset();
    EXPECT_EQ(names(driftRowCells(row)),
              (std::vector<std::string>{"file", "oncount_per_beam", "offset"}))
        << "no date, no date column";
}

} // namespace
} // namespace varnex::drift
