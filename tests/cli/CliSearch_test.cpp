/*
 * Drives the search command from its options to its output, messages and exit status, and compares
 * the rows with expected ones read from the test data. Most tests go through runCli, in this
 * process, on a copy of the demo installation; the interrupt tests call runSearch on a program
 * they started themselves, so that a user interface hook can raise the signal at a chosen moment.
 * The last tests start the built executable, for real pipes, signals and a full device. The copy
 * is shared within a suite, so a test that adds files to it must take them away again.
 */
#include "cli/CliApplication.h"
#include "cli/CliSearch.h"

#include "reader/InjectedFault.h"
#include "startup/ProgramState.h"
#include "support/CliRunner.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace varnex::cli {
namespace {

using Outcome = test::CliOutcome;

// A copy of the demo installation, made once for all tests of the suite.
class CliSearchTest : public ::testing::Test {
  protected:
    // Googletest calls this once per suite, and CliInterruptTest inherits it as a suite of its
    // own: that suite gets a fresh copy after the tear-down of this one has deleted the first.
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

    // Dereferences demo_, so it may be called only between the set-up and the tear-down of the
    // suite, not while static tables such as kInterruptCases are initialised.
    static std::string programDirectory() { return demo_->path().string(); }
    static std::string userData() { return programDirectory() + "/UserData"; }

    // The demo installation after a complete start-up, as varnex-cli starts
    // it, its questions answered by ui; empty when the start-up failed.
    static std::unique_ptr<ProgramState> startedProgram(test::RecordingUserInterface& ui) {
        StartupRequest request;
        request.ExecutablePath = "/opt/kestrum/varnex-cli";
        request.RequestedProgramDirectory = programDirectory();
        auto program = std::make_unique<ProgramState>(ui, std::move(request));
        // A failed start-up leaves no half-started program behind: the caller gets a null pointer
        // and must assert on it before use.
        if (!program->startup.activate())
            program.reset();
        return program;
    }

    // varnex::cli::run in this process on the demo installation.
    static Outcome runCli(std::vector<std::string> args) {
        // The program directory goes in front, so a test lists only the options it is about and
        // k.args[0] still names the first of those.
        args.insert(args.begin(), {"--program-dir", programDirectory()});
        return test::runCliInProcess(std::move(args));
    }

    // Splits at line feeds. A final line feed adds no empty line, an empty text gives no lines at
    // all, and the carriage return of a CSV record stays at the end of its line.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    // The expected reported rows of criteria id ("A" or "B"), in walk order.
    static std::vector<json> expectedRows(const std::string& id) {
        // An expected row is an array: 0 date, 1 count, 2 beam, 3 peak position, 4 dead time, 5
        // whether the search reports it, 6 corrected count. Files and rows keep their stored
        // order, because the tests compare by index.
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
                             {"Deadtime", row[4]},
                             {"OnCountCorrected", row[6]}});
        return rows;
    }

    // Query rows of criteria id that the search left out for their beam current.
    static int zeroBeamRows(const std::string& id) {
        // The counterpart of expectedRows: it counts the rows whose flag at index 5 is false, in
        // run databases only. The closing line and zero_beam_rows must both give this number.
        int count = 0;
        for (const json& file : expected_["files"])
            if (file["status"] == "run")
                for (const json& row : file[id]["rows"])
                    count += row[5].get<bool>() ? 0 : 1;
        return count;
    }

    // Both sides of a comparison are narrowed to single precision, so EXPECT_EQ can be exact. The
    // text 27673.006 read as a double differs from 27673.006f, but rounding it to float gives the
    // same value.
    static float single(const json& value) { return static_cast<float>(value.get<double>()); }
    static float single(const std::string& text) { return static_cast<float>(std::stod(text)); }

    static std::unique_ptr<test::TempDir> demo_;
    static json expected_;
    // Taken when the fixture is constructed, before the test body can start the program, so the
    // destructor can go back to it. The error_code overload there keeps a failing change of
    // directory from throwing out of a destructor.
    fs::path savedCurrentDirectory_ = fs::current_path();
};

