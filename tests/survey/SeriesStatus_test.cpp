// The status rules on synthetic series: each case builds a series of daily
// sessions with steady noise, changes what the rule looks at, and expects
// the status and the rule it names.

#include "survey/SeriesStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace varnex::survey {
namespace {

using drift::DriftRow;

// Steady noise of standard deviation 1, the same in every run: an LCG's
// uniform numbers through Box-Muller.
class Noise {
  public:
    double next() {
        const double u1 = uniform();
        const double u2 = uniform();
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

  private:
    double uniform() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return (static_cast<double>(state_ >> 11) + 0.5) / 9007199254740992.0;
    }
    std::uint64_t state_ = 12345;
};

// `days` sessions, one every 3 days, `perDay` rows each, around 1000 with
// noise of sigma 2 (0.2 %); shape changes the value of a row (its day from
// the first, its index among all).
std::vector<DriftRow> series(int days, int perDay,
                             const std::function<double(double, std::size_t, double)>& shape = {}) {
    Noise noise;
    std::vector<DriftRow> rows;
    for (int d = 0; d < days; ++d)
        for (int k = 0; k < perDay; ++k) {
            DriftRow row;
            const double day = 46000 + 3.0 * d;
            row.day = day + 0.4 + 0.01 * k;
            double value = 1000 + 2 * noise.next();
            if (shape)
                value = shape(3.0 * d, rows.size(), value);
            row.intensity = value;
            row.file = "run" + std::to_string(d) + ".mdb";
            rows.push_back(row);
        }
    return rows;
}

struct StatusCase {
    const char* name;
    std::vector<DriftRow> rows;
    StatusRules rules;
    SeriesStatus status;
    const char* reasonHolds; // a piece of the first reason
};

std::vector<StatusCase> cases() {
    const std::size_t last = 40 * 3 - 1; // the last row of 40 sessions of 3
    StatusRules steepOnly;
    steepOnly.warnSlopePercentPerMonth = 0.2;
    return {
        {"steady", series(40, 3), {}, SeriesStatus::Ok, ""},
        {"a 3 sigma point in the latest session",
         series(40, 3, [&](double, std::size_t i, double v) { return i == last - 1 ? v + 30 : v; }),
         {},
         SeriesStatus::Out,
         "beyond 3 sigma (rule 1)"},
        {"a 3 sigma point in an earlier session is history",
         series(40, 3, [&](double, std::size_t i, double v) { return i == 60 ? v + 30 : v; }),
         {},
         SeriesStatus::Ok,
         ""},
        {"2 of the last 3 points beyond 2 sigma",
         series(40, 3,
                [&](double, std::size_t i, double v) {
                    return i == last || i == last - 2 ? 1000 - 5.2 : v;
                }),
         {},
         SeriesStatus::Warn,
         "2 of the last 3 points beyond 2 sigma, below (rule 2)"},
        {"a fresh break",
         series(40, 3, [](double day, std::size_t, double v) { return day >= 100 ? v + 40 : v; }),
         {},
         SeriesStatus::Warn,
         "a break suggested on"},
        {"a pure drift below the threshold",
         series(40, 3, [](double day, std::size_t, double v) { return v + 5 * day / 30.4375; }),
         {},
         SeriesStatus::Ok,
         ""},
        {"the same drift beyond a lower threshold",
         series(40, 3, [](double day, std::size_t, double v) { return v + 5 * day / 30.4375; }),
         steepOnly, SeriesStatus::Warn, "%/month, beyond 0.2 %/month"},
        {"too few rows", series(1, 4), {}, SeriesStatus::TooFew, "4 rows, 5 needed"},
        {"a slope within one session is no drift",
         series(1, 6,
                [](double, std::size_t i, double v) { return v + 10.0 * static_cast<double>(i); }),
         steepOnly, SeriesStatus::Ok, ""},
        {"a break leaves too few rows after it to judge, but is fresh",
         series(40, 3, [](double day, std::size_t, double v) { return day >= 108 ? v + 40 : v; }),
         {},
         SeriesStatus::Warn,
         "a break suggested on"},
    };
}

TEST(SeriesStatusTest, EachRuleOnASyntheticSeries) {
    for (const StatusCase& c : cases()) {
        const drift::DriftAnalysis analysis = drift::analyseDrift(c.rows);
        const SeriesJudgement judgement = judgeSeries(analysis, c.rules);
        EXPECT_EQ(seriesStatusName(judgement.status), std::string(seriesStatusName(c.status)))
            << c.name;
        if (*c.reasonHolds) {
            ASSERT_FALSE(judgement.reasons.empty()) << c.name;
            EXPECT_NE(judgement.reasons.front().find(c.reasonHolds), std::string::npos)
                << c.name << ": " << judgement.reasons.front();
        } else {
            EXPECT_TRUE(judgement.reasons.empty())
                << c.name << ": " << (judgement.reasons.empty() ? "" : judgement.reasons.front());
        }
    }
}

TEST(SeriesStatusTest, TheLatestSessionIsTheLastDayInTheDatabaseOfTheLatestRow) {
    // On the last day two databases; a wild point in the other one is not the
    // latest session's (the status looks at the session being judged).
    std::vector<DriftRow> rows = series(40, 3);
    const double lastDay = std::floor(*rows.back().day);
    DriftRow other;
    other.day = lastDay + 0.1;
    other.intensity = 1060;
    other.file = "elsewhere.mdb";
    rows.push_back(other);
    std::vector<DriftRow> inLatest = rows;
    inLatest.back().file = rows[rows.size() - 2].file;
    inLatest.back().day = lastDay + 0.9; // now the latest row, in the session's database

    const SeriesJudgement apart = judgeSeries(drift::analyseDrift(rows), {});
    EXPECT_EQ(apart.latestSessionRows, 3u);
    EXPECT_NE(apart.status, SeriesStatus::Out);
    const SeriesJudgement within = judgeSeries(drift::analyseDrift(inLatest), {});
    EXPECT_EQ(within.latestSessionRows, 4u);
    EXPECT_EQ(within.status, SeriesStatus::Out);
}

TEST(SeriesStatusTest, StatusWordsReadBack) {
    for (SeriesStatus status : {SeriesStatus::Out, SeriesStatus::Warn, SeriesStatus::Unknown,
                                SeriesStatus::TooFew, SeriesStatus::Ok})
        EXPECT_EQ(seriesStatusNamed(seriesStatusName(status)), status);
    EXPECT_EQ(seriesStatusNamed("too few"), std::nullopt);
    EXPECT_EQ(seriesStatusNamed("OUT"), std::nullopt);
}

} // namespace
} // namespace varnex::survey
