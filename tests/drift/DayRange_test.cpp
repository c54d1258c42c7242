// The date range the Drift window analyses: which rows it keeps, and how it
// reads in the header and the statistics CSV. Day 46069 is 2026-02-16.
#include "drift/DayRange.h"

#include "SyntheticSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnex::drift {
namespace {

DriftRow rowOn(std::optional<double> day) {
    DriftRow r;
    r.day = day;
    r.intensity = 1;
    return r;
}

struct RangeCase {
    const char* name;
    DayRange range;
    std::size_t leftOut;
    std::size_t kept;
    const char* text;
};

TEST(DayRange, KeepsTheRowsOfTheWholeDaysBetweenItsEnds) {
    // 2026-02-15 23:59:59, 2026-02-16 00:00, 12:00, 2026-02-17 00:00, 2026-02-20
    // 06:00, and a row without a date, which every range keeps (the analysis counts it).
    const double times[] = {46069 - 1.0 / 86400, 46069, 46069.5, 46070, 46073.25};
    const std::vector<RangeCase> cases = {
        {"open", {}, 0, 6, ""},
        {"since only", {46069, std::nullopt}, 1, 5, "from 2026-02-16"},
        {"until only: the whole day", {std::nullopt, 46069}, 2, 4, "until 2026-02-16"},
        {"one day", {46069, 46069}, 3, 3, "2026-02-16 to 2026-02-16"},
        {"cutting in", {46070, 46073}, 3, 3, "2026-02-17 to 2026-02-20"},
        {"no rows", {46080, 46090}, 5, 1, "2026-02-27 to 2026-03-09"},
        {"reversed", {46070, 46069}, 5, 1, "2026-02-17 to 2026-02-16"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DriftRow> rows;
        for (double t : times)
            rows.push_back(rowOn(t));
        rows.push_back(rowOn(std::nullopt));
        EXPECT_EQ(keepRowsWithin(rows, c.range), c.leftOut);
        EXPECT_EQ(rows.size(), c.kept);
        EXPECT_EQ(rangeText(c.range), c.text);
        EXPECT_FALSE(rows.back().day); // the undated row is kept, in its place
    }
}

// A range cutting a segment: the analysis sees only the rows inside, so the
// segment's statistics and the suggested breaks are those of the range.
TEST(DayRange, AnalysisOfARangeCoversOnlyItsRows) {
    test::Synthetic s; // a session a week from 2025-01-01, a 5 % step after 40 weeks
    s.sessions = 80;
    s.stepDay = 280;
    s.stepPercent = 5;
    std::vector<DriftRow> rows = test::syntheticRows(s);
    const DriftAnalysis all = analyseDrift(rows);
    ASSERT_EQ(all.segments.size(), 2u);
    // Ten sessions, all after the step: one segment of their 40 rows.
    EXPECT_EQ(keepRowsWithin(rows, {s.firstDay + 300, s.firstDay + 369}), 280u);
    const DriftAnalysis inRange = analyseDrift(rows);
    ASSERT_EQ(inRange.segments.size(), 1u);
    EXPECT_EQ(inRange.segments[0].count(), 40u);
    EXPECT_EQ(std::floor(inRange.segments[0].firstDay), s.firstDay + 301);
    EXPECT_EQ(std::floor(inRange.segments[0].lastDay), s.firstDay + 364);
    EXPECT_TRUE(inRange.suggestedBreaks.empty());
    EXPECT_GT(inRange.segments[0].intensity.mean, all.segments[0].intensity.mean * 1.04);
}

TEST(DayRange, DaysOfRowsSkipUndatedRows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(daysOfRows({}));
    EXPECT_FALSE(daysOfRows({rowOn(std::nullopt), rowOn(nan)}));
    const std::optional<DayRange> days =
        daysOfRows({rowOn(46073.25), rowOn(std::nullopt), rowOn(46069.5), rowOn(nan)});
    ASSERT_TRUE(days);
    EXPECT_EQ(days->since, 46069);
    EXPECT_EQ(days->until, 46073);
}

TEST(DayRange, AnEmptyRangeSaysWhy) {
    const DayRange rows{46069, 46073};
    EXPECT_EQ(emptyRangeNote({46080, 46090}, rows),
              "No rows 2026-02-27 to 2026-03-09; the rows run from 2026-02-16 to 2026-02-20");
    EXPECT_EQ(emptyRangeNote({46080, std::nullopt}, std::nullopt), "No rows from 2026-02-27");
    EXPECT_EQ(emptyRangeNote({46070, 46069}, rows),
              "Since 2026-02-17 is later than Until 2026-02-16");
}

// The first `count` fields of a CSV line (none here is quoted).
std::string leadingFields(const std::string& line, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end != std::string::npos; ++i)
        end = line.find(',', end + (i > 0));
    return line.substr(0, end);
}

TEST(DayRange, TheStatisticsCsvCarriesTheRange) {
    std::vector<DriftRow> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(rowOn(46069 + i));
    const struct {
        DayRange range;
        const char* firstLine;
    } cases[] = {
        {{46070, 46072}, "Si,2026-02-17,2026-02-19,,row,1,,,2026-02-17,2026-02-19,3"},
        {{std::nullopt, 46070}, "Si,,2026-02-17,,row,1,,,2026-02-16,2026-02-17,2"},
        {{}, "Si,,,,row,1,,,2026-02-16,2026-02-21,6"},
    };
    for (const auto& c : cases) {
        std::vector<LeadingColumn> leading = {{"element", "Si"}};
        for (const LeadingColumn& column : rangeColumns(c.range))
            leading.push_back(column);
        std::vector<DriftRow> within = rows;
        keepRowsWithin(within, c.range);
        DriftSettings settings;
        settings.suggestBreaks = false;
        const std::string csv = driftStatisticsCsv(analyseDrift(within, settings), leading);
        const std::size_t second = csv.find('\n') + 1;
        EXPECT_EQ(leadingFields(csv, 11), "element,since,until,breaks,unit,segment,break,"
                                          "break_note,first_date,last_date,count");
        EXPECT_EQ(leadingFields(csv.substr(second), 11), c.firstLine);
    }
}

} // namespace
} // namespace varnex::drift
