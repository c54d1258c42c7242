// The change-point search on series with a known step, trend and noise: it
// finds steps, and leaves steady drifts and noise whole.
#include "SyntheticSeries.h"
#include "drift/ChangePoints.h"
#include "drift/DriftAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varnex::drift {
namespace {

using test::Synthetic;
using test::syntheticRows;

// Five cases by eight seeds make 40 series, so a search that cuts noise by chance has many tries
// in which to show it.
TEST(ChangePoints, NoBreakInNoiseOrSteadyDrift) {
    struct Case {
        const char* name;
        double percentPerMonth;
        double noisePercent;
    };
    const Case cases[] = {
        {"noise alone", 0, 0.5},
        {"loud noise", 0, 3},
        {"drift of -0.5 % a month", -0.5, 0.5},
        {"drift of +2 % a month", 2, 0.5},
        {"slow drift in loud noise", -0.2, 2},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            Synthetic s;
            s.percentPerMonth = c.percentPerMonth;
            s.noisePercent = c.noisePercent;
            s.seed = seed;
            // The breaks are looked for with the default settings, so this covers the whole way
            // from rows to segments and not the search alone.
            const DriftAnalysis a = analyseDrift(syntheticRows(s));
            EXPECT_TRUE(a.suggestedBreaks.empty());
            ASSERT_EQ(a.segments.size(), 1u);
            const DriftSegment& segment = a.segments[0];
            // Both optionals are checked before they are dereferenced below. The tolerance scales
            // with the fit's own error, and the added 0.02 keeps it above zero: an error of 0.01
            // allows 0.06 % a month.
            ASSERT_TRUE(segment.slopePercentPerMonth && segment.slopePercentPerMonthError);
            // The synthetic drift is in % of the first day's level, the slope in % of the mean.
            EXPECT_NEAR(*segment.slopePercentPerMonth,
                        c.percentPerMonth * s.level / segment.intensity.mean,
                        4 * *segment.slopePercentPerMonthError + 0.02);
        }
}

TEST(ChangePoints, FindsAStepWithinHalfTheGapBetweenSessions) {
    struct Case {
        const char* name;
        double percentPerMonth;
        double stepPercent;
        double stepDay; // days after the start; sessions are 7 days apart
    };
    // Day 203 is itself a session day (29 weeks); the others fall between sessions. Day 30 has
    // five sessions before it, on days 0 to 28, one more than the smallest segment needs.
    const Case cases[] = {
        {"detector replaced", -0.5, 25, 400.5},
        {"small step in flat series", 0, 2, 203},
        {"step down against an upward drift", 1, -5, 300},
        {"early step", 0, 10, 30},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            Synthetic s;
            s.percentPerMonth = c.percentPerMonth;
            s.stepPercent = c.stepPercent;
            s.stepDay = c.stepDay;
            s.seed = seed;
            const DriftAnalysis a = analyseDrift(syntheticRows(s));
            ASSERT_EQ(a.suggestedBreaks.size(), 1u);
            // Half of the 7 days is 3.5, rounded up to 4. For day 300 the sessions around it are
            // on days 294 and 301, so a break at 294 would be 6 days off and fail.
            EXPECT_LE(std::fabs(a.suggestedBreaks[0] - (s.firstDay + c.stepDay)), 4);
            ASSERT_EQ(a.segments.size(), 2u);
            // The break may miss the step by some days, but the rows may not: none from before the
            // step belongs to the second segment, none from after it to the first.
            EXPECT_GE(a.segments[1].firstDay, s.firstDay + c.stepDay);
            EXPECT_LT(a.segments[0].lastDay, s.firstDay + c.stepDay);
        }
}

TEST(ChangePoints, TwoStepsTwoBreaks) {
    Synthetic s;
    s.stepDay = 210;
    s.stepPercent = 10;
    std::vector<DriftRow> rows = syntheticRows(s);
    // The second step is added by hand, downwards and as a fixed amount. Day 490 is a session day
    // (70 weeks), so that session is already lowered.
    for (DriftRow& row : rows)
        if (*row.day >= s.firstDay + 490)
            row.intensity -= 80;
    const DriftAnalysis a = analyseDrift(rows);
    ASSERT_EQ(a.suggestedBreaks.size(), 2u);
    EXPECT_LE(std::fabs(a.suggestedBreaks[0] - (s.firstDay + 210)), 4);
    EXPECT_LE(std::fabs(a.suggestedBreaks[1] - (s.firstDay + 490)), 4);
}

TEST(ChangePoints, ASegmentHoldsAtLeastTheMinimumOfDays) {
    // Steps one to five sessions from either end: four measured days at least
    // on each side of a break, here four rows a day.
    for (int sessionsAfter : {1, 2, 3, 4, 5, 25, 26, 27, 28, 29}) {
        SCOPED_TRACE(testing::Message() << "step before session " << sessionsAfter);
        Synthetic s;
        s.sessions = 30;
        s.stepDay = sessionsAfter * 7;
        s.stepPercent = 20;
        const DriftAnalysis a = analyseDrift(syntheticRows(s));
        // Four days of four rows make 16. A break after only three sessions would leave 12 rows
        // and fail here.
        for (const DriftSegment& segment : a.segments)
            EXPECT_GE(segment.count(), 16u);
        // The step has sessionsAfter sessions before it and 30 minus that many after it: 26 leaves
        // four, 27 only three. Nearer the ends only the segment size is checked, not whether a
        // break is suggested.
        if (sessionsAfter >= 4 && sessionsAfter <= 26) {
            ASSERT_EQ(a.suggestedBreaks.size(), 1u);
            EXPECT_LE(std::fabs(a.suggestedBreaks[0] - (s.firstDay + *s.stepDay)), 4);
        }
    }
}

TEST(ChangePoints, NoiseOfTheDailyMeans) {
    EXPECT_EQ(dailyNoise(std::vector<double>{1, 2}), 0) << "too few days to tell";
    EXPECT_EQ(dailyNoise(std::vector<double>{5, 5, 5, 5}), 0);
    EXPECT_EQ(dailyNoise(std::vector<double>{1, 2, 3, 4, 5}), 0) << "a straight line";
    // The day-to-day differences are 0, 0, 8, 0, 0. Their median is 0, so the single jump does not
    // count.
    EXPECT_EQ(dailyNoise(std::vector<double>{1, 1, 1, 9, 9, 9}), 0) << "one step is no noise";
    // The differences 1, -1, 1, -1 have median 0 and a median absolute deviation of 1. The factor
    // 1.4826 turns that into a normal sigma, and the root of 2 is there because a difference
    // carries the noise of two days.
    EXPECT_NEAR(dailyNoise(std::vector<double>{0, 1, 0, 1, 0}), 1.4826 / std::sqrt(2.0), 1e-12);
    EXPECT_TRUE(findChangePoints(std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                 std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
                    .empty());
    // A step without noise.
    const std::vector<std::size_t> step =
        findChangePoints(std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                         std::vector<double>{1, 1, 1, 1, 1, 9, 9, 9, 9, 9});
    // The result is an index into the series, that of the first value after the step, and not a
    // day; here the two agree because the days count from 0.
    EXPECT_EQ(step, std::vector<std::size_t>{5});
}

} // namespace
} // namespace varnex::drift
