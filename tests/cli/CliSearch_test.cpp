#include "CliApplication.h"
#include "CliSearch.h"
#include "CliSearchProgress.h"
#include "CsvWriter.h"
#include "JsonWriter.h"

#include "startup/ProgramState.h"
#include "support/CliRunner.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace varnex::cli {
namespace {

using Outcome = test::CliOutcome;

// A copy of the demo installation, made once for all tests of the suite.
class CliSearchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demo_ = std::make_unique<test::TempDir>();
        demo_->copyFrom(VARNEX_DEMO_DIR);
        std::ifstream in(test::testData("demo-search/expected.json"));
        expected_ = json::parse(in);
    }
    static void TearDownTestSuite() { demo_.reset(); }
    ~CliSearchTest() override {
        std::error_code ec;
        fs::current_path(savedCurrentDirectory_, ec); // start-up changes it
    }

    static std::string programDirectory() { return demo_->path().string(); }
    static std::string userData() { return programDirectory() + "/UserData"; }

    // varnex::cli::run in this process on the demo installation.
    static Outcome runCli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--program-dir", programDirectory()});
        return test::runCliInProcess(std::move(args));
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    // The expected reported rows of criteria id ("A" or "B"), in walk order.
    static std::vector<json> expectedRows(const std::string& id) {
        std::vector<json> rows;
        for (const json& file : expected_["files"])
            for (const json& row : file[id]["rows"])
                if (row[5].get<bool>())
                    rows.push_back(
                        json{{"file", userData() + "/" + file["path"].get<std::string>()},
                             {"DateTime", row[0]},
                             {"OnCount", row[1]},
                             {"OnBeamCount", row[2]},
                             {"OnPeak", row[3]},
                             {"Deadtime", row[4]}});
        return rows;
    }

    static float single(const json& value) { return static_cast<float>(value.get<double>()); }
    static float single(const std::string& text) { return static_cast<float>(std::stod(text)); }

    static std::unique_ptr<test::TempDir> demo_;
    static json expected_;
    fs::path savedCurrentDirectory_ = fs::current_path();
};

std::unique_ptr<test::TempDir> CliSearchTest::demo_;
json CliSearchTest::expected_;

