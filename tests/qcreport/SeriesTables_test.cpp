// The tables of a series' page from its drift analysis: the breaks among its
// rows with their notes, the rows beyond the control limits with their run
// database below the searched directory, the statistics per segment; and the
// paper's names.

#include "qcreport/SeriesTables.h"

#include "drift/SegmentFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::qcreport {
namespace {

constexpr double kFirstDay = 46000; // as DriftRow::day counts days

// Twenty rows a day apart, steady about 100 but for one far above, split by
// a break on the eleventh day; another break far beyond the rows.
drift::DriftAnalysis steadyRowsWithOneAbove(std::size_t above) {
    std::vector<drift::DriftRow> rows;
    for (std::size_t i = 0; i < 20; ++i) {
        drift::DriftRow row;
        row.day = kFirstDay + static_cast<double>(i) + 0.4;
        row.intensity = i == above ? 130 : 100 + static_cast<double>(i % 2);
        row.file = "/data/runs/2026/day" + std::to_string(i) + ".mdb";
        row.reportLine = i;
        rows.push_back(row);
    }
    drift::DriftSettings settings;
    settings.suggestBreaks = false;
    settings.breaks = {{kFirstDay + 10, "detector replaced"}, {kFirstDay + 500, "far away"}};
    return drift::analyseDrift(std::move(rows), settings);
}

TEST(SeriesTables, TheBreaksAmongTheRowsWithTheirNotes) {
    const TextTable breaks = breaksTable(steadyRowsWithOneAbove(15));
    EXPECT_EQ(breaks.headings, (std::vector<std::string>{"Date", "Break", "Note"}));
    ASSERT_EQ(breaks.rows.size(), 1u) << "the break beyond the rows is not drawn nor listed";
    EXPECT_EQ(breaks.rows[0], (std::vector<std::string>{drift::isoDate(kFirstDay + 10), "given",
                                                        "detector replaced"}));
}

TEST(SeriesTables, TheRowsBeyondTheControlLimitsWithTheirDatabase) {
    const drift::DriftAnalysis analysis = steadyRowsWithOneAbove(15);
    const TextTable beyond = rowsBeyondTable(analysis, "/data/runs");
    ASSERT_EQ(beyond.rows.size(), 1u);
    EXPECT_EQ(beyond.rows[0], (std::vector<std::string>{drift::isoDateTime(kFirstDay + 15.4), "130",
                                                        "above", "2026/day15.mdb"}));
    EXPECT_EQ(rowsBeyondTable(analysis, "/elsewhere").rows[0][3], "/data/runs/2026/day15.mdb")
        << "a file outside the searched directory keeps its whole path";
    EXPECT_TRUE(rowsBeyondTable(steadyRowsWithOneAbove(99), "/data/runs").rows.empty());
}

TEST(SeriesTables, TheStatisticsOfEachSegmentAsEveryTableListsThem) {
    const drift::DriftAnalysis analysis = steadyRowsWithOneAbove(15);
    const TextTable statistics = statisticsTable(analysis);
    EXPECT_EQ(statistics.headings,
              (std::vector<std::string>{"Statistic", "Segment 1", "Segment 2"}));
    const std::vector<drift::SegmentColumn> columns = drift::segmentColumns();
    ASSERT_EQ(statistics.rows.size(), columns.size());
    for (std::size_t r = 0; r < columns.size(); ++r)
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_EQ(statistics.rows[r][k + 1],
                      drift::segmentText(columns[r], analysis.segments[k]))
                << columns[r].name;
}

TEST(Paper, ReadsItsNames) {
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        Paper read = paper == Paper::A4 ? Paper::Letter : Paper::A4;
        EXPECT_TRUE(readPaper(paperName(paper), read));
        EXPECT_EQ(read, paper);
    }
    Paper unchanged = Paper::Letter;
    for (const char* word : {"A4", "a5", "", "legal"})
        EXPECT_FALSE(readPaper(word, unchanged)) << word;
    EXPECT_EQ(unchanged, Paper::Letter);
}

} // namespace
} // namespace varnex::qcreport