// The static members live outside the fixture objects, since googletest builds a new fixture for
// each test while the copied installation has to last for the suite.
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
    // The document lists skipped files too, in the same order as the expected file, so equal sizes
    // have to be settled before the loop pairs them by index.
    ASSERT_EQ(files.size(), expected_["files"].size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const json& want = expected_["files"][i];
        SCOPED_TRACE(want["path"].get<std::string>());
        EXPECT_EQ(files[i]["path"], userData() + "/" + want["path"].get<std::string>());
        // A file marked run must come out as searched with its record count. A skipped file has no
        // record_count key at all, rather than a zero that could be read as an empty database.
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
    // The fixed number guards the comparison itself: if the expected rows were lost or misread,
    // two empty lists would otherwise agree.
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
        // The stored numbers are narrowed before any arithmetic, so that the quotient below starts
        // from the same single precision values as the row.
        const float raw = single(want[i]["OnCount"]);
        const float tau = single(want[i]["Deadtime"]);
        const float beam = single(want[i]["OnBeamCount"]);
        const float corrected = single(want[i]["OnCountCorrected"]);
        EXPECT_EQ(single(row["oncount_raw"]), raw);
        EXPECT_EQ(single(row["deadtime"]), tau);
        EXPECT_EQ(single(row["oncount"]), corrected);
        EXPECT_EQ(single(row["beam"]), beam);
        // The division is done in double and only the result is narrowed; dividing in another
        // precision could differ in the last bit and fail the exact comparison.
        EXPECT_EQ(single(row["oncount_per_beam"]), static_cast<float>(corrected / double(beam)));
        EXPECT_EQ(single(row["onpeak"]), single(want[i]["OnPeak"]));
        // The report line starts with the same instant in the "General Date" form.
        std::string date = want[i]["DateTime"];
        // Index 10 is the separator after the ten characters of the date. With a space there, the
        // 19 characters up to the seconds equal the start of the report line, as in 2025-01-06
        // 08:26:15.
        date[10] = ' ';
        EXPECT_EQ(doc["report_lines"][i].get<std::string>().substr(0, 19), date);
    }
    EXPECT_EQ(doc["complete"], true);
    EXPECT_EQ(doc["outcome"], "completed");
    EXPECT_EQ(doc["zero_beam_rows"], zeroBeamRows("A"));
    // Standard error holds the messages and the closing line: no start-up log, no report copy.
    EXPECT_EQ(o.err, "[information] VarnexSearch:  227 intensities matching the conditions "
                     "specified were found\n"
                     "varnex-cli: search complete: 227 rows written from 54 run databases of 55 "
                     "files (1 skipped); " +
                         std::to_string(zeroBeamRows("A")) + " rows with a zero beam left out\n");
}

