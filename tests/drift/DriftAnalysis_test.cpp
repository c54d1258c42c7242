// The analysis of a search's rows: time order, rows left out, the user's
// breaks and the suggested ones, and the demo installation's detector step.
#include "SyntheticSeries.h"
#include "drift/DriftAnalysis.h"
#include "support/DriftDemoRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnex::drift {
namespace {

constexpr double k2025_01_06 = 45663;

DriftRow row(double day, double intensity, std::size_t reportLine, std::string file = "a.mdb") {
    DriftRow r;
    r.day = day;
    r.intensity = intensity;
    r.offset = intensity / 100;
    r.file = std::move(file);
    r.reportLine = reportLine;
    return r;
}

TEST(DriftAnalysis, RowsFromDatabasesFoundOutOfTimeOrderAreAnalysedInTimeOrder) {
    // The walk found the 2026 database first; within a database the rows of
    // one instant keep their order.
    const std::vector<DriftRow> found = {
        row(k2025_01_06 + 400.4, 5, 0, "2026.mdb"), row(k2025_01_06 + 400.2, 4, 1, "2026.mdb"),
        row(k2025_01_06 + 0.5, 1, 2, "2025.mdb"),   row(k2025_01_06 + 0.5, 2, 3, "2025.mdb"),
        row(k2025_01_06 + 30, 3, 4, "2025b.mdb"),
    };
    DriftSettings settings;
    settings.suggestBreaks = false;
    const DriftAnalysis a = analyseDrift(found, settings);
    std::vector<std::size_t> lines;
    for (const DriftRow& r : a.rows)
        lines.push_back(r.reportLine);
    EXPECT_EQ(lines, (std::vector<std::size_t>{2, 3, 4, 1, 0}));
    ASSERT_EQ(a.segments.size(), 1u);
    EXPECT_DOUBLE_EQ(a.segments[0].firstDay, k2025_01_06 + 0.5);
    EXPECT_DOUBLE_EQ(a.segments[0].lastDay, k2025_01_06 + 400.4);
    // The moving range runs in time order: 1,2,3,4,5 has ranges of 1.
    EXPECT_NEAR(*a.segments[0].intensity.movingRangeSigma, 1 / 1.128, 1e-12);
}

TEST(DriftAnalysis, RowsWithoutBeamOrDateAreLeftOutAndCounted) {
    std::vector<DriftRow> rows = {row(k2025_01_06, 10, 0), row(k2025_01_06 + 1, 12, 1),
                                  row(k2025_01_06 + 2, 11, 2)};
    rows.push_back(row(k2025_01_06 + 3, std::numeric_limits<double>::infinity(), 3));
    rows.push_back(row(k2025_01_06 + 4, std::numeric_limits<double>::quiet_NaN(), 4));
    DriftRow undated = row(0, 11, 5);
    undated.day.reset();
    rows.push_back(undated);
    const DriftAnalysis a = analyseDrift(rows);
    EXPECT_EQ(a.zeroBeamRows, 2u);
    EXPECT_EQ(a.undatedRows, 1u);
    ASSERT_EQ(a.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(a.segments.at(0).intensity.mean, 11);
}

TEST(DriftAnalysis, NoRowsNoSegments) {
    const DriftAnalysis a = analyseDrift({});
    EXPECT_TRUE(a.segments.empty());
    EXPECT_TRUE(a.status.empty());
}

TEST(DriftAnalysis, TheUsersBreaksCutTheSegments) {
    std::vector<DriftRow> rows;
    for (int day = 0; day < 10; ++day)
        rows.push_back(row(k2025_01_06 + day + 0.4, day < 5 ? 10 + day % 2 : 20 + day % 2,
                           static_cast<std::size_t>(day)));
    DriftSettings settings;
    settings.suggestBreaks = false;
    // Given twice, out of order, with a time of day, and one before every row;
    // the day given twice keeps the note it was given.
    settings.breaks = {{k2025_01_06 + 5.7, "detector replaced"},
                       {k2025_01_06 + 5, ""},
                       {k2025_01_06 - 10, "before"}};
    const DriftAnalysis a = analyseDrift(rows, settings);
    EXPECT_EQ(a.givenBreaks, (std::vector<GivenBreak>{{k2025_01_06 - 10, "before"},
                                                      {k2025_01_06 + 5, "detector replaced"}}));
    ASSERT_EQ(a.segments.size(), 2u) << "a break before every row makes no empty segment";
    EXPECT_FALSE(a.segments[0].givenBreak) << "the first segment starts with the rows";
    EXPECT_EQ(a.segments[1].givenBreak, (GivenBreak{k2025_01_06 + 5, "detector replaced"}));
    EXPECT_EQ(a.segments[0].count(), 5u);
    EXPECT_EQ(a.segments[1].count(), 5u);
    EXPECT_DOUBLE_EQ(a.segments[0].intensity.mean, 10.4);
    EXPECT_DOUBLE_EQ(a.segments[1].intensity.mean, 20.6);
    EXPECT_EQ(a.segmentOf[4], 0u);
    EXPECT_EQ(a.segmentOf[5], 1u);
    EXPECT_DOUBLE_EQ(a.segments[1].firstDay, k2025_01_06 + 5.4) << "rows of the break day";
}

TEST(DriftAnalysis, ABreakGivenAtTheStepLeavesNothingToSuggest) {
    test::Synthetic s;
    s.stepDay = 350;
    s.stepPercent = 20;
    DriftSettings settings;
    settings.breaks = {{s.firstDay + 350, ""}};
    const DriftAnalysis a = analyseDrift(test::syntheticRows(s), settings);
    EXPECT_TRUE(a.suggestedBreaks.empty());
    EXPECT_EQ(a.segments.size(), 2u);
}

// Each segment knows the given break it starts with: the later of two with
// no row between them, and none where a suggested break starts it.
TEST(DriftAnalysis, EachSegmentCarriesTheGivenBreakThatStartsIt) {
    test::Synthetic s;
    s.stepDay = 350;
    s.stepPercent = 20;
    DriftSettings settings;
    // Sessions each week: none between day 98 and day 105.
    settings.breaks = {{s.firstDay + 99, "first of two"}, {s.firstDay + 100.5, "second of two"}};
    const std::vector<DriftRow> rows = test::syntheticRows(s);
    const DriftAnalysis a = analyseDrift(rows, settings);
    ASSERT_EQ(a.suggestedBreaks.size(), 1u);
    ASSERT_EQ(a.segments.size(), 3u);
    EXPECT_FALSE(a.segments[0].givenBreak);
    ASSERT_TRUE(a.segments[1].givenBreak);
    EXPECT_EQ(a.segments[1].givenBreak->note, "second of two");
    EXPECT_FALSE(a.segments[2].givenBreak) << "a suggested break starts it";
}

TEST(DriftAnalysis, SegmentStatisticsInPercentAndMotorUnitsPerMonth) {
    // 1000 falling by exactly 1 % of it a month, offset rising 0.3 a month.
    std::vector<DriftRow> rows;
    for (int day = 0; day < 120; day += 3) {
        DriftRow r = row(k2025_01_06 + day, 1000 - 10 * day / kDaysPerMonth, 0);
        r.offset = 2 + 0.3 * day / kDaysPerMonth;
        rows.push_back(r);
    }
    const DriftAnalysis a = analyseDrift(rows);
    ASSERT_EQ(a.segments.size(), 1u);
    const DriftSegment& s = a.segments[0];
    const double mean = s.intensity.mean;
    EXPECT_NEAR(*s.slopePercentPerMonth, -10 / mean * 100, 1e-9);
    EXPECT_NEAR(*s.slopePercentPerMonthError, 0, 1e-9);
    EXPECT_NEAR(*s.offsetSlopePerMonth, 0.3, 1e-9);
    EXPECT_NEAR(*s.rsdPercent, *s.intensity.standardDeviation / mean * 100, 1e-12);
    EXPECT_TRUE(s.limits.followsTrend);
    EXPECT_EQ(s.outOfControl, 0u) << "a drift on its own trend line is in control";
}

TEST(DriftAnalysis, TrendCentredLimitsMarkTheOutlierNotTheDrift) {
    test::Synthetic s;
    s.percentPerMonth = -0.5;
    std::vector<DriftRow> rows = test::syntheticRows(s);
    rows[200].intensity += 60; // 12 noise sigmas
    const DriftAnalysis a = analyseDrift(rows);
    ASSERT_EQ(a.segments.size(), 1u);
    EXPECT_TRUE(a.segments[0].limits.followsTrend);
    EXPECT_EQ(a.status[200], PointStatus::OutOfControl);
    EXPECT_LE(a.segments[0].outOfControl, 4u) << "of 400 rows";
}

TEST(DriftAnalysis, IsoDates) {
    EXPECT_EQ(isoDate(0), "1899-12-30");
    EXPECT_EQ(isoDate(k2025_01_06 + 0.99), "2025-01-06");
    EXPECT_EQ(isoDate(-0.75), "1899-12-29");
    EXPECT_EQ(isoDate(46069), "2026-02-16");
}

TEST(DriftAnalysis, FindsTheDemoDetectorStepAndNoOtherBreak) {
    const std::vector<DriftRow> rows = varnex::test::driftDemoRows();
    ASSERT_EQ(rows.size(), 227u);
    const DriftAnalysis a = analyseDrift(rows);
    ASSERT_EQ(a.suggestedBreaks.size(), 1u);
    EXPECT_LE(std::fabs(a.suggestedBreaks[0] - 46069), 3) << isoDate(a.suggestedBreaks[0]);
    ASSERT_EQ(a.segments.size(), 2u);
    EXPECT_EQ(isoDate(a.segments[0].lastDay), "2026-02-04");
    EXPECT_EQ(isoDate(a.segments[1].firstDay), "2026-02-26");
    // Intensity falls about 0.5 % a month on both sides; up by about a quarter at the step.
    for (const DriftSegment& s : a.segments)
        EXPECT_NEAR(*s.slopePercentPerMonth, -0.5, 0.2);
    EXPECT_NEAR(a.segments[1].intensity.mean / a.segments[0].intensity.mean, 1.2, 0.1);
}

} // namespace
} // namespace varnex::drift
