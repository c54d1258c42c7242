// varnex-cli --survey on the demo installation: its options, the table, the
// CSV and the JSON document, and the exit status as for a search.

#include "cli/CliApplication.h"
#include "cli/SurveyColumns.h"
#include "commandline/ExitStatus.h"

#include "support/CliRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace varnex::cli {
namespace {

// Splits at '\n' only, so a CR before it stays: "a\r\nb\r\n" gives "a\r" and "b\r". The final line
// feed adds no empty entry.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// All tests share one copy of the demo installation, made once before the first test, so a test
// must not change its databases. Working on a copy also keeps files made by start-up out of the
// source demo.
class CliSurveyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demo_ = std::make_unique<test::TempDir>();
        demo_->copyFrom(VARNEX_DEMO_DIR);
    }
    static void TearDownTestSuite() { demo_.reset(); }
    // Runs after each test and before TearDownTestSuite, so the process has left the demo copy
    // when that is released. The error_code overload reports failure without throwing, which in a
    // destructor would end the test program.
    ~CliSurveyTest() override {
        std::error_code ec;
        fs::current_path(savedCurrentDirectory_, ec); // start-up changes it
    }

    // Puts the common options in front of the caller's. --quiet drops the closing line, so a test
    // that needs that line calls runCliInProcess itself.
    static test::CliOutcome survey(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {"--program-dir", demo_->path().string(), "--survey", "--recurse", "--quiet"});
        return test::runCliInProcess(std::move(args));
    }
    // For surveys expected to succeed. A failed status is recorded but parsing still goes on, and
    // output that is not JSON throws, which fails the test.
    static json document(std::vector<std::string> args) {
        args.insert(args.end(), {"--format", "json"});
        const test::CliOutcome o = survey(args);
        EXPECT_EQ(o.status, kExitOk) << o.err;
        return json::parse(o.out);
    }

    static std::unique_ptr<test::TempDir> demo_;
    // Initialised when the fixture is built, before the test body can start the program and change
    // the directory.
    fs::path savedCurrentDirectory_ = fs::current_path();
};
std::unique_ptr<test::TempDir> CliSurveyTest::demo_;

TEST_F(CliSurveyTest, TheTableListsTheMostWorryingSeriesFirst) {
    const test::CliOutcome o = survey({});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(o.err, "") << "--quiet: no closing line for a complete survey";
    const std::vector<std::string> table = lines(o.out);
    ASSERT_GT(table.size(), 3u);
    EXPECT_EQ(table[0].rfind("Element  Line  Spec  Crystal  kV  Std  Rows  First", 0), 0u)
        << table[0];
    // Most worrying first; the index in this list is the rank compared below.
    const std::vector<std::string> order{"out", "warn", "unknown", "too-few", "ok"};
    std::size_t rank = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
        // order.size() means that no status was found in the row, which the assertion below turns
        // into a failure.
        std::size_t found = order.size();
        // The two spaces on each side keep a status from matching inside another word; ends_with
        // covers a status in the last column, with nothing after it.
        for (std::size_t r = 0; r < order.size(); ++r)
            if (table[i].find("  " + order[r] + "  ") != std::string::npos ||
                table[i].ends_with("  " + order[r]))
                found = std::min(found, r);
        ASSERT_LT(found, order.size()) << table[i];
        // Ranks may repeat but not fall: 0, 0, 1, 4 passes, while 1 followed by 0 fails.
        EXPECT_GE(found, rank) << table[i];
        rank = found;
    }
    // Standard 14's silicon, the demo's drifting series, is there with its break.
    EXPECT_NE(o.out.find("Si       ka    1     TAP      15   14   227  2025-01-06  2026-12-28"),
              std::string::npos)
        << o.out;
}

