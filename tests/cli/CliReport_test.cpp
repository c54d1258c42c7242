// varnex-cli --survey --report on the demo installation, the real executable
// and its plot module: the pages the PDF holds and what they say, checked
// against the survey's JSON document of the same run (pdfinfo and pdftotext,
// of poppler-utils).

#include "commandline/ExitStatus.h"

#include "support/CliRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace varnex::cli {
namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Blanks and line ends as single blanks: pdftotext breaks lines where the page does.
std::string oneLine(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class CliReportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demo_ = std::make_unique<test::TempDir>();
        demo_->copyFrom(VARNEX_DEMO_DIR);
    }
    static void TearDownTestSuite() { demo_.reset(); }

    // varnex-cli surveying the demo with more options; standard output to
    // "out", standard error to "err" in streams_.
    test::CliOutcome survey(const std::string& more) const {
        return run(quoted(VARNEX_CLI_PATH) + " --program-dir " + quoted(demo_->path().string()) +
                   " --survey --recurse " + more);
    }

    test::CliOutcome run(const std::string& command) const {
        const int wait = std::system((command + " >" + quoted(streams_.dirWithSlash() + "out") +
                                      " 2>" + quoted(streams_.dirWithSlash() + "err"))
                                         .c_str());
        EXPECT_TRUE(WIFEXITED(wait)) << "ended by a signal: " << streams_.read("err");
        return {WEXITSTATUS(wait), streams_.read("out"), streams_.read("err")};
    }

    std::string pdf(const std::string& name) const { return (streams_.path() / name).string(); }

    int pages(const std::string& file) const {
        const test::CliOutcome info = run("pdfinfo " + quoted(file));
        EXPECT_EQ(info.status, 0) << info.err;
        std::smatch found;
        EXPECT_TRUE(std::regex_search(info.out, found, std::regex("Pages:\\s+(\\d+)"))) << info.out;
        return found.empty() ? -1 : std::stoi(found[1]);
    }

    // The text of one page, counted from 1, on one line.
    std::string pageText(const std::string& file, int page) const {
        const std::string number = std::to_string(page);
        const test::CliOutcome text =
            run("pdftotext -f " + number + " -l " + number + " " + quoted(file) + " -");
        EXPECT_EQ(text.status, 0) << text.err;
        return oneLine(text.out);
    }

    // Each series of the JSON document on the page its report gives it, in
    // the same order, the pages after the first `first`: its key, status,
    // reasons and figures as the document gives them, in the report's digits.
    void expectSeriesPages(const std::string& file, const json& series, int first) const {
        for (std::size_t i = 0; i < series.size(); ++i) {
            const json& s = series[i];
            SCOPED_TRACE("series " + std::to_string(i) + ": " + s.dump().substr(0, 200));
            const std::string text = pageText(file, first + static_cast<int>(i));
            const std::string key =
                s["element"].get<std::string>() + " " + s["xray"].get<std::string>() +
                ", spectrometer " + s["spectrometer"].get<std::string>() + ", " +
                s["crystal"].get<std::string>() + ", " + printed("%g", s["kev"].get<double>()) +
                " kV, standard " + std::to_string(s["standard"].get<int>());
            std::vector<std::string> expected{
                key, s["status"].get<std::string>(), oneLine(s["reasons"].get<std::string>()),
                "Report rows " + std::to_string(s["rows"].get<int>())};
            for (const char* date : {"first", "last", "last_break"})
                if (!s[date].is_null())
                    expected.push_back(s[date].get<std::string>());
            if (!s["mean"].is_null()) {
                expected.push_back("Latest " + printed("%.5g", s["latest"].get<double>()));
                expected.push_back("Mean " + printed("%.5g", s["mean"].get<double>()));
                expected.push_back("RSD % " + printed("%.2f", s["rsd_percent"].get<double>()));
                expected.push_back("Slope %/month " +
                                   printed("%+.2f", s["slope_percent_per_month"].get<double>()) +
                                   " ± " + printed("%.2f", s["slope_error"].get<double>()));
            }
            for (const std::string& words : expected)
                EXPECT_NE(text.find(words), std::string::npos) << "'" << words << "' in " << text;
        }
    }

    static std::unique_ptr<test::TempDir> demo_;
    test::TempDir streams_;
};
std::unique_ptr<test::TempDir> CliReportTest::demo_;

// The whole demo: its table of 143 series goes on past page 1, then every
// series has a page, the JSON document's series in its order.
TEST_F(CliReportTest, EverySeriesHasAPageThatSaysWhatTheSurveyFound) {
    const std::string file = pdf("qc.pdf");
    const test::CliOutcome o =
        survey("--quiet --format json --paper a4 --break 2026-02-16=\"detector replaced\" "
               "--report " +
               quoted(file));
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json series = json::parse(o.out)["series"];
    ASSERT_GT(series.size(), 100u);
    const int total = pages(file);
    int summary = 1;
    while (summary < total &&
           pageText(file, summary + 1).find("Series, continued") != std::string::npos)
        ++summary;
    EXPECT_EQ(total, static_cast<int>(series.size()) + summary);
    EXPECT_LT(summary, 6) << "the table's lines are not that tall";

    const std::string first = pageText(file, 1);
    for (const std::string& words :
         {std::string("Standards QC report"), std::string("Microprobe Laboratory"),
          demo_->path().string(), "Page 1 of " + std::to_string(total), std::string("all dates"),
          std::string("2026-02-16 detector replaced"), std::string("varnex ")})
        EXPECT_NE(first.find(words), std::string::npos) << "'" << words << "' in " << first;
    expectSeriesPages(file, series, summary + 1);

    // The break and its note on the charts and in the table of breaks of the
    // series measured before and after it, and only there.
    int noted = 0;
    for (int page = summary + 1; page <= total; ++page) {
        const std::string text = pageText(file, page);
        const bool listed = text.find("2026-02-16 given detector replaced") != std::string::npos;
        noted += listed ? 1 : 0;
        if (listed) {
            EXPECT_NE(text.find("2026-02-16 detector replaced"), std::string::npos)
                << "the chart's label: " << text;
        }
    }
    EXPECT_GT(noted, 10);
    EXPECT_LT(noted, static_cast<int>(series.size())) << "the series measured after it only";
}

