// The survey's promise: each series holds exactly the report lines, in the
// same order, that one search with the series' criteria writes over the same
// directory.

#include "SurveyFixture.h"

#include "survey/SeriesKey.h"
#include "survey/SurveyReportRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> reportLines(const std::vector<SearchReportRow>& rows) {
    std::vector<std::string> lines;
    for (const SearchReportRow& row : rows)
        lines.push_back(row.reportLine);
    return lines;
}

class SurveyInvariantTest : public SurveyFixture {
  protected:
    // Every series of the survey against its own search; returns the series.
    std::size_t checkEverySeries(const survey::SurveySettings& settings) {
        const survey::SurveyResult result = runSurvey(settings);
        EXPECT_NE(result.outcome, survey::SurveyOutcome::Refused) << result.refusal;
        std::size_t compared = 0;
        for (const survey::SurveySeries& series : result.series) {
            const SearchCriteria criteria = survey::seriesCriteria(series.key);
            const SearchResult searched = search(criteria, settings);
            const std::string name = series.key.element + " " + series.key.xray + " " +
                                     std::to_string(series.key.motor) + " " + series.key.crystal +
                                     " " + std::to_string(series.key.kilovolts) + " kV std " +
                                     std::to_string(series.key.standard);
            if (!series.reason.empty()) {
                // Known to the search run or not, the survey holds no lines for it.
                EXPECT_TRUE(series.rows.empty()) << name;
                continue;
            }
            ++compared;
            EXPECT_EQ(searched.headingLine, result.headingLine) << name;
            EXPECT_EQ(reportLines(survey::reportRows(result, series)), reportLines(searched.rows))
                << name;
            EXPECT_EQ(series.zeroBeamRows, searched.totals.zeroBeamRows) << name;
        }
        return compared;
    }
};

TEST_F(SurveyInvariantTest, EverySeriesOfTheDemoIsItsSearch) {
    load(VARNEX_DEMO_DIR);
    const survey::SurveySettings settings = settingsFor(programDirectory() + "/UserData", true);
    EXPECT_GE(checkEverySeries(settings), 2u);
}

TEST_F(SurveyInvariantTest, EverySeriesOfTheDemoIsItsSearchWithoutDeadtimeCorrection) {
    load(VARNEX_DEMO_DIR);
    survey::SurveySettings settings = settingsFor(programDirectory() + "/UserData", true);
    settings.useDeadtimeCorrection = false;
    EXPECT_GE(checkEverySeries(settings), 2u);
}

// A database a search stops on stops every search: the survey lists it and
// reads the rest, and the promise holds over the databases without it.
TEST_F(SurveyInvariantTest, EverySeriesOfTheFixturesIsItsSearch) {
    load("suite");
    for (const char* fixtures : {"rundb", "rundb-search"}) {
        SCOPED_TRACE(fixtures);
        const survey::SurveySettings all = settingsFor(testData(fixtures).string(), false);
        const survey::SurveyResult first = runSurvey(all);
        TempDir readable;
        bool stops = false;
        for (const survey::SurveyFile& file : first.files) {
            stops = stops || file.stopsSearch;
            if (!file.stopsSearch)
                fs::copy_file(file.path, readable.path() / fs::path(file.path).filename());
        }
        if (stops) {
            EXPECT_EQ(first.outcome, survey::SurveyOutcome::Incomplete);
            ASSERT_FALSE(first.series.empty());
            EXPECT_EQ(search(survey::seriesCriteria(first.series.front().key), all).outcome,
                      SearchOutcome::Stopped);
        }
        const survey::SurveySettings rest = settingsFor(readable.path().string(), false);
        EXPECT_EQ(runSurvey(rest).outcome, survey::SurveyOutcome::Completed);
        EXPECT_GE(checkEverySeries(rest), 1u);
    }
}

} // namespace
} // namespace varnex::test
