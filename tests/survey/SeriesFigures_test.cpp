// The latest break a series' figures name: only a break that cuts the
// series' own rows, whichever series the user gave it for.

#include "survey/SeriesFigures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace varnex::survey {
namespace {

// One row a day from day 100 to day 129, at noon.
SurveySeries seriesWithBreaks(const std::vector<double>& breakDays) {
    std::vector<drift::DriftRow> rows;
    for (int day = 100; day < 130; ++day) {
        drift::DriftRow row;
        row.day = day + 0.5;
        row.intensity = 1000 + day % 3;
        rows.push_back(row);
    }
    drift::DriftSettings settings;
    settings.suggestBreaks = false;
    for (const double day : breakDays)
        settings.breaks.push_back(drift::GivenBreak{day, ""});
    SurveySeries series;
    series.drift = drift::analyseDrift(rows, settings);
    return series;
}

TEST(SeriesFiguresTest, TheLastBreakIsTheLatestThatCutsTheSeriesRows) {
    const struct {
        const char* what;
        std::vector<double> breaks;
        std::optional<double> lastBreak;
    } cases[] = {
        {"no break", {}, std::nullopt},
        {"before the first row", {50}, std::nullopt},
        {"on the first row's day", {100}, std::nullopt},
        {"within", {110}, 110},
        {"on the last row's day", {129}, 129},
        {"after the last row", {200}, std::nullopt},
        {"within and after", {110, 200}, 110},
        {"two within", {105, 120}, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(seriesFigures(seriesWithBreaks(c.breaks)).lastBreak, c.lastBreak);
    }
}

} // namespace
} // namespace varnex::survey