TEST_F(CliSearchTest, OptionsSetTheControlsAndCsvHoldsOneRecordPerReportLine) {
    // No crystal is given: the records must show LIF, which the program chose for Fe and which
    // spectrometer 2 carries.
    const Outcome o = runCli({"--element", "Fe", "--spectrometer", "2", "--standard", "26",
                              "--recurse", "--format", "csv"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    std::vector<std::string> records = lines(o.out);
    ASSERT_FALSE(records.empty());
    for (const std::string& record : records)
        ASSERT_TRUE(!record.empty() && record.back() == '\r') << "CR LF ends every record";
    EXPECT_EQ(records[0], "file,datetime,symbol,xray,motor,crystal,kilovolts,standard,oncount,"
                          "oncount_raw,deadtime,beam,oncount_per_beam,onpeak,offset\r");

    // Criteria B are the expected results for these options. One record is the header, so the data
    // records are one fewer than the lines.
    const std::vector<json> want = expectedRows("B");
    ASSERT_EQ(records.size() - 1, 179u);
    ASSERT_EQ(records.size() - 1, want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<std::string> f;
        // The carriage return is cut off first, so that it does not become part of the last field.
        // Splitting at bare commas works because no field of these records needs quotes.
        std::istringstream in(records[i + 1].substr(0, records[i + 1].size() - 1));
        for (std::string field; std::getline(in, field, ',');)
            f.push_back(field);
        // std::getline yields no field after a final comma, so 15 also proves that the offset
        // column is filled.
        ASSERT_EQ(f.size(), 15u);
        EXPECT_EQ(f[0], want[i]["file"]);
        EXPECT_EQ(f[1], want[i]["DateTime"]);
        // The half-open range from 2 to 8 covers fields 2 to 7, symbol to standard, which are the
        // same in each record.
        EXPECT_EQ(std::vector<std::string>(f.begin() + 2, f.begin() + 8),
                  (std::vector<std::string>{"Fe", "ka", "2", "LIF", "15", "26"}));
        EXPECT_EQ(single(f[9]), single(want[i]["OnCount"]));
        EXPECT_EQ(single(f[10]), single(want[i]["Deadtime"]));
        EXPECT_EQ(single(f[11]), single(want[i]["OnBeamCount"]));
        EXPECT_EQ(single(f[13]), single(want[i]["OnPeak"]));
        // The offset is the peak position less a fixed position, subtracted in double and then
        // narrowed. The Si report line in the next test shows the same relation: 27682.4 less
        // 27673.006 is about 9.39453.
        EXPECT_EQ(single(f[14]), static_cast<float>(single(f[13]) - double(48083.76f)));
    }
    EXPECT_NE(o.err.find("VarnexSearch:  179 intensities"), std::string::npos);
    EXPECT_EQ(lines(o.err).size(), 2u) << "the search's message and the closing line:\n" << o.err;
}

// Standard output holds the heading and the report lines alone, so that
// head, sort and awk need skip nothing; the start-up log goes to standard error.
TEST_F(CliSearchTest, TheReportFormatWritesTheHeadingAndTheReportLinesAlone) {
    // Finding nothing is still a completed search: the status is kExitOk and the heading is
    // written, although the only file was skipped.
    Outcome o = runCli({"--no-deadtime"}); // the user data directory alone: STANDARD.MDB only
    EXPECT_EQ(o.status, kExitOk) << o.err;
    EXPECT_EQ(o.out, "DateTime              \tSym-Xray\tSpec-Xtal\t   KeV\t   Std\t OnCount\t"
                     "    Beam\tOnCount/Beam\t  OnPeak\t  Offset\n");
    // rfind with position 0 matches only at the very start, so this asks that the start-up log
    // comes first on standard error.
    EXPECT_EQ(o.err.rfind("Welcome to varnex-cli", 0), 0u);
    EXPECT_NE(o.err.find("[information] VarnexSearch:  0 intensities matching the conditions "
                         "specified were found\n"
                         "varnex-cli: search complete: 0 rows written from 0 run databases of 1 "
                         "file (1 skipped); 0 rows with a zero beam left out\n"),
              std::string::npos)
        << o.err;

    o = runCli({"--dir", userData() + "/2025/01", "--no-deadtime"});
    EXPECT_EQ(o.status, kExitOk) << o.err;
    const std::vector<std::string> out = lines(o.out);
    ASSERT_EQ(out.size(), 12u); // 2025-01-06 and 2025-01-15: 6 + 5 lines under the heading
    EXPECT_EQ(out[0].rfind("DateTime", 0), 0u);
    // A full line fixes widths, tabs and digits together. The ratio can be checked by hand:
    // 17439.8 over 19.9870 is 872.557.
    EXPECT_EQ(out[1], "2025-01-06 08:26:15   \t Si ka\t 1 TAP\t 15.00\t    14\t"
                      " 17439.8\t 19.9870\t 872.557\t 27682.4\t 9.39453");
    // The report goes to standard output alone. A copy among the messages would show every row
    // twice on a terminal where both streams end up.
    EXPECT_EQ(o.err.find("2025-01-06 08:26:15"), std::string::npos) << "no copy of the report";
}

TEST_F(CliSearchTest, QuietLeavesOnlyWhatWentWrongOnStandardError) {
    Outcome o = runCli({"--recurse", "--quiet"});
    EXPECT_EQ(o.status, kExitOk);
    EXPECT_EQ(o.err, "");
    // The 227 rows and the heading: --quiet silences the messages but takes nothing from the
    // result.
    EXPECT_EQ(lines(o.out).size(), 228u);

    // No row matches 25 kV, yet the search completes. The header alone lets a reader tell an empty
    // result from a refused search, which writes nothing.
    o = runCli({"--recurse", "--quiet", "--format", "csv", "--kev", "25"});
    EXPECT_EQ(o.status, kExitOk);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(lines(o.out).size(), 1u) << "the header of an empty, complete document";

    // Without --recurse the year directory holds no database of its own, so the search is refused.
    // That warning must get through --quiet, or the failure status would stand unexplained.
    o = runCli({"--quiet", "--dir", userData() + "/2025"});
    EXPECT_EQ(o.status, kExitSearchFailed);
    EXPECT_NE(o.err.find("[warning] VarnexSearch: No .MDB file were found\n"), std::string::npos);
}

// The command line checks what the options put into the boxes before it
// presses Search, and names the choices the installation offers.
TEST_F(CliSearchTest, AChoiceTheInstallationDoesNotOfferIsAUsageErrorListingTheChoices) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // The defaults come from Si, whose crystal is TAP. Spectrometer 2 carries LIF and PET only, so
    // naming it alone is already an error, and the message differs from the one for a crystal the
    // user typed. An empty value is refused like a wrong one, not taken as a missing option, and
    // --dir refuses a path that is a file.
    const std::vector<Case> cases{
        {{"--element", "Qq"},
         "option '--element' takes an element symbol of ELEMENTS.DAT (H to Fm), not 'Qq'"},
        {{"--element", ""},
         "option '--element' takes an element symbol of ELEMENTS.DAT (H to Fm), not ''"},
        {{"--xray", "kx"}, "option '--xray' takes ka, kb, la, lb, ma or mb, not 'kx'"},
        {{"--spectrometer", "9"},
         "option '--spectrometer' takes a label of 1, 2, 3, 4 or 5 (see --list), not '9'"},
        {{"--crystal", "LIFF"},
         "option '--crystal' takes a crystal of spectrometer 1: TAP, LDE1, LDE2 or LDEB, not "
         "'LIFF'"},
        {{"--spectrometer", "2"},
         "spectrometer 2 does not carry TAP, the default crystal of Si: add --crystal with LIF "
         "or PET"},
        {{"--spectrometer", "2", "--crystal", "TAP"},
         "option '--crystal' takes a crystal of spectrometer 2: LIF or PET, not 'TAP'"},
        {{"--dir", userData() + "/2025/02/2025-02-10_run.mdb"},
         "option '--dir': no such directory: " + userData() + "/2025/02/2025-02-10_run.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const Outcome o = runCli(c.args);
        EXPECT_EQ(o.status, kExitUsage);
        EXPECT_EQ(o.out, "");
        // The problem, the line feed and the hint are searched for as one string, so nothing may
        // come between them. The start-up log may stand before them, which is why this is not a
        // comparison of the whole stream.
        EXPECT_NE(o.err.find("varnex-cli: " + c.problem +
                             "\nTry 'varnex-cli --help' for more information.\n"),
                  std::string::npos)
            << o.err;
        EXPECT_EQ(o.err.find("VarnexSave"), std::string::npos) << "refused before Search";
    }
    const Outcome crystal = runCli({"--spectrometer", "2", "--crystal", "pet", "--recurse"});
    EXPECT_EQ(crystal.status, kExitOk) << "a crystal in another case is the spectrometer's";
}

TEST_F(CliSearchTest, TheInstallationListNamesWhatToPass) {
    // --quiet drops the start-up log but not the list, which is the result asked for. These labels
    // and crystals are the ones the usage errors above offer.
    const Outcome o = runCli({"--list", "--quiet"});
    EXPECT_EQ(o.status, kExitOk);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, "Spectrometers (--spectrometer LABEL, --crystal NAME):\n"
                     "  1\ttunable\tTAP, LDE1, LDE2, LDEB\n"
                     "  2\ttunable\tLIF, PET\n"
                     "  3\ttunable\tPET, LIF, TAP\n"
                     "  4\ttunable\tTAP, PETH, LIFH\n"
                     "  5\ttunable\tLIF, PET, TAPH, LDE1\n"
                     "X-ray lines (--xray LINE): ka, kb, la, lb, ma, mb\n"
                     "Default voltage (--kev KV): 15 kV\n");
}

TEST_F(CliSearchTest, ARefusedSearchWritesNoDocument) {
    test::TempDir empty;
    for (const char* format : {"report", "csv", "json"}) {
        SCOPED_TRACE(format);
        const Outcome o = runCli({"--dir", empty.path().string(), "--format", format});
        EXPECT_EQ(o.status, kExitSearchFailed);
        // Not even the CSV header or an opening JSON brace may appear: output can begin only once
        // the search has been accepted.
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("[warning] VarnexSearch: No .MDB file were found\n"),
                  std::string::npos);
        // The empty directory has no sub-directories, so the hint at --recurse would be of no use
        // here; the next test covers the case where it is given.
        EXPECT_EQ(o.err.find("varnex-cli:"), std::string::npos) << "no closing line, no hint";
    }
}

