// The statistics of a series against values worked out by hand (mean, sample
// standard deviation, average moving range / 1.128, least-squares slope and
// its standard error sqrt(RSS / (n - 2) / Sxx)).
#include "drift/ControlLimits.h"
#include "drift/SeriesStatistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace varnex::drift {
namespace {

// An empty optional here means the statistic must be absent, which is not the same as 0: a
// constant series has a standard deviation of 0, a single value has none.
struct HandChecked {
    const char* name;
    std::vector<double> days;
    std::vector<double> values;
    double mean;
    std::optional<double> sd;
    std::optional<double> mrSigma;
    double slope;
    std::optional<double> slopeError;
};

// Traced for the uneven days: the mean day is 3, Sxx = 9 + 1 + 0 + 16 = 26 and Sxy = 6 + 0 + 0 +
// 12 = 18, so the slope is 18 / 26 = 0.6923. The moving ranges 2, 1 and 4 average 7 / 3, over
// 1.128 that is 2.0686. Two values leave n - 2 = 0 and so no slope error; rows at one instant give
// Sxx = 0, hence slope 0 without an error.
const HandChecked kSeries[] = {
    {"daily",
     {0, 1, 2, 3, 4},
     {10, 12, 11, 15, 13},
     12.2,
     1.9235384061671346,
     1.99468085106383,
     0.9,
     0.4725815626252609},
    {"uneven days",
     {0, 2, 3, 7},
     {1, 3, 2, 6},
     3.0,
     2.160246899469287,
     2.0685579196217496,
     0.6923076923076923,
     0.17200522903844537},
    {"constant", {0, 10, 20}, {5, 5, 5}, 5, 0, 0, 0, 0},
    {"two values",
     {0, 30.4375},
     {100, 103},
     101.5,
     2.1213203435596424,
     2.659574468085107,
     3 / 30.4375,
     std::nullopt},
    {"one value", {3}, {7}, 7, std::nullopt, std::nullopt, 0, std::nullopt},
    {"same instant", {5, 5, 5}, {1, 2, 3}, 2, 1, 1 / 1.128, 0, std::nullopt},
};

// Presence is compared first, so that neither optional is read while empty. The ASSERT leaves this
// helper only; the caller goes on with its other checks.
void expectNear(std::optional<double> actual, std::optional<double> expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9) << what;
    }
}

TEST(SeriesStatistics, MatchHandCheckedValues) {
    for (const HandChecked& c : kSeries) {
        SCOPED_TRACE(c.name);
        const SeriesStatistics s = describeSeries(c.days, c.values);
        EXPECT_EQ(s.count, c.values.size());
        EXPECT_NEAR(s.mean, c.mean, 1e-9);
        expectNear(s.standardDeviation, c.sd, "standard deviation");
        expectNear(s.movingRangeSigma, c.mrSigma, "moving-range sigma");
        EXPECT_NEAR(s.trend.slope, c.slope, 1e-9);
        expectNear(s.trend.slopeError, c.slopeError, "slope error");
    }
}

TEST(ControlLimits, CentreOnTheMeanUnlessTheTrendIsSignificant) {
    const SeriesStatistics flat =
        describeSeries(std::vector<double>{0, 1, 2, 3, 4}, std::vector<double>{10, 12, 11, 15, 13});
    const ControlLimits limits = controlLimits(flat);
    EXPECT_FALSE(limits.followsTrend) << "slope 0.9 is under 3 standard errors (0.47)";
    // Day 100 lies far outside the series: without a trend the centre is the mean on whatever day
    // is asked for.
    EXPECT_DOUBLE_EQ(limits.centreAt(100), 12.2);
    EXPECT_NEAR(limits.upperAt(0, kControlSigmas), 12.2 + 3 * 1.99468085106383, 1e-9);
    EXPECT_NEAR(limits.lowerAt(0, kWarningSigmas), 12.2 - 2 * 1.99468085106383, 1e-9);

    // Here the slope is 17.3 / 17.5 = 0.989 with a standard error of about 0.023, some 43 errors,
    // so the centre line follows the trend.
    const SeriesStatistics drifting = describeSeries(
        std::vector<double>{0, 1, 2, 3, 4, 5}, std::vector<double>{10, 11.1, 11.9, 13, 14.1, 14.9});
    const ControlLimits trend = controlLimits(drifting);
    ASSERT_TRUE(trend.followsTrend);
    EXPECT_NEAR(trend.centreAt(0), drifting.trend.at(0), 1e-9);
    EXPECT_NEAR(trend.centreAt(5), drifting.trend.at(5), 1e-9);
}

// Both limits are strict: a value exactly 2 or 3 sigma away still gets the milder status. The
// values lie on both sides of the centre, since only the distance counts.
TEST(ControlLimits, StatusByDistanceFromTheCentre) {
    ControlLimits limits;
    limits.centre = 100;
    limits.sigma = 1;
    EXPECT_EQ(limits.statusOf(0, 101.9), PointStatus::InControl);
    EXPECT_EQ(limits.statusOf(0, 102), PointStatus::InControl) << "on the warning limit";
    EXPECT_EQ(limits.statusOf(0, 97.5), PointStatus::Warning);
    EXPECT_EQ(limits.statusOf(0, 103), PointStatus::Warning) << "on the control limit";
    EXPECT_EQ(limits.statusOf(0, 96.9), PointStatus::OutOfControl);
    // With sigma 0 both limits fall on the centre, and a distance of 0 is not beyond them.
    limits.sigma = 0;
    EXPECT_EQ(limits.statusOf(0, 100), PointStatus::InControl) << "a constant series";
}

} // namespace
} // namespace varnex::drift
