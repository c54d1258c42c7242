// The survey run's course: what it tells its observer, a cancel, and the
// databases it cannot read.

#include "SurveyFixture.h"

#include "survey/SurveyReportRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace varnex::test {
namespace {

namespace fs = std::filesystem;

// Notes what the run reports and can raise the cancel flag from inside a callback. The cancel
// therefore falls at a known database and does not depend on timing.
struct Recorder : survey::SurveyObserver {
    void filesFound(const PathList& files) override { found = files.size(); }
    void fileFinished(std::size_t index, const survey::SurveyFile& file) override {
        finished.push_back(index);
        statuses.push_back(file.status);
        // A null pointer means that this recorder does not cancel. The index is noted before the
        // flag is raised, so the database that triggers the cancel is among the finished ones.
        if (cancel && index == cancelAfter)
            cancel->store(true);
    }
    std::size_t found = 0;
    std::vector<std::size_t> finished;
    std::vector<SearchFileStatus> statuses;
    // Not owned: the flag belongs to the test and must outlive the run.
    std::atomic<bool>* cancel = nullptr;
    std::size_t cancelAfter = 0;
};

class SurveyRunTest : public SurveyFixture {
  protected:
    void SetUp() override {
        load("suite");
        // Three copies of one database hold the same series, so rows from different files meet in
        // one series and the file names alone tell them apart.
        for (const char* name : {"a.mdb", "b.mdb", "c.mdb"})
            fs::copy_file(testData("rundb/symbol-case.mdb"), runs.path() / name);
    }
    TempDir runs;
};

TEST_F(SurveyRunTest, TheObserverHearsOfEveryDatabaseInWalkOrder) {
    // The name sorts last, so the skipped database is the one behind statuses.back(). Being
    // skipped does not make the survey incomplete.
    fs::copy_file(testData("rundb/no-file-table.mdb"), runs.path() / "d.mdb");
    Recorder recorder;
    const survey::SurveyResult result =
        survey::runSurvey(config(), settingsFor(runs.path().string(), false), &recorder);
    EXPECT_EQ(result.outcome, survey::SurveyOutcome::Completed);
    EXPECT_EQ(recorder.found, 4u);
    EXPECT_EQ(recorder.finished, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(recorder.statuses.back(), SearchFileStatus::Skipped);
    ASSERT_EQ(result.files.size(), 4u);
    EXPECT_GT(result.files[0].rows, 0);
    EXPECT_FALSE(result.series.empty());
}

TEST_F(SurveyRunTest, ACancelKeepsWhatWasReadAndLeavesTheRestUnread) {
    std::atomic<bool> cancel = false;
    Recorder recorder;
    recorder.cancel = &cancel;
    recorder.cancelAfter = 0;
    survey::SurveySettings settings = settingsFor(runs.path().string(), false);
    // The recorder and the settings point to the same flag: the one raises it, the other lets the
    // run see it.
    settings.cancel = &cancel;
    const survey::SurveyResult result = survey::runSurvey(config(), settings, &recorder);
    EXPECT_EQ(result.outcome, survey::SurveyOutcome::Cancelled);
    // The unread databases are not reported as finished, yet they stay in result.files as
    // NotSearched.
    EXPECT_EQ(recorder.finished, (std::vector<std::size_t>{0}));
    ASSERT_EQ(result.files.size(), 3u);
    EXPECT_EQ(result.files[0].status, SearchFileStatus::Searched);
    EXPECT_EQ(result.files[1].status, SearchFileStatus::NotSearched);
    EXPECT_EQ(result.files[2].status, SearchFileStatus::NotSearched);
    for (const survey::SurveySeries& series : result.series)
        for (const SearchReportRow& row : survey::reportRows(result, series))
            EXPECT_EQ(row.file, (runs.path() / "a.mdb").string());

    // A cancel after the last database leaves the survey complete, as a search.
    cancel = false;
    // A fresh recorder also loses its pointer to the flag, so it has to be set again. Index 2 is
    // the last of the three databases.
    recorder = Recorder{};
    recorder.cancel = &cancel;
    recorder.cancelAfter = 2;
    EXPECT_EQ(survey::runSurvey(config(), settings, &recorder).outcome,
              survey::SurveyOutcome::Completed);
}

TEST_F(SurveyRunTest, ADatabaseASearchStopsOnIsListedAndTheRestRead) {
    // In walk order both files fall between b and c, so c shows whether the run went on after
    // them.
    fs::copy_file(testData("rundb/no-type-column.mdb"), runs.path() / "b2.mdb");
    fs::copy_file(testData("rundb/not-a-database.mdb"), runs.path() / "b3.mdb");
    const survey::SurveyResult result = runSurvey(settingsFor(runs.path().string(), false));
    EXPECT_EQ(result.outcome, survey::SurveyOutcome::Incomplete);
    ASSERT_EQ(result.files.size(), 5u);
    // Walk order: a, b, b2, b3, c.
    EXPECT_EQ(result.files[2].status, SearchFileStatus::Unreadable);
    // Both bad databases are Unreadable; stopsSearch is what tells them apart, and this one is
    // what makes the outcome Incomplete.
    EXPECT_TRUE(result.files[2].stopsSearch);
    EXPECT_NE(result.files[2].message.find("b2.mdb"), std::string::npos) << result.files[2].message;
    // Recognition could not read it: the search passes over it too.
    EXPECT_EQ(result.files[3].status, SearchFileStatus::Unreadable);
    EXPECT_FALSE(result.files[3].stopsSearch);
    EXPECT_EQ(result.files[4].status, SearchFileStatus::Searched);
}

TEST_F(SurveyRunTest, NothingToSurveyIsARefusal) {
    TempDir empty;
    const survey::SurveyResult result = runSurvey(settingsFor(empty.path().string(), false));
    EXPECT_EQ(result.outcome, survey::SurveyOutcome::Refused);
    // The refusal is returned as text for the caller to show, and the user interface hears nothing
    // of it.
    EXPECT_EQ(result.refusal, "No .MDB file were found");
    EXPECT_TRUE(ui.messages.empty()) << "nothing is shown";
}

} // namespace
} // namespace varnex::test