// A survey whose table fits page 1: the first page, then one per series.
TEST_F(CliReportTest, ASurveyOfTheWorryingSeriesHasOnePagePerSeriesAfterTheFirst) {
    const std::string file = pdf("worrying.pdf");
    const test::CliOutcome o =
        survey("--quiet --format json --status out,warn,unknown --report " + quoted(file));
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json series = json::parse(o.out)["series"];
    ASSERT_FALSE(series.empty());
    EXPECT_EQ(pages(file), static_cast<int>(series.size()) + 1);
    expectSeriesPages(file, series, 2);
    // Drawn, not pictures of widgets: the listing of images has its two heading lines alone.
    const test::CliOutcome images = run("pdfimages -list " + quoted(file));
    EXPECT_EQ(std::count(images.out.begin(), images.out.end(), '\n'), 2) << images.out;
}

// --report-series keeps the pages of those statuses; page 1 lists every series.
TEST_F(CliReportTest, ReportSeriesChoosesThePages) {
    const std::string file = pdf("out.pdf");
    const test::CliOutcome o =
        survey("--quiet --format json --min-rows 20 --report-series out --report " + quoted(file));
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json document = json::parse(o.out);
    json out = json::array();
    for (const json& s : document["series"])
        if (s["status"] == "out")
            out.push_back(s);
    ASSERT_FALSE(out.empty());
    const int total = pages(file);
    const int summary = total - static_cast<int>(out.size());
    EXPECT_GE(summary, 1);
    expectSeriesPages(file, out, summary + 1);
    EXPECT_NE(pageText(file, summary).find(" ok "), std::string::npos)
        << "page 1's table lists the ok series too";
}

// A range without a measurement: one page that says so, and status 0.
TEST_F(CliReportTest, AnEmptyRangeGivesOnePageSayingSo) {
    const std::string file = pdf("empty.pdf");
    const test::CliOutcome o =
        survey("--quiet --since 2031-01-01 --until 2031-01-31 --report " + quoted(file));
    ASSERT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(pages(file), 1);
    const std::string text = pageText(file, 1);
    EXPECT_NE(text.find("hold no measurement of a standard dated 2031-01-01 to 2031-01-31: there "
                        "is no series to report."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
}

TEST_F(CliReportTest, ThePaperIsTheOneAsked) {
    for (const auto& [paper, size] :
         {std::pair{"a4", "595 x 842 pts (A4)"}, std::pair{"letter", "612 x 792 pts (letter)"}}) {
        const std::string file = pdf(std::string(paper) + ".pdf");
        ASSERT_EQ(survey("--quiet --since 2031-01-01 --paper " + std::string(paper) + " --report " +
                         quoted(file))
                      .status,
                  kExitOk);
        const test::CliOutcome info = run("pdfinfo " + quoted(file));
        EXPECT_NE(info.out.find(size), std::string::npos) << paper << ": " << info.out;
    }
}

// A report that plainly cannot be written ends the program before the
// survey runs (no table, no closing line), with status 4 and the reason.
TEST_F(CliReportTest, AnUnwritableReportEndsTheProgramBeforeTheSurvey) {
    fs::create_directory(streams_.path() / "taken.pdf");
    for (const std::string& path : {pdf("no/such/directory/qc.pdf"), pdf("taken.pdf")}) {
        SCOPED_TRACE(path);
        const test::CliOutcome o = survey("--report " + quoted(path));
        EXPECT_EQ(o.status, kExitOutputFailed);
        EXPECT_EQ(o.out, "") << "the survey ran";
        EXPECT_NE(o.err.find("varnex-cli: cannot write " + path + ": "), std::string::npos)
            << o.err;
        EXPECT_EQ(o.err.find("survey complete"), std::string::npos) << o.err;
    }
    EXPECT_TRUE(fs::is_empty(streams_.path() / "taken.pdf")) << "no temporary file left";
}

// What the report's options take and what they go with.
TEST_F(CliReportTest, TheReportOptionsRefuseWhatTheyDoNotTake) {
    struct Case {
        const char* options;
        const char* problem;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"--survey --report qc.png", "option '--report' takes a file name ending in .pdf"},
             {"--report qc.pdf", "option '--report' acts on the survey: add --survey"},
             {"--survey --paper a4", "option '--paper' shapes the report: add --report"},
             {"--survey --report qc.pdf --paper a5", "option '--paper' takes a4|letter, not 'a5'"},
             {"--survey --report-series out", "option '--report-series' shapes the report"},
             {"--survey --report qc.pdf --report-series out,bad",
              "option '--report-series' takes statuses of out, warn, unknown, too-few and ok, "
              "separated by commas, not 'bad'"},
             {"--survey --break 2026-02-16", "option '--break' cuts the drift segments of "
                                             "--summary, --plot and --report"}}) {
        const test::CliOutcome o = run(quoted(VARNEX_CLI_PATH) + " --program-dir " +
                                       quoted(demo_->path().string()) + " " + c.options);
        EXPECT_EQ(o.status, kExitUsage) << c.options;
        EXPECT_NE(o.err.find(c.problem), std::string::npos) << c.options << ": " << o.err;
    }
}

} // namespace
} // namespace varnex::cli
