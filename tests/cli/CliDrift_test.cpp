// --summary, --break and --plot on the demo installation, whose standard 14
// drifts down until its detector is replaced on 2026-02-16.

#include "cli/CliApplication.h"

#include "support/CliRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace varnex::cli {
namespace {

// All tests of the suite share one copy of the demo, so none may change it; a test that needs
// other files makes a directory of its own.
class CliDriftTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demo_ = std::make_unique<test::TempDir>();
        demo_->copyFrom(VARNEX_DEMO_DIR);
    }
    // Removes the copy when the suite ends instead of leaving it to the destruction of static
    // objects.
    static void TearDownTestSuite() { demo_.reset(); }
    ~CliDriftTest() override {
        // With an error code, a failure to change back cannot throw out of the destructor.
        std::error_code ec;
        fs::current_path(savedCurrentDirectory_, ec); // start-up changes it
    }

    static std::string programDirectory() { return demo_->path().string(); }

    // Puts the shared installation, --recurse and --quiet before the test's own arguments. A test
    // that needs another installation calls runCliInProcess itself.
    static test::CliOutcome runCli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--program-dir", programDirectory(), "--recurse", "--quiet"});
        return test::runCliInProcess(std::move(args));
    }

    // Runs with a JSON summary and returns the whole document, rows included. It uses EXPECT
    // because ASSERT needs a function returning void; output that is not JSON makes parse throw,
    // which fails the test.
    static json summaryOf(std::vector<std::string> args) {
        args.insert(args.end(), {"--summary", "--format", "json"});
        const test::CliOutcome o = runCli(args);
        EXPECT_EQ(o.status, kExitOk) << o.err;
        EXPECT_EQ(o.err, "") << "the summary is in the document";
        return json::parse(o.out);
    }

    static std::unique_ptr<test::TempDir> demo_;
    // Initialised as each test object is built, before the test can run the program and change the
    // directory.
    fs::path savedCurrentDirectory_ = fs::current_path();
};

std::unique_ptr<test::TempDir> CliDriftTest::demo_;

// The rows of the document measured from first to last (dates YYYY-MM-DD, inclusive).
std::vector<double> intensitiesBetween(const json& doc, const std::string& first,
                                       const std::string& last) {
    std::vector<double> values;
    for (const json& row : doc["rows"]) {
        // The first ten characters are the date. Zero-padded ISO dates sort as text in calendar
        // order, so plain string comparison is enough.
        const std::string date = row["datetime"].get<std::string>().substr(0, 10);
        if (date >= first && date <= last)
            values.push_back(row["oncount_per_beam"].get<double>());
    }
    return values;
}

// Works out each segment's figures again from the rows of the same document, so summary and rows
// cannot drift apart unnoticed.
TEST_F(CliDriftTest, TheJsonSummaryMatchesTheRowsAndFindsTheDetectorStep) {
    const json doc = summaryOf({});
    const json& summary = doc["summary"];
    EXPECT_EQ(summary["rows"], doc["rows"].size());
    EXPECT_EQ(summary["zero_beam_rows"], doc["zero_beam_rows"]);
    EXPECT_EQ(summary["given_breaks"], json::array());
    // The suggested date lies midway between the sessions on either side of the step: 11 days
    // after 2026-02-04 and 11 days before 2026-02-26.
    EXPECT_EQ(summary["suggested_breaks"], json::array({"2026-02-15"}));
    ASSERT_EQ(summary["segments"].size(), 2u);
    std::size_t counted = 0;
    for (const json& segment : summary["segments"]) {
        SCOPED_TRACE(segment.dump());
        // The segment's own dates select its rows, both ends included; a row counted in the wrong
        // segment shows up as a different count.
        const std::vector<double> values = intensitiesBetween(
            doc, segment["first_date"].get<std::string>(), segment["last_date"].get<std::string>());
        ASSERT_EQ(segment["count"], values.size());
        counted += values.size();
        double mean = 0;
        for (double v : values)
            mean += v / static_cast<double>(values.size());
        double squares = 0;
        for (double v : values)
            squares += (v - mean) * (v - mean);
        // The rows hold the single-precision values' shortest texts.
        EXPECT_NEAR(segment["mean"].get<double>(), mean, 1e-7 * mean);
        // The sample standard deviation, divided by n - 1. The tolerance is scaled by the mean
        // because the rounding of the row values is relative to their size.
        EXPECT_NEAR(segment["standard_deviation"].get<double>(),
                    std::sqrt(squares / static_cast<double>(values.size() - 1)), 1e-7 * mean);
        // Accepts a slope from -0.75 to -0.25 percent a month, so both segments have to show the
        // downward drift.
        EXPECT_NEAR(segment["slope_percent_per_month"].get<double>(), -0.5, 0.25);
        const json& limits = segment["limits"];
        const double sigma = segment["moving_range_sigma"].get<double>();
        EXPECT_EQ(limits["sigma"], sigma);
        // Control limits three sigma to each side lie six sigma apart, whatever the centre at the
        // first point is.
        EXPECT_NEAR(limits["upper_control"][0].get<double>() -
                        limits["lower_control"][0].get<double>(),
                    6 * sigma, 1e-9 * mean);
    }
    EXPECT_EQ(counted, doc["rows"].size()) << "the segments hold every row once";
    EXPECT_EQ(summary["segments"][0]["last_date"], "2026-02-04");
    EXPECT_EQ(summary["segments"][1]["first_date"], "2026-02-26");
}