TEST_F(CliSearchTest, WithoutSearchOptionsTheSearchAfterStartUpRunsAndJsonHoldsEveryRow) {
    const Outcome o = runCli({"--recurse", "--format", "json"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json doc = json::parse(o.out); // standard output holds the document alone

    const json& criteria = doc["criteria"];
    EXPECT_EQ(criteria["ElementSymbol"], "Si");
    EXPECT_EQ(criteria["XrayLine"], "ka");
    EXPECT_EQ(criteria["MotorNumber"], 1);
    EXPECT_EQ(criteria["SpectrometerCrystal"], "TAP");
    EXPECT_EQ(criteria["KeV"], 15);
    EXPECT_EQ(criteria["SampleType"], 1);
    EXPECT_EQ(criteria["StandardNumber"], 14);
    EXPECT_EQ(criteria["UseDeadtimeCorrection"], true);
    EXPECT_EQ(single(doc["theoretical_position"]), 27673.006f);

    const json& files = doc["files"];
    ASSERT_EQ(files.size(), expected_["files"].size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const json& want = expected_["files"][i];
        SCOPED_TRACE(want["path"].get<std::string>());
        EXPECT_EQ(files[i]["path"], userData() + "/" + want["path"].get<std::string>());
        if (want["status"] == "run") {
            EXPECT_EQ(files[i]["status"], "searched");
            EXPECT_EQ(files[i]["record_count"], want["A"]["record_count"]);
        } else {
            EXPECT_EQ(files[i]["status"], "skipped");
            EXPECT_FALSE(files[i].contains("record_count"));
        }
    }

    const std::vector<json> want = expectedRows("A");
    const json& rows = doc["rows"];
    ASSERT_EQ(rows.size(), 227u);
    ASSERT_EQ(rows.size(), want.size());
    ASSERT_EQ(doc["report_lines"].size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row["file"], want[i]["file"]);
        EXPECT_EQ(row["datetime"], want[i]["DateTime"]);
        EXPECT_EQ(row["symbol"], "Si");
        EXPECT_EQ(row["xray"], "ka");
        EXPECT_EQ(row["motor"], 1);
        EXPECT_EQ(row["crystal"], "TAP");
        EXPECT_EQ(row["kilovolts"], 15);
        EXPECT_EQ(row["standard"], 14);
        const float raw = single(want[i]["OnCount"]);
        const float tau = single(want[i]["Deadtime"]);
        const float beam = single(want[i]["OnBeamCount"]);
        const float corrected = static_cast<float>(
            raw / static_cast<double>(static_cast<float>(1.0 - double(raw) * tau)));
        EXPECT_EQ(single(row["oncount_raw"]), raw);
        EXPECT_EQ(single(row["deadtime"]), tau);
        EXPECT_EQ(single(row["oncount"]), corrected);
        EXPECT_EQ(single(row["beam"]), beam);
        EXPECT_EQ(single(row["oncount_per_beam"]), static_cast<float>(corrected / double(beam)));
        EXPECT_EQ(single(row["onpeak"]), single(want[i]["OnPeak"]));
        // The report line starts with the same instant in the "General Date" form.
        std::string date = want[i]["DateTime"];
        date[10] = ' ';
        EXPECT_EQ(doc["report_lines"][i].get<std::string>().substr(0, 19), date);
    }
    EXPECT_NE(o.err.find("Welcome to varnex-cli"), std::string::npos); // the log went here
    EXPECT_NE(o.err.find("[information] VarnexSearch:  227 intensities matching the conditions "
                         "specified were found\n"),
              std::string::npos);
}

TEST_F(CliSearchTest, OptionsSetTheControlsAndCsvHoldsOneRecordPerReportLine) {
    const Outcome o = runCli({"--element", "Fe", "--spectrometer", "2", "--standard", "26",
                              "--recurse", "--format", "csv"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    std::vector<std::string> records = lines(o.out);
    ASSERT_FALSE(records.empty());
    for (const std::string& record : records)
        ASSERT_TRUE(!record.empty() && record.back() == '\r') << "CR LF ends every record";
    EXPECT_EQ(records[0], "file,datetime,symbol,xray,motor,crystal,kilovolts,standard,oncount,"
                          "oncount_raw,deadtime,beam,oncount_per_beam,onpeak,offset\r");

    const std::vector<json> want = expectedRows("B");
    ASSERT_EQ(records.size() - 1, 179u);
    ASSERT_EQ(records.size() - 1, want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> f;
        std::istringstream in(records[i + 1].substr(0, records[i + 1].size() - 1));
        for (std::string field; std::getline(in, field, ',');)
            f.push_back(field);
        ASSERT_EQ(f.size(), 15u);
        EXPECT_EQ(f[0], want[i]["file"]);
        EXPECT_EQ(f[1], want[i]["DateTime"]);
        EXPECT_EQ(std::vector<std::string>(f.begin() + 2, f.begin() + 8),
                  (std::vector<std::string>{"Fe", "ka", "2", "LIF", "15", "26"}));
        EXPECT_EQ(single(f[9]), single(want[i]["OnCount"]));
        EXPECT_EQ(single(f[10]), single(want[i]["Deadtime"]));
        EXPECT_EQ(single(f[11]), single(want[i]["OnBeamCount"]));
        EXPECT_EQ(single(f[13]), single(want[i]["OnPeak"]));
        EXPECT_EQ(single(f[14]), static_cast<float>(single(f[13]) - double(48083.76f)));
    }
    EXPECT_NE(o.err.find("VarnexSearch:  179 intensities"), std::string::npos);
}

TEST_F(CliSearchTest, TheReportFormatWritesTheLogLinesToStandardOutput) {
    Outcome o = runCli({"--no-deadtime"}); // the user data directory alone: STANDARD.MDB only
    EXPECT_EQ(o.status, kExitOk) << o.err;
    std::vector<std::string> out = lines(o.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].rfind("Welcome to varnex-cli", 0), 0u);
    EXPECT_EQ(out.back().rfind("DateTime              \tSym-Xray", 0), 0u);
    EXPECT_EQ(o.err, "[information] VarnexSearch:  0 intensities matching the conditions "
                     "specified were found\n");

    o = runCli({"--dir", userData() + "/2025/01", "--no-deadtime"});
    EXPECT_EQ(o.status, kExitOk) << o.err;
    out = lines(o.out);
    const auto heading = std::find_if(out.begin(), out.end(), [](const std::string& line) {
        return line.rfind("DateTime", 0) == 0;
    });
    ASSERT_NE(heading, out.end());
    ASSERT_EQ(out.end() - heading, 12); // 2025-01-06 and 2025-01-15: 6 + 5 lines
    EXPECT_EQ(heading[1], "2025-01-06 08:26:15   \t Si ka\t 1 TAP\t 15.00\t    14\t"
                          " 17439.8\t 19.9870\t 872.557\t 27682.4\t 9.39453");
}

TEST_F(CliSearchTest, ExitStatusTellsHowTheSearchEnded) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of standard error
    };
    const std::vector<Case> cases{
        {{"--element", "Qq"},
         kExitSearchFailed,
         "[warning] VarnexSave: Element Qq is an invalid element symbol\n"},
        {{"--spectrometer", "2"},
         kExitSearchFailed, // silicon's TAP is not on spectrometer 2
         "[warning] VarnexSave: Crystal name is not valid for this spectrometer"},
        {{"--dir", userData() + "/2025/02/2025-02-10_run.mdb"}, kExitUsage, "--dir"},
        {{"--dir", programDirectory() + "/none"},
         kExitUsage,
         "varnex-cli: option '--dir': no such directory: " + programDirectory() +
             "/none\nTry 'varnex-cli --help' for more information.\n"},
        {{"--kev", "15.5", "--dir", userData() + "/2025/02"},
         kExitOk,
         "VarnexSearch:  0 intensities"},
        {{"--element", ""},
         kExitSearchFailed,
         "[warning] XrayGetKevLambda: Invalid element symbol"},
    };
    for (const Case& k : cases) {
        const Outcome o = runCli(k.args);
        EXPECT_EQ(o.status, k.status) << k.args[0] << "\n" << o.err;
        EXPECT_NE(o.err.find(k.err), std::string::npos) << k.args[0] << "\n" << o.err;
    }
}

