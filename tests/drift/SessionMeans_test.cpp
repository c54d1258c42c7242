// One point per session: the rows of one calendar day in one run database
// averaged before the segments, limits, run rules and slopes; the rows left
// out (duplicates, no beam) are left out before.
#include "SyntheticSeries.h"
#include "drift/DriftAnalysis.h"
#include "drift/DriftUnitText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace varnex::drift {
namespace {

// Day numbers count whole days from midnight, so the fraction is the time of day: 45663.25 is
// 06:00. Rows share a calendar day when their whole parts agree.
constexpr double k2025_01_06 = 45663;

// The offset is tied to the intensity as its hundredth, so a point's averaged offset can be
// checked from the expected intensity alone. The day is given relative to 2025-01-06, and the line
// number identifies the row in the expected points.
DriftRow row(double day, double intensity, std::size_t reportLine, std::string file = "a.mdb") {
    DriftRow r;
    r.day = k2025_01_06 + day;
    r.intensity = intensity;
    r.offset = intensity / 100;
    r.file = std::move(file);
    r.reportLine = reportLine;
    return r;
}

// Suggested breaks are off, so that the points stay in one segment and its count can be compared
// with the number of points.
DriftAnalysis perSession(const std::vector<DriftRow>& rows) {
    DriftSettings settings;
    settings.suggestBreaks = false;
    settings.unit = DriftUnit::SessionMean;
    return analyseDrift(rows, settings);
}

// A point as expected: its time (days after 2025-01-06), intensity and rows.
struct Point {
    double day;
    double intensity;
    std::vector<std::size_t> lines;
};

TEST(SessionMeans, RowsOfOneDayInOneDatabaseMakeOnePoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DriftRow original = row(0.25, 10, 0);
    // The copy made from this row keeps its day, offset and stored measurement, and differs in
    // file, report line and intensity. Were it not left out, its other file would make it a
    // session of its own, a second point at day 0.25 with intensity 1000.
    original.stored = StoredMeasurement{original.day, 14, "Si", "ka", 1, "TAP", 15, 200, 20, 1, {}};
    DriftRow copy = original; // found again in a backup copy of the database
    copy.file = "backup/a.mdb";
    copy.reportLine = 2;
    copy.intensity = 1000;
    struct Case {
        const char* what;
        std::vector<DriftRow> rows;
        std::vector<Point> points;
    };
    // The expected points are plain averages in time order: days 0.25 and 0.75 with 10 and 14 give
    // day 0.5 and 12. In the case of two databases, a.mdb averages to (0.25 + 0.35) / 2 = 0.3, the
    // very time of the row in b.mdb, and is expected first. The lines of a point follow the time
    // too, not the report: rows 2 and 1, at 0.2 and 0.6, are listed as {2, 1}.
    const std::vector<Case> cases{
        {"two rows of a day in one database",
         {row(0.25, 10, 0), row(0.75, 14, 1)},
         {{0.5, 12, {0, 1}}}},
        {"a day in two databases",
         {row(0.25, 10, 0, "a.mdb"), row(0.3, 14, 1, "b.mdb"), row(0.35, 12, 2, "a.mdb")},
         {{0.3, 11, {0, 2}}, {0.3, 14, {1}}}},
        {"one row a session: the rows as they are",
         {row(0.4, 10, 0), row(1.6, 14, 1), row(8.1, 11, 2)},
         {{0.4, 10, {0}}, {1.6, 14, {1}}, {8.1, 11, {2}}}},
        {"a session past midnight: two days",
         {row(0.9, 10, 0), row(1.1, 14, 1)},
         {{0.9, 10, {0}}, {1.1, 14, {1}}}},
        {"rows found out of time order",
         {row(7.5, 20, 0), row(0.6, 12, 1), row(0.2, 10, 2)},
         {{0.4, 11, {2, 1}}, {7.5, 20, {0}}}},
        {"a row without a beam left out before",
         {row(0.2, 10, 0), row(0.4, nan, 1), row(0.6, 12, 2)},
         {{0.4, 11, {0, 2}}}},
        {"a duplicate left out before", {original, row(0.75, 14, 1), copy}, {{0.5, 12, {0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DriftAnalysis a = perSession(c.rows);
        // Both sizes are asserted because the loop below indexes these vectors by the expected
        // points.
        ASSERT_EQ(a.rows.size(), c.points.size());
        ASSERT_EQ(a.pointLines.size(), c.points.size());
        std::size_t rows = 0;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(*a.rows[i].day, k2025_01_06 + c.points[i].day, 1e-9) << i;
            EXPECT_DOUBLE_EQ(a.rows[i].intensity, c.points[i].intensity) << i;
            EXPECT_DOUBLE_EQ(a.rows[i].offset, c.points[i].intensity / 100) << i;
            EXPECT_EQ(a.pointLines[i], c.points[i].lines) << i;
            // A click on the point chooses the session's first row.
            EXPECT_EQ(a.rows[i].reportLine, c.points[i].lines.front()) << i;
            rows += c.points[i].lines.size();
        }
        // The row count covers only rows that went into a point: the duplicate case passes in
        // three rows and counts two.
        EXPECT_EQ(a.rowCount, rows);
        EXPECT_EQ(a.sessionCount, c.points.size());
        EXPECT_EQ(a.status.size(), c.points.size());
        EXPECT_EQ(a.segments.at(0).count(), c.points.size());
    }
}

TEST(SessionMeans, PerRowEachPointIsItsRowAndTheSessionsAreCounted) {
    const std::vector<DriftRow> rows{row(0.25, 10, 0), row(0.75, 14, 1), row(0.5, 11, 2, "b.mdb"),
                                     row(3.5, 12, 3)};
    const DriftAnalysis a = analyseDrift(rows);
    EXPECT_EQ(a.unit, DriftUnit::Row);
    ASSERT_EQ(a.rows.size(), 4u);
    EXPECT_EQ(a.pointLines, (std::vector<std::vector<std::size_t>>{{0}, {2}, {1}, {3}}));
    EXPECT_EQ(a.rowCount, 4u);
    EXPECT_EQ(a.sessionCount, 3u);
    EXPECT_EQ(pointsText(a), "4 rows");
    EXPECT_EQ(pointsText(perSession(rows)), "3 session means of 4 rows");
    EXPECT_EQ(pointsText(perSession({row(0.25, 10, 0), row(0.75, 14, 1)})),
              "1 session mean of 2 rows");
}

TEST(SessionMeans, SessionsOfOneRowAnalyseAsTheRows) {
    test::Synthetic s;
    s.percentPerMonth = -0.5;
    std::vector<DriftRow> rows;
    // The synthetic rows are numbered from 0 with four to a session, so every fourth is the
    // session's first, at 09:00, which leaves 100 rows a week apart.
    for (const DriftRow& r : test::syntheticRows(s))
        if (r.reportLine % 4 == 0) // one row a session
            rows.push_back(r);
    DriftSettings settings;
    const DriftAnalysis byRow = analyseDrift(rows, settings);
    settings.unit = DriftUnit::SessionMean;
    const DriftAnalysis bySession = analyseDrift(rows, settings);
    ASSERT_EQ(bySession.segments.size(), byRow.segments.size());
    EXPECT_EQ(bySession.status, byRow.status);
    EXPECT_EQ(bySession.runRules, byRow.runRules);
    for (std::size_t k = 0; k < byRow.segments.size(); ++k) {
        // Exact equality is meant: the mean of a single row is that row, so the same numbers enter
        // both analyses.
        EXPECT_EQ(bySession.segments[k].limits.sigma, byRow.segments[k].limits.sigma);
        EXPECT_EQ(bySession.segments[k].slopePercentPerMonthError,
                  byRow.segments[k].slopePercentPerMonthError);
    }
}

// Sessions that scatter five times as much as the rows within them: per row
// the moving ranges, mostly within sessions, make σ too small, and the slope's
// error takes four rows of a session for four independent measurements.
TEST(SessionMeans, WhereSessionsScatterMoreThanTheirRowsTheMeansKeepTheLimitsHonest) {
    // On a level of 1000 the rows scatter by 2 and the sessions by 10. Per row, three of four
    // moving ranges lie within a session, so sigma comes to about (3 * 2 + 10.2) / 4 = 4, against
    // about 10 for the session means.
    test::Synthetic s;
    s.noisePercent = 0.2;
    s.sessionNoisePercent = 1;
    const std::vector<DriftRow> rows = test::syntheticRows(s);
    DriftSettings settings;
    settings.suggestBreaks = false;
    const DriftAnalysis byRow = analyseDrift(rows, settings);
    settings.unit = DriftUnit::SessionMean;
    const DriftAnalysis bySession = analyseDrift(rows, settings);
    ASSERT_EQ(bySession.rows.size(), 100u);
    const DriftSegment& r = byRow.segments.at(0);
    const DriftSegment& m = bySession.segments.at(0);
    EXPECT_GT(r.outOfControl, 40u) << "of 400 rows";
    EXPECT_LE(m.outOfControl, 2u) << "of 100 sessions";
    EXPECT_GT(m.limits.sigma, 2 * r.limits.sigma);
    // Four times as many points that are not independent make the slope's error about half as
    // large as it should be, so the session means must give a clearly larger one.
    EXPECT_GT(*m.slopePercentPerMonthError, 1.5 * *r.slopePercentPerMonthError);
    EXPECT_NEAR(m.intensity.mean, r.intensity.mean, 1e-9) << "four rows in every session";
}

} // namespace
} // namespace varnex::drift