TEST_F(CliDriftTest, GivenBreaksCutTheSegmentsAndSinceLeavesRowsOut) {
    // A break is a date with an optional note after the equals sign. The quote and the backslash
    // in the note test its escaping in the JSON; "\\n" here is a backslash and an n, not a line
    // break.
    const json summary = summaryOf({"--break", "2025-09-15=crystal \"B\" fitted\\new", "--break",
                                    "2026-06-01", "--since", "2025-06-01"})["summary"];
    EXPECT_EQ(summary["given_breaks"],
              json::parse(R"([{"date": "2025-09-15", "note": "crystal \"B\" fitted\\new"},
                              {"date": "2026-06-01", "note": ""}])"));
    EXPECT_EQ(summary["suggested_breaks"], json::array({"2026-02-15"}));
    // Two given breaks and the suggested one make three cuts and so four segments.
    ASSERT_EQ(summary["segments"].size(), 4u);
    EXPECT_EQ(summary["segments"][0]["first_date"], "2025-06-09");
    // A break's own date belongs to the segment it starts: that one may begin on 2025-09-15, and
    // the one before has to end earlier.
    EXPECT_GE(summary["segments"][1]["first_date"].get<std::string>(), "2025-09-15");
    EXPECT_LT(summary["segments"][0]["last_date"].get<std::string>(), "2025-09-15");
    EXPECT_GE(summary["segments"][3]["first_date"].get<std::string>(), "2026-06-01");
    // Each segment names the given break it starts with, if one does.
    EXPECT_EQ(summary["segments"][0]["break"], nullptr);
    EXPECT_EQ(summary["segments"][1]["break"], "2025-09-15");
    EXPECT_EQ(summary["segments"][1]["break_note"], "crystal \"B\" fitted\\new");
    EXPECT_EQ(summary["segments"][2]["break"], nullptr) << "the suggested break starts it";
    EXPECT_EQ(summary["segments"][3]["break"], "2026-06-01");
    EXPECT_EQ(summary["segments"][3]["break_note"], "");
}

// Copies the two years under names that reverse their order in the walk, then expects the same
// summary as for the demo itself.
TEST_F(CliDriftTest, RowsOfDatabasesFoundOutOfTimeOrderAreSummarisedInTimeOrder) {
    // The walk finds 2026 (named a-...) before 2025 (b-...).
    test::TempDir runs;
    fs::copy(demo_->path() / "UserData" / "2026", runs.path() / "a-2026",
             fs::copy_options::recursive);
    fs::copy(demo_->path() / "UserData" / "2025", runs.path() / "b-2025",
             fs::copy_options::recursive);
    const json mixed = summaryOf({"--dir", runs.path().string()});
    // Stops here if nothing was found, since the next check reads the first row.
    ASSERT_GT(mixed["rows"].size(), 0u);
    EXPECT_EQ(mixed["rows"][0]["datetime"].get<std::string>().substr(0, 4), "2026")
        << "the rows come in walk order";
    // The same analysis; the flagged points name their files where the walk found them.
    json summary = mixed["summary"];
    json demo = summaryOf({})["summary"];
    // Only the file paths may differ between the two trees. Going through pointers lets one loop
    // erase them from both summaries, so that the rest can be compared whole.
    for (json* points : {&summary["flagged_points"], &demo["flagged_points"]})
        for (json& point : *points)
            point.erase("file");
    EXPECT_EQ(summary, demo);
}