TEST_F(CliSearchTest, NoDatabaseAboveSubDirectoriesHintsAtRecurse) {
    const std::string year = userData() + "/2025";
    Outcome o = runCli({"--dir", year});
    EXPECT_EQ(o.status, kExitSearchFailed);
    // The warning and the hint are matched as one text, so the hint must follow the warning
    // directly.
    EXPECT_NE(o.err.find("[warning] VarnexSearch: No .MDB file were found\nvarnex-cli: " + year +
                         " holds no .MDB file but has sub-directories: add --recurse to search "
                         "them\n"),
              std::string::npos)
        << o.err;
    o = runCli({"--dir", year, "--recurse"});
    EXPECT_EQ(o.status, kExitOk);
    // With --recurse already given, the hint has nothing left to suggest.
    EXPECT_EQ(o.err.find("--recurse"), std::string::npos);
}

// A directory that only links to the runs: followed by default, left out
// with --no-follow, which then finds no database.
TEST_F(CliSearchTest, NoFollowLeavesTheLinkedRunsOut) {
    test::TempDir linking;
    // The link is the only entry, so any row found must have come through it. The same search with
    // --no-follow then has no database left and is refused.
    fs::create_directory_symlink(userData() + "/2025", linking.path() / "runs");
    const std::vector<std::string> search{"--dir", linking.path().string(), "--recurse", "--format",
                                          "csv"};
    Outcome o = runCli(search);
    EXPECT_EQ(o.status, kExitOk) << o.err;
    EXPECT_GT(lines(o.out).size(), 1u);
    std::vector<std::string> noFollow = search;
    noFollow.push_back("--no-follow");
    o = runCli(noFollow);
    EXPECT_EQ(o.status, kExitSearchFailed);
    EXPECT_NE(o.err.find("No .MDB file were found"), std::string::npos) << o.err;
}