TEST_F(CliSearchTest, ARefusedSearchStillWritesItsDocument) {
    const Outcome o = runCli({"--element", "Qq", "--format", "json"});
    EXPECT_EQ(o.status, kExitSearchFailed);
    const json doc = json::parse(o.out);
    EXPECT_EQ(doc["criteria"]["ElementSymbol"], "");
    EXPECT_TRUE(doc["theoretical_position"].is_null());
    EXPECT_TRUE(doc["files"].empty());
    EXPECT_TRUE(doc["rows"].empty());
}

TEST_F(CliSearchTest, TextsOfAnyKindComeOutAsValidJson) {
    const std::string odd = userData() + "/odd \"dir\" \\ with\ttab, \xc3\xa4 and \xff";
    fs::create_directories(odd);
    fs::copy_file(userData() + "/2025/01/2025-01-06_run.mdb", odd + "/run.mdb",
                  fs::copy_options::overwrite_existing);
    const Outcome o = runCli({"--dir", odd, "--format", "json"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json doc = json::parse(o.out);
    const std::string shown = userData() + "/odd \"dir\" \\ with\ttab, \xc3\xa4 and \xef\xbf\xbd";
    EXPECT_EQ(doc["files"][0]["path"], shown + "/run.mdb");
    EXPECT_EQ(doc["rows"].size(), 6u);

    const Outcome csv = runCli({"--dir", odd, "--format", "csv"});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    EXPECT_EQ(lines(csv.out)[1].rfind("\"" + userData() + "/odd \"\"dir\"\" \\ with\ttab, ", 0),
              0u);
    fs::remove_all(odd);
}

// Ctrl-C during a run: the search stops after the run database being read.
TEST_F(CliSearchTest, AnInterruptCancelsTheSearchAfterTheCurrentDatabase) {
    test::RecordingUserInterface ui;
    StartupRequest request;
    request.ExecutablePath = "/opt/kestrum/varnex-cli";
    request.RequestedProgramDirectory = programDirectory();
    ProgramState program(ui, std::move(request));
    ASSERT_TRUE(program.startup.activate());
    bool pressed = false;
    ui.onProcessEvents = [&] {
        if (!pressed) {
            pressed = true;
            std::raise(SIGINT); // right after Search was pressed
        }
    };
    CliOptions options;
    options.recurse = true;
    options.format = OutputFormat::Json;
    std::ostringstream out, err;

    EXPECT_EQ(runSearch(program, options, out, err), kExitSearchFailed);
    const json doc = json::parse(out.str());
    EXPECT_EQ(doc["rows"].size(), 6u); // the first run database's lines
    EXPECT_EQ(doc["files"][1]["status"], "searched");
    EXPECT_EQ(doc["files"][2]["status"], "not_searched");
    for (const test::RecordedMessage& m : ui.messages)
        EXPECT_NE(m.title, "VarnexSearch") << m.text; // no summary
}

TEST(JsonWriterTest, TextsAreEscapedAndKeptValidUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80\""},
        {"a\xff", "\"a\xef\xbf\xbd\""},
        {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                 // overlong
        {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""}, // a surrogate
        {"\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                 // cut short
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(jsonQuoted(text), quoted) << text;
}

TEST(JsonWriterTest, NumbersAreTheShortestTextThatReadsBackAndNonFiniteIsNull) {
    std::ostringstream out;
    JsonWriter json(out);
    json.beginArray();
    json.number(17439.8f);
    json.number(2.8e-6f);
    json.number(27673.006f);
    json.number(0.1);
    json.number(-0.0f);
    json.number(std::numeric_limits<float>::infinity());
    json.number(std::nan(""));
    json.number(42LL);
    json.endArray();
    EXPECT_EQ(out.str(),
              "[\n  17439.8,\n  2.8e-06,\n  27673.006,\n  0.1,\n  -0,\n  null,\n  null,\n"
              "  42\n]\n");
}

TEST(CsvWriterTest, FieldsWithSeparatorsQuotesOrLineEndsAreQuoted) {
    EXPECT_EQ(csvField("plain text"), "plain text");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
    std::ostringstream out;
    writeCsvRecord(out, {"a", "", "b,c"});
    EXPECT_EQ(out.str(), "a,,\"b,c\"\r\n");
}

TEST(ProgressLineTest, OtherOutputErasesTheProgressLineFirst) {
    std::ostringstream err, out;
    {
        ProgressLine progress(err, out);
        progress.show(0, 3, "/a.mdb");
        progress.show(1, 3, "/b.mdb");
        out << "log line\n" << std::flush;
        progress.show(2, 3, "/c.mdb");
        err << "[critical] message\n";
    }
    const std::string erase = "\r\x1b[K";
    EXPECT_EQ(err.str(), erase + "0/3 files done; searching /a.mdb" + erase +
                             "1/3 files done; searching /b.mdb" + erase + erase +
                             "2/3 files done; searching /c.mdb" + erase + "[critical] message\n");
    EXPECT_EQ(out.str(), "log line\n");
    err << "after";
    EXPECT_EQ(err.str().substr(err.str().size() - 5), "after"); // the streams are back
}

} // namespace
} // namespace varnex::cli