TEST_F(CliDriftTest, ABackupCopyInTheTreeIsReportedButAnalysedOnce) {
    // A backup of the first half of 2026 (51 rows) inside the searched tree.
    test::TempDir installation;
    // An installation of its own, because the backup added below would change the one the other
    // tests share.
    installation.copyFrom(VARNEX_DEMO_DIR);
    const fs::path year = installation.path() / "UserData" / "2026";
    const fs::path backup = installation.path() / "UserData" / "dup" / "backup" / "2026";
    for (const char* month : {"01", "02", "03", "04", "05", "06"}) {
        // The parent directories have to exist first: fs::copy does not create missing ones above
        // its target.
        fs::create_directories(backup / month);
        fs::copy(year / month, backup / month, fs::copy_options::recursive);
    }
    const test::CliOutcome o =
        test::runCliInProcess({"--program-dir", installation.path().string(), "--recurse",
                               "--quiet", "--summary", "--format", "json"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json doc = json::parse(o.out);
    // The report keeps all 227 + 51 = 278 rows; leaving out duplicates concerns only the summary.
    EXPECT_EQ(doc["rows"].size(), 227u + 51u) << "the report lists every row found";
    // The walk finds the copies after the originals: each row of a copy is a duplicate.
    std::vector<std::string> copies;
    for (const json& row : doc["rows"]) {
        // Collects each copied file once, in the order the report first names it, because the
        // summary's list is compared in order too.
        const std::string file = row["file"].get<std::string>();
        if (file.find("/dup/backup/") != std::string::npos &&
            std::find(copies.begin(), copies.end(), file) == copies.end())
            copies.push_back(file);
    }
    ASSERT_FALSE(copies.empty());
    const json& summary = doc["summary"];
    EXPECT_EQ(summary["rows"], 227);
    EXPECT_EQ(summary["duplicate_rows"], 51);
    std::vector<std::string> named;
    for (const json& file : summary["duplicate_files"])
        named.push_back(file["path"].get<std::string>());
    // The copies have to be named as the duplicates, not their originals.
    EXPECT_EQ(named, copies);
    // Counted once, the copies change nothing of the analysis.
    json demo = summaryOf({})["summary"];
    EXPECT_FALSE(demo.contains("duplicate_rows")) << "only when rows were left out";
    EXPECT_FALSE(demo.contains("duplicate_files"));
    EXPECT_EQ(summary["segments"], demo["segments"]);
    // Checks the sigma to three decimals. A copied row beside its original in time order would add
    // a moving range of zero and pull the sigma down.
    EXPECT_NEAR(summary["segments"][1]["moving_range_sigma"].get<double>(), 3.020, 5e-4);

    const test::CliOutcome table = test::runCliInProcess(
        {"--program-dir", installation.path().string(), "--recurse", "--quiet", "--summary"});
    // The comma after the first path shows that more duplicate files follow it in the message.
    EXPECT_NE(table.err.find("227 rows in 2 segments; 2 rows with a zero beam left out; "
                             "51 duplicates left out\n"
                             "Duplicates (measurements found before) in: " +
                             copies.front() + ", "),
              std::string::npos)
        << table.err;
}

TEST_F(CliDriftTest, TheTableGoesToStandardErrorLeavingTheReportAlone) {
    // The run without a summary is the yardstick: standard output has to be identical when the
    // table is asked for as well.
    const test::CliOutcome plain = runCli({});
    const test::CliOutcome o = runCli({"--summary", "--break", "2025-09-15=detector replaced"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(o.out, plain.out);
    // One given break and the suggested one make three segments.
    EXPECT_NE(o.err.find("227 rows in 3 segments; 2 rows with a zero beam left out"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("Breaks suggested: 2026-02-15; given: 2025-09-15 (detector replaced)\n"),
              std::string::npos);
    // The given break lies before the suggested one, so the segment after the detector step is now
    // the third, with 104 rows.
    EXPECT_NE(o.err.find("\n  3  2026-02-26  2026-12-28    104 "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("trend line"), std::string::npos);
    EXPECT_EQ(o.err.find("duplicate"), std::string::npos) << "the demo has none";
}

// The demo measures 3 to 8 rows a session, 45 sessions in all.
TEST_F(CliDriftTest, PerSessionAnalysesTheMeansOfEachDaysRowsAndSaysSo) {
    // The run by rows gives the comparison values; it reports the 45 sessions too, but its unit
    // stays the row.
    const json byRow = summaryOf({})["summary"];
    EXPECT_EQ(byRow["unit"], "row");
    EXPECT_EQ(byRow["sessions"], 45);
    const json bySession = summaryOf({"--per-session"})["summary"];
    EXPECT_EQ(bySession["unit"], "session");
    EXPECT_EQ(bySession["sessions"], 45);
    EXPECT_EQ(bySession["rows"], 227) << "the rows, as the document has them";
    EXPECT_EQ(bySession["suggested_breaks"], byRow["suggested_breaks"]);
    ASSERT_EQ(bySession["segments"].size(), 2u);
    std::size_t points = 0;
    // Averaging changes the number of points but not where the segments begin and end.
    for (std::size_t k = 0; k < 2; ++k) {
        const json& session = bySession["segments"][k];
        const json& row = byRow["segments"][k];
        points += session["count"].get<std::size_t>();
        EXPECT_EQ(session["first_date"], row["first_date"]) << k;
        EXPECT_EQ(session["last_date"], row["last_date"]) << k;
        // A session's rows share its peak search's offset: taken for
        // independent measurements, they make its slope look surer than it is.
        EXPECT_GT(session["offset"]["slope_per_month_error"].get<double>(),
                  1.5 * row["offset"]["slope_per_month_error"].get<double>())
            << k;
    }
    // The run of 8 rows below the trend line in early 2025 is three sessions' rows.
    EXPECT_EQ(byRow["segments"][0]["run_rules"]["eight_on_one_side"], 8);
    EXPECT_EQ(bySession["segments"][0]["run_rules"]["eight_on_one_side"], 0);
    // The points of both segments add up to the 45 sessions, so no session is lost or split
    // between segments.
    EXPECT_EQ(points, 45u);

    // The printed table has to make the unit plain as well, in its first line and in the column
    // heading Sessions.
    const test::CliOutcome table = runCli({"--summary", "--per-session"});
    ASSERT_EQ(table.status, kExitOk) << table.err;
    EXPECT_NE(table.err.find("Drift of OnCount/Beam and Offset: 45 session means of 227 rows in 2 "
                             "segments; 2 rows with a zero beam left out\n"),
              std::string::npos)
        << table.err;
    EXPECT_NE(table.err.find("\nSeg  First       Last     Sessions       Mean "), std::string::npos)
        << table.err;
}

// The option is refused before any report is written: standard output stays empty and the message
// names the options it needs beside it.
TEST_F(CliDriftTest, PerSessionWithoutSummaryOrPlotIsAUsageError) {
    const test::CliOutcome o = runCli({"--per-session"});
    EXPECT_EQ(o.status, kExitUsage);
    EXPECT_NE(o.err.find("option '--per-session' averages the sessions of --summary, --plot and "
                         "--report: add one of them"),
              std::string::npos)
        << o.err;
    EXPECT_EQ(o.out, "");
}

#ifndef VARNEX_PLOT_MODULE_PATH
// Built without the Qt parts (VARNEX_GUI=OFF): --plot says so and draws nothing.
TEST_F(CliDriftTest, PlotSaysThatThisBuildCannotDraw) {
    test::TempDir out;
    const std::string png = (out.path() / "drift.png").string();
    const test::CliOutcome o = runCli({"--plot", png});
    // A plot that cannot be drawn counts as failed output, not as wrong usage, and leaves no file
    // behind.
    EXPECT_EQ(o.status, kExitOutputFailed);
    EXPECT_NE(o.err.find("varnex-cli: cannot write " + png +
                         ": this varnex-cli was built without Qt Charts"),
              std::string::npos)
        << o.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}
#else
TEST_F(CliDriftTest, PlotWritesTheChartsAsPngOrSvgWithoutADisplay) {
    test::TempDir out;
    const std::string png = (out.path() / "drift.png").string();
    // The suffix is in capitals on purpose: the picture format has to be recognised whatever the
    // case.
    const std::string svg = (out.path() / "drift.SVG").string();
    // Drawing takes up the user's locale for a while, and gives it back.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // Gives the drawing a named locale to take up, so that one not given back shows in the
    // comparison below. The variable is removed before any check can leave the test early.
    setenv("LC_ALL", "C.UTF-8", 1);
    test::CliOutcome o = runCli({"--plot", png, "--format", "csv"});
    unsetenv("LC_ALL");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale);
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(o.err, "") << "no word of the offscreen platform";
    const std::string picture = out.read("drift.png");
    // A floor on the size tells a real chart from a stub and makes sure there are bytes for the
    // signature check.
    ASSERT_GT(picture.size(), 10000u);
    // The eight bytes that every PNG file starts with.
    EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");

    o = runCli({"--plot", svg, "--summary"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const std::string drawing = out.read("drift.SVG");
    EXPECT_NE(drawing.find("<svg"), std::string::npos);
    EXPECT_NE(drawing.find("Standard 14: Si ka, spectrometer 1, TAP, 15 kV"), std::string::npos);
    // By rows, the title must not speak of session means; the next run, which writes over the same
    // file, has to.
    EXPECT_EQ(drawing.find("session means"), std::string::npos);

    // Here --plot alone is enough to make --per-session valid, without --summary.
    o = runCli({"--plot", svg, "--per-session"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_NE(out.read("drift.SVG")
                  .find("Standard 14: Si ka, spectrometer 1, TAP, 15 kV, session "
                        "means"),
              std::string::npos);

    // The parent directory does not exist, and the program is expected to report the system's
    // error instead of creating it.
    const std::string nowhere = (out.path() / "missing" / "drift.png").string();
    o = runCli({"--plot", nowhere});
    EXPECT_EQ(o.status, kExitOutputFailed);
    EXPECT_NE(o.err.find("varnex-cli: cannot write " + nowhere + ": No such file or directory\n"),
              std::string::npos)
        << o.err;
}
#endif

} // namespace
} // namespace varnex::cli