TEST_F(CliSearchTest, ExitStatusTellsHowTheSearchEnded) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // a part of standard error
    };
    // A search that finds no rows ends with kExitOk, one the program refuses with
    // kExitSearchFailed, and a bad option with kExitUsage. The 15.5 kV case shows that a fraction
    // is accepted even though no row matches it.
    const std::vector<Case> cases{
        {{"--kev", "15.5", "--dir", userData() + "/2025/02"},
         kExitOk,
         "VarnexSearch:  0 intensities"},
        {{"--element", "Si", "--xray", "mb"},
         kExitSearchFailed, // silicon has no M lines: the search refuses its theoretical position
         "[warning] XrayGetKevLambda: No x-ray data found in "},
        {{"--dir", programDirectory() + "/none"},
         kExitUsage,
         "varnex-cli: option '--dir': no such directory: " + programDirectory() +
             "/none\nTry 'varnex-cli --help' for more information.\n"},
        {{"--kev", "abc"}, kExitUsage, "option '--kev' takes a number of kilovolts"},
    };
    for (const Case& k : cases) {
        const Outcome o = runCli(k.args);
        EXPECT_EQ(o.status, k.status) << k.args[0] << "\n" << o.err;
        EXPECT_NE(o.err.find(k.err), std::string::npos) << k.args[0] << "\n" << o.err;
    }
}