TEST_F(CliSurveyTest, TheClosingLineCountsTheSeriesByStatus) {
    const test::CliOutcome o = test::runCliInProcess(
        {"--program-dir", demo_->path().string(), "--survey", "--recurse", "--format", "csv"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_NE(o.err.find("varnex-cli: survey complete: "), std::string::npos) << o.err;
    // Both counts depend on the demo's contents, so adding or removing a database there means
    // changing them here. One file of the 55 is not a run database, and the survey still counts as
    // complete.
    EXPECT_NE(o.err.find(" from 54 run databases of 55 files\n"), std::string::npos) << o.err;
}

TEST_F(CliSurveyTest, CsvAndJsonHoldTheSameFields) {
    const test::CliOutcome csv = survey({"--format", "csv"});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::string> records = lines(csv.out);
    std::string header;
    // Built from the same column table that the JSON check uses, with a comma before every name
    // but the first.
    for (const SeriesColumn& column : kSeriesColumns)
        header += (header.empty() ? "" : ",") + std::string(column.name);
    // The records end in CR LF and lines() leaves the CR on.
    EXPECT_EQ(records.front(), header + "\r");

    const json doc = document({});
    // One more record than series, for the header. This holds only while no field contains a line
    // feed, as lines() knows nothing of quoting.
    EXPECT_EQ(doc["series"].size() + 1, records.size());
    EXPECT_TRUE(doc["complete"].get<bool>());
    EXPECT_EQ(doc["outcome"], "completed");
    for (const json& series : doc["series"])
        for (const SeriesColumn& column : kSeriesColumns)
            EXPECT_TRUE(series.contains(column.name)) << column.name;
    // Each series holds its rows, each with the report line a search writes.
    const json& first = doc["series"].front();
    EXPECT_EQ(first["report_rows"].size(), first["rows"].get<std::size_t>());
    // Must stop the test here, since indexing an empty constant array below is undefined
    // behaviour.
    ASSERT_FALSE(first["report_rows"].empty());
    EXPECT_EQ(first["report_rows"][0]["symbol"], first["element"]);
    EXPECT_TRUE(first["report_rows"][0]["report_line"].is_string());
}

TEST_F(CliSurveyTest, StatusAndMinRowsChooseTheSeriesListed) {
    // The unfiltered survey supplies the expected counts, so this test needs no fixed numbers from
    // the demo.
    const json all = document({});
    std::size_t outOrWarn = 0, many = 0;
    for (const json& series : all["series"]) {
        outOrWarn += series["status"] == "out" || series["status"] == "warn";
        many += series["rows"].get<std::size_t>() >= 200;
    }
    // Without such a series the status filter would be compared with an empty list and prove
    // little.
    ASSERT_GT(outOrWarn, 0u);
    const json worrying = document({"--status", "out,warn"});
    EXPECT_EQ(worrying["series"].size(), outOrWarn);
    for (const json& series : worrying["series"])
        EXPECT_TRUE(series["status"] == "out" || series["status"] == "warn");
    // The limit is inclusive: a series of exactly 200 rows is counted above and must be listed.
    EXPECT_EQ(document({"--min-rows", "200"})["series"].size(), many);
    EXPECT_EQ(document({"--status", "unknown", "--min-rows", "1"})["series"].size(), 0u)
        << "an unknown series has no rows";
}

TEST_F(CliSurveyTest, ALowerSlopeThresholdWarnsOfMoreSeries) {
    const auto warned = [](const json& doc) {
        return std::count_if(doc["series"].begin(), doc["series"].end(),
                             [](const json& s) { return s["status"] == "warn"; });
    };
    const json usual = document({});
    // Same data and a lower limit, so the series that warn can only be told apart by the option.
    const json strict = document({"--warn-slope", "0.2"});
    EXPECT_EQ(strict["warn_slope_percent_per_month"], 0.2);
    EXPECT_GT(warned(strict), warned(usual));
}

TEST_F(CliSurveyTest, DatesNarrowTheRowsOfEachSeries) {
    const json doc = document({"--since", "2026-03-01", "--until", "2026-06-30"});
    for (const json& series : doc["series"])
        for (const json& row : series["report_rows"]) {
            // Dates written year first sort as text. A time after the date makes "2026-06-30
            // 14:05" greater than "2026-06-30", so the upper check uses the following day to let
            // in all of the last one.
            const std::string date = row["datetime"];
            EXPECT_GE(date, "2026-03-01");
            EXPECT_LT(date, "2026-07-01");
        }
}

TEST_F(CliSurveyTest, UsageErrors) {
    // Matched by index with the problems below: a new case needs its message at the same place.
    // Each case needs at least two arguments, as the second labels a failure.
    const std::vector<std::vector<std::string>> cases{
        {"--survey", "--status", "bad"},
        {"--survey", "--element", "Fe"},
        {"--survey", "--summary"},
        {"--survey", "--warn-slope", "0"},
        {"--survey", "--min-rows", "-1"},
        {"--min-rows", "5"},
        {"--warn-slope", "2"},
    };
    const std::vector<std::string> problems{
        "option '--status' takes statuses of out, warn, unknown, too-few and ok, separated by "
        "commas, not 'bad'",
        "option '--element' belongs to one search; --survey looks at every standard: leave it "
        "out",
        "option '--summary' belongs to one search; --survey looks at every standard: leave it "
        "out",
        "option '--warn-slope' takes a number of percent per month above 0, not '0'",
        "option '--min-rows' takes a whole number from 0, not '-1'",
        "option '--min-rows' acts on the survey: add --survey",
        "option '--warn-slope' acts on the survey: add --survey",
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Built by hand because survey() would add --survey, which the last two cases must lack.
        std::vector<std::string> args{"--program-dir", demo_->path().string()};
        args.insert(args.end(), cases[i].begin(), cases[i].end());
        const test::CliOutcome o = test::runCliInProcess(args);
        EXPECT_EQ(o.status, kExitUsage) << cases[i][1];
        EXPECT_NE(o.err.find("varnex-cli: " + problems[i] + "\n"), std::string::npos) << o.err;
    }
}

TEST_F(CliSurveyTest, ADatabaseASearchStopsOnLeavesTheSurveyIncomplete) {
    // The unreadable database sits between two good ones by name, so reading has to go on past a
    // failure.
    test::TempDir runs;
    fs::copy_file(fs::path(VARNEX_DEMO_DIR) / "UserData/2026/03/2026-03-09_run.mdb",
                  runs.path() / "a.mdb");
    fs::copy_file(test::testData("rundb/no-type-column.mdb"), runs.path() / "b.mdb");
    fs::copy_file(fs::path(VARNEX_DEMO_DIR) / "UserData/2026/03/2026-03-16_run.mdb",
                  runs.path() / "c.mdb");
    // Calls survey() and not document(), which expects a successful status.
    const test::CliOutcome o = survey({"--dir", runs.path().string(), "--format", "json"});
    EXPECT_EQ(o.status, kExitSearchFailed);
    EXPECT_NE(o.err.find((runs.path() / "b.mdb").string() + " not read: "), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("varnex-cli: survey incomplete: "), std::string::npos) << o.err;
    // Standard output must still be a whole JSON document although the run failed; the failure is
    // told in its fields and on standard error.
    const json doc = json::parse(o.out);
    EXPECT_FALSE(doc["complete"].get<bool>());
    ASSERT_EQ(doc["files_not_read"].size(), 1u);
    EXPECT_EQ(doc["files_not_read"][0]["path"], (runs.path() / "b.mdb").string());
    // The databases on either side are read.
    std::size_t rows = 0;
    for (const json& series : doc["series"])
        for (const json& row : series["report_rows"])
            rows += row["file"] != (runs.path() / "a.mdb").string() ? 0 : 1;
    EXPECT_GT(rows, 0u);
}

TEST_F(CliSurveyTest, NoDatabaseRefusesTheSurvey) {
    test::TempDir empty;
    // The error appears in spite of --quiet, which silences the closing line but not a refusal.
    const test::CliOutcome o = survey({"--dir", empty.path().string()});
    EXPECT_EQ(o.status, kExitSearchFailed);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "varnex-cli: No .MDB file were found\n");
}

} // namespace
} // namespace varnex::cli