TEST_F(CliSearchTest, DatesKeepTheRowsOfTheirDaysAndTheClosingLineCountsTheOthers) {
    // The same day at both ends keeps that day whole, so both limits are inclusive. January holds
    // 6 rows of the 6th and 5 of the 15th: 5 stay and the closing line counts 6.
    const Outcome o = runCli({"--dir", userData() + "/2025/01", "--format", "json", "--since",
                              "2025-01-15", "--until", "2025-01-15"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json doc = json::parse(o.out);
    ASSERT_EQ(doc["rows"].size(), 5u);
    for (const json& row : doc["rows"])
        EXPECT_EQ(row["datetime"].get<std::string>().substr(0, 10), "2025-01-15");
    EXPECT_EQ(doc["report_lines"].size(), 5u);
    EXPECT_NE(o.err.find("; 6 rows outside --since/--until left out\n"), std::string::npos)
        << o.err;

    const Outcome report = runCli({"--dir", userData() + "/2025/01", "--until", "2025-01-14"});
    EXPECT_EQ(lines(report.out).size(), 7u) << "the heading and 2025-01-06's six lines";
}

// Two databases whose names put the later one first.
TEST_F(CliSearchTest, SortTimeOrdersTheRowsOfCsvAndJsonByTheirDate) {
    test::TempDir runs;
    // The names oppose the dates: a.mdb is from December 2026 and b.mdb from January 2025. Without
    // this, the walk order would already be the time order and the test would prove nothing.
    fs::copy_file(userData() + "/2026/12/2026-12-28_run.mdb", runs.path() / "a.mdb");
    fs::copy_file(userData() + "/2025/01/2025-01-06_run.mdb", runs.path() / "b.mdb");
    const std::string dir = runs.path().string();

    const json walked = json::parse(runCli({"--dir", dir, "--format", "json"}).out);
    const json sorted =
        json::parse(runCli({"--dir", dir, "--format", "json", "--sort", "time"}).out);
    ASSERT_EQ(sorted["rows"].size(), walked["rows"].size());
    // b.mdb gives 6 rows, so more than 6 means that both databases contribute and there is
    // something to reorder.
    ASSERT_GT(walked["rows"].size(), 6u);
    EXPECT_EQ(walked["rows"][0]["file"], dir + "/a.mdb") << "the walk puts the later file first";
    std::vector<std::string> dates;
    for (const json& row : sorted["rows"])
        dates.push_back(row["datetime"]);
    // The dates are written from year down to second with fixed widths, so comparing them as text
    // orders them by time.
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    // Sorting touches the rows and their report lines only; the list of files keeps the order of
    // the walk.
    EXPECT_EQ(sorted["files"], walked["files"]);
    for (std::size_t i = 0; i < sorted["rows"].size(); ++i) { // the report lines follow their rows
        std::string date = sorted["rows"][i]["datetime"];
        date[10] = ' ';
        EXPECT_EQ(sorted["report_lines"][i].get<std::string>().substr(0, 19), date);
    }

    const std::vector<std::string> csv =
        lines(runCli({"--dir", dir, "--format", "csv", "--sort", "time"}).out);
    ASSERT_EQ(csv.size(), dates.size() + 1);
    // The earliest row now comes first, and it is from b.mdb although the walk reads a.mdb before
    // it.
    EXPECT_EQ(csv[1].find(dir + "/b.mdb," + dates.front() + ","), 0u);
}

TEST_F(CliSearchTest, TextsOfAnyKindComeOutAsValidJson) {
    // The name holds quotes, a backslash, a tab, a valid two-byte character and the byte 0xff,
    // which occurs in no valid UTF-8 text. JSON needs an escape for the first three and cannot
    // carry the last.
    const std::string odd = userData() + "/odd \"dir\" \\ with\ttab, \xc3\xa4 and \xff";
    fs::create_directories(odd);
    fs::copy_file(userData() + "/2025/01/2025-01-06_run.mdb", odd + "/run.mdb",
                  fs::copy_options::overwrite_existing);
    const Outcome o = runCli({"--dir", odd, "--format", "json"});
    ASSERT_EQ(o.status, kExitOk) << o.err;
    const json doc = json::parse(o.out);
    // The valid character comes through unchanged, while the lone 0xff becomes the replacement
    // character U+FFFD, three bytes in UTF-8. The path in the document is therefore readable but
    // no longer the exact name on disk.
    const std::string shown = userData() + "/odd \"dir\" \\ with\ttab, \xc3\xa4 and \xef\xbf\xbd";
    EXPECT_EQ(doc["files"][0]["path"], shown + "/run.mdb");
    EXPECT_EQ(doc["rows"].size(), 6u);

    const Outcome csv = runCli({"--dir", odd, "--format", "csv"});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    // CSV encloses the field in quotes and doubles the quotes inside it; the backslash and the tab
    // stay as they are. The comparison ends before the characters outside ASCII.
    EXPECT_EQ(lines(csv.out)[1].rfind("\"" + userData() + "/odd \"\"dir\"\" \\ with\ttab, ", 0),
              0u);
    // Later tests search the shared copy with --recurse and count 55 files and 227 rows; this
    // directory would add to both.
    fs::remove_all(odd);
}

// Ctrl-C during a run: the search stops after the run database being read,
// the exit status is the shell's for an interrupted command, and the output
// says it is incomplete.
TEST_F(CliSearchTest, AnInterruptCancelsTheSearchAfterTheCurrentDatabase) {
    for (const OutputFormat format :
         {OutputFormat::Json, OutputFormat::Csv, OutputFormat::Report}) {
        SCOPED_TRACE(static_cast<int>(format));
        // Declared before the program, so that it is destroyed after it: the program calls this
        // object's hooks during the search.
        test::RecordingUserInterface ui;
        const std::unique_ptr<ProgramState> started = startedProgram(ui);
        ASSERT_TRUE(started);
        ProgramState& program = *started;
        ui.onProcessEvents = [&] {
            // The second time: the first run database has been searched and
            // reported (the first comes right after Search was pressed).
            if (ui.processEventsCalls == 2)
                std::raise(SIGINT);
        };
        CliOptions options;
        options.recurse = true;
        options.format = format;
        std::ostringstream out, err;

        // The signal is raised inside this call, in the test's own process. runSearch must have
        // its handling in place by then, or the default action of SIGINT would end the test
        // program.
        EXPECT_EQ(runSearch(program, options, out, err), kExitInterrupted);
        // The parts add up to the files found: 1 searched, 1 skipped and 53 not searched make 55.
        EXPECT_EQ(err.str(), "varnex-cli: interrupted: the output is incomplete: 6 rows written "
                             "from 1 run database of 55 files (1 skipped, 53 not searched); 0 "
                             "rows with a zero beam left out\n");
        for (const test::RecordedMessage& m : ui.messages)
            EXPECT_NE(m.title, "VarnexSearch") << m.text; // no summary
        if (format == OutputFormat::Json) {
            const json doc = json::parse(out.str());
            EXPECT_EQ(doc["complete"], false);
            EXPECT_EQ(doc["outcome"], "cancelled");
            EXPECT_EQ(doc["rows"].size(), 6u); // the first run database's lines
            // Files the search did not reach are listed too, with their paths, so the document
            // shows what is missing. Index 0 is the skipped file, 1 the one searched, and from 2
            // on nothing was read.
            EXPECT_EQ(doc["files"].size(), 55u);
            EXPECT_EQ(doc["files"][1]["status"], "searched");
            EXPECT_EQ(doc["files"][2]["status"], "not_searched");
            EXPECT_EQ(doc["files"][54]["path"],
                      userData() + "/" + expected_["files"][54]["path"].get<std::string>());
        } else {
            // The heading or CSV header and the 6 rows of the first run database. These formats
            // have no field for completeness, so only the message and the status tell of the
            // interruption.
            EXPECT_EQ(lines(out.str()).size(), 7u);
        }
    }
}

// Ctrl-C at a given moment of a search of a.mdb and b.mdb, whose reader
// hangs in a.mdb when asked to: what the program ends with.
struct InterruptCase {
    const char* name;
    // Puts a reader in place that stops answering in a.mdb, so that the search is still waiting
    // when the signal comes.
    bool hangInA;
    bool duringTheWait;  // raised while the search waits for a reader, else at
    int processEventsAt; // this processEvents call (2 and 3: after a.mdb and b.mdb)
    int status;
    bool complete;
    const char* outcome;
    // Expected status of each file in the order of the document, a.mdb before b.mdb; its length is
    // also the expected number of files.
    std::vector<std::string> statuses;
};

// For gtest's report: the case's name rather than its bytes.
void PrintTo(const InterruptCase& moment, std::ostream* out) {
    *out << moment.name;
}

class CliInterruptTest : public CliSearchTest, public testing::WithParamInterface<InterruptCase> {
  protected:
    // The variable belongs to the whole process. Clearing it in the destructor works after a
    // failed assertion too, and keeps the fault out of the tests that follow.
    ~CliInterruptTest() override { unsetenv(test::kReaderFaultVariable); }
};

TEST_P(CliInterruptTest, EndsTheSearchAsTheMomentCalls) {
    const InterruptCase& k = GetParam();
    test::TempDir runs;
    fs::copy_file(userData() + "/2025/01/2025-01-06_run.mdb", runs.path() / "a.mdb");
    fs::copy_file(userData() + "/2025/01/2025-01-06_run.mdb", runs.path() / "b.mdb");
    test::RecordingUserInterface ui;
    const std::unique_ptr<ProgramState> started = startedProgram(ui);
    ASSERT_TRUE(started);
    ProgramState& program = *started;
    // Set after the start-up and before runSearch, so that only the search meets the faulty
    // reader.
    if (k.hangInA) {
        program.session.readers.program = VARNEX_FAULTY_READER_PATH;
        program.session.readers.timeLimit = std::chrono::seconds(60); // past any wait of a run
        setenv(test::kReaderFaultVariable, "hang:query:a.mdb", 1);
    }
    bool raised = false;
    // std::exchange returns the old value, so only the first call raises the signal, however often
    // the hook runs. The flag also proves afterwards that the chosen moment was reached at all.
    const auto raiseOnce = [&] {
        if (!std::exchange(raised, true))
            std::raise(SIGINT);
    };
    // Only one hook is set per case. The copy stored here still refers to the local flag, which is
    // valid because runSearch returns before the flag goes out of scope.
    if (k.duringTheWait)
        ui.onKeepResponsive = raiseOnce;
    else
        ui.onProcessEvents = [&] {
            if (ui.processEventsCalls == k.processEventsAt)
                raiseOnce();
        };
    CliOptions options;
    options.directory = runs.path().string();
    options.format = OutputFormat::Json;
    std::ostringstream out, err;

    EXPECT_EQ(runSearch(program, options, out, err), k.status) << err.str();
    // Without this, a case whose hook did not run could pass as an ordinary completed search.
    EXPECT_TRUE(raised);
    const json doc = json::parse(out.str());
    EXPECT_EQ(doc["complete"], k.complete);
    EXPECT_EQ(doc["outcome"], k.outcome);
    ASSERT_EQ(doc["files"].size(), k.statuses.size());
    for (std::size_t i = 0; i < k.statuses.size(); ++i)
        EXPECT_EQ(doc["files"][i]["status"], k.statuses[i]) << i;
    // A cancelled wait must not be reported as a reader that failed, so no message may carry a
    // warning or error icon.
    for (const test::RecordedMessage& m : ui.messages)
        EXPECT_EQ(m.icon, MessageIcon::Information) << m.text; // no reader's failure
}

// The two cases lie on either side of the line between cut short and complete. At the third
// processEvents call both databases have been read, so the signal changes neither the status nor
// the outcome. In the first case processEventsAt is 0 because the wait hook is used instead.
const InterruptCase kInterruptCases[] = {
    // Not the reader's time limit, nor "gave no answer": the run is cancelled
    // at once and a.mdb stays not searched.
    {"WhileAReaderHangs",
     true,
     true,
     0,
     kExitInterrupted,
     false,
     "cancelled",
     {"not_searched", "not_searched"}},
    // Every file was read: nothing was cut short.
    {"AfterTheLastDatabase", false, false, 3, kExitOk, true, "completed", {"searched", "searched"}},
};

// The generator makes the case name part of the test name, so the names must be unique and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moments, CliInterruptTest, testing::ValuesIn(kInterruptCases),
                         [](const testing::TestParamInfo<InterruptCase>& test) {
                             return std::string(test.param.name);
                         });

// Standard output that takes nothing (a full disk): the search stops at the
// next database and the program says so instead of ending as if all were well.
TEST_F(CliSearchTest, AnOutputThatFailsStopsTheSearchWithStatusFour) {
    // Single characters reach overflow and longer texts xsputn, so both have to fail. Each sets
    // errno, because the expected message ends with the system's text for ENOSPC.
    struct FullDisk : std::streambuf {
        int_type overflow(int_type) override {
            errno = ENOSPC;
            return traits_type::eof();
        }
        std::streamsize xsputn(const char*, std::streamsize) override {
            errno = ENOSPC;
            return 0;
        }
    };
    for (const char* format : {"report", "csv", "json"}) {
        SCOPED_TRACE(format);
        FullDisk disk;
        std::ostream full(&disk);
        // runCli has no parameter for the output stream, so the program directory is passed here
        // by hand.
        const test::CliOutcome o = test::runCliInProcess(
            {"--program-dir", programDirectory(), "--recurse", "--format", format}, full);
        EXPECT_EQ(o.status, kExitOutputFailed);
        EXPECT_NE(o.err.find("varnex-cli: cannot write to standard output: No space left on "
                             "device\n"),
                  std::string::npos)
            << o.err;
        // The message with the total of 227 comes at the end of a full search; its absence shows
        // that the search did not run on with nowhere to write.
        EXPECT_EQ(o.err.find("VarnexSearch:  227"), std::string::npos) << "the search stopped";
    }
}

// ---- the executable --------------------------------------------------------

TEST_F(CliSearchTest, TheExecutableTellsAFullDiskWithStatusFour) {
    test::TempDir streams;
    const std::string search = "--program-dir '" + programDirectory() + "' --recurse --format ";
    // Help and the list are covered as well: their short texts may sit in a buffer until the
    // program ends, so a failed write must still be noticed at the last flush.
    for (const std::string& args :
         {search + "report", search + "csv", search + "json", std::string("--help"),
          "--program-dir '" + programDirectory() + "' --list"}) {
        SCOPED_TRACE(args);
        // Writes to /dev/full fail with ENOSPC. Standard error goes to a file, so that the message
        // can be read after the shell has finished. The quotes keep paths with spaces in one
        // piece.
        const std::string command = std::string("'") + VARNEX_CLI_PATH + "' " + args +
                                    " >/dev/full 2>'" + streams.dirWithSlash() + "stderr'";
        const int wait = std::system(command.c_str());
        // std::system returns a wait status, not an exit status; WEXITSTATUS has a meaning only
        // after WIFEXITED has confirmed a normal end.
        ASSERT_TRUE(WIFEXITED(wait));
        EXPECT_EQ(WEXITSTATUS(wait), kExitOutputFailed);
        EXPECT_NE(streams.read("stderr").find(
                      "varnex-cli: cannot write to standard output: No space left on device\n"),
                  std::string::npos)
            << streams.read("stderr");
    }
}

// Ctrl-C, and SIGTERM or SIGHUP as a session or a service manager sends
// them: the search stops, the document is closed and marked incomplete, and
// the status is the shell's for that signal.
TEST_F(CliSearchTest,
       TheExecutableEndsAnInterruptedSearchWithTheSignalsStatusAndAnIncompleteDocument) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signalNumber));
        test::TempDir streams;
        test::CliProcess cli(VARNEX_CLI_PATH,
                             {"--program-dir", programDirectory(), "--recurse", "--format", "json"},
                             streams.dirWithSlash() + "stderr");
        // Rows come as they are found; the one-page pipe holds the search until it is read.
        ASSERT_TRUE(cli.outputWithin(20000));
        cli.signal(signalNumber);
        // Reading comes before waiting: the program may be blocked on the full pipe and can close
        // its document only once the pipe is drained. Waiting first could leave both processes
        // stuck.
        const std::string out = cli.readAll();
        // The shell's convention is 128 plus the signal number: 130 for SIGINT, 143 for SIGTERM
        // and 129 for SIGHUP.
        EXPECT_EQ(cli.wait(), 128 + signalNumber) << streams.read("stderr");
        const json doc = json::parse(out);
        EXPECT_EQ(doc["complete"], false);
        // How many rows got out before the signal depends on timing, so the test asks only for
        // fewer than the full 227.
        EXPECT_LT(doc["rows"].size(), 227u);
        EXPECT_NE(
            streams.read("stderr").find("varnex-cli: interrupted: the output is incomplete: "),
            std::string::npos);
    }
}

} // namespace
} // namespace varnex::cli
