// Hostile file and directory names searched by the real executable: nothing
// runs, nothing is written outside the output, every row is found, and
// names reach messages, the log and the terminal escaped.

#include "cli/CliApplication.h"
#include "cli/CliSearchProgress.h"

#include "platform/EscapedText.h"
#include "support/CliRunner.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace varnex::cli {
namespace {

// A report line, as the search writes one: ten tab-separated columns.
const std::string kForgedRow =
    "2025-01-01 00:00:00   \t Si ka\t 1 TAP\t 15.00\t    14\t 99999.9\t 1.00000\t 99999.9\t"
    " 27683.1\t 10.0938";

struct HostileName {
    const char* what;
    std::string name;
};

// Each name is given to a run database, to a directory holding one, and to
// a file that is no database (which gets a message naming it).
const std::vector<HostileName> kNames{
    {"blanks", " two  blanks "},
    {"quotes", "it's \"quoted\""},
    {"command substitution", "$(touch pwned)"},
    {"backquotes", "`touch pwned`"},
    {"semicolons", "a; touch pwned; b"},
    {"glob characters", "*?[a-z]"},
    {"line break with a report row", "x\n" + kForgedRow + "\n"},
    {"carriage return", "over\rwrite"},
    {"escape and bell", "\x1b]0;title\a\x1b[2J\x1b[31mred"},
    {"raw C1 byte", "csi\x9b"
                    "2J"},
    {"literal backslash-n", "x\\n"},
    {"Latin-1 bytes", "caf\xe9"},
    {"another Latin-1 byte", "caf\xea"}, // the same as the one above once U+FFFD replaces it
    {"UTF-8", "Gr\xc3\xbc\xc3\x9f\xe2\x80\xae"},
    {"leading dashes", "--help"},
    {"one leading dash", "-rf"},
    {"255 bytes", std::string(251, 'n')}, // with ".mdb", the longest file name
};

constexpr int kTreeDepth = 200;
constexpr std::size_t kRowsPerDatabase = 3; // normal-v2000.mdb for the demo's default search

// Every entry below a directory with its size and contents, to tell whether
// anything was written there.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string content = "directory";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            content = bytes.str();
        }
        entries[entry.path().string()] = content;
    }
    return entries;
}

std::string decodeBase64(const std::string& text) {
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned group = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=')
            break;
        group = group << 6 | static_cast<unsigned>(kAlphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

// A member of "files" or a row: the path it names, as bytes.
std::string pathBytes(const json& object, const std::string& member) {
    const auto bytes = object.find(member + "_bytes");
    return bytes != object.end() ? decodeBase64(bytes->get<std::string>())
                                 : object[member].get<std::string>();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool isReportLine(const std::string& line) {
    static const std::regex kReportLine(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d +(\t[^\t]*){9})");
    return std::regex_match(line, kReportLine);
}

// Nothing a name holds reaches the terminal raw: every byte but the line
// ends is printable, and the text is UTF-8.
void expectNothingActsOnTheTerminal(const std::string& err) {
    EXPECT_TRUE(isValidUtf8(err)) << escapedName(err);
    for (char c : err)
        ASSERT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            << "a control character on the terminal: " << escapedName(err);
}

class HostileNamesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        program_ = std::make_unique<test::TempDir>();
        program_->copyFrom(VARNEX_DEMO_DIR);
        tree_ = std::make_unique<test::TempDir>();
        const fs::path root = tree_->path();
        const fs::path database = test::testData("rundb/normal-v2000.mdb");
        const fs::path notDatabase = test::testData("rundb/not-a-database.mdb");
        fs::create_directory(root / "bad");
        for (const HostileName& n : kNames) {
            fs::copy_file(database, root / (n.name + ".mdb"));
            fs::create_directory(root / n.name);
            fs::copy_file(database, root / n.name / (n.name + ".mdb"));
            fs::copy_file(notDatabase, root / "bad" / (n.name + ".mdb"));
            databases_.insert((root / (n.name + ".mdb")).string());
            databases_.insert((root / n.name / (n.name + ".mdb")).string());
            unreadable_.insert((root / "bad" / (n.name + ".mdb")).string());
        }
        fs::path deep = root / "deep";
        for (int level = 0; level < kTreeDepth; ++level)
            deep /= "d";
        fs::create_directories(deep);
        fs::copy_file(database, deep / "deepest.mdb");
        databases_.insert((deep / "deepest.mdb").string());
    }
    static void TearDownTestSuite() {
        program_.reset();
        tree_.reset();
    }

    // The executable on the tree; standard error is kept in a file.
    static test::CliOutcome search(const std::string& programDirectory,
                                   std::vector<std::string> args) {
        test::TempDir streams;
        args.insert(args.end(), {"--program-dir", programDirectory, "--dir", tree_->path().string(),
                                 "--recurse"});
        test::CliProcess cli(VARNEX_CLI_PATH, args, streams.dirWithSlash() + "stderr");
        std::string out = cli.readAll();
        const int status = cli.wait();
        return {status, std::move(out), streams.read("stderr")};
    }

    // No file named by the names' commands was made where a shell would make it.
    static void expectNothingRan() {
        for (const fs::path& dir :
             {fs::current_path(), program_->path(), tree_->path(), fs::temp_directory_path()})
            EXPECT_FALSE(fs::exists(dir / "pwned")) << dir;
    }

    static std::unique_ptr<test::TempDir> program_;
    static std::unique_ptr<test::TempDir> tree_;
    static std::set<std::string> databases_;
    static std::set<std::string> unreadable_;
};

std::unique_ptr<test::TempDir> HostileNamesTest::program_;
std::unique_ptr<test::TempDir> HostileNamesTest::tree_;
std::set<std::string> HostileNamesTest::databases_;
std::set<std::string> HostileNamesTest::unreadable_;

TEST_F(HostileNamesTest, EveryFileAndRowIsFoundAndEveryPathKeptExactly) {
    const auto before = snapshot(tree_->path());
    const test::CliOutcome r = search(program_->path().string(), {"--format", "json"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(snapshot(tree_->path()), before);
    expectNothingRan();

    const json doc = json::parse(r.out);
    std::set<std::string> searched, unreadable;
    for (const json& file : doc["files"]) {
        const std::string path = pathBytes(file, "path");
        if (file["status"] == "searched") {
            EXPECT_EQ(file["record_count"], kRowsPerDatabase) << escapedName(path);
            searched.insert(path);
        } else {
            EXPECT_EQ(file["status"], "unreadable") << escapedName(path);
            unreadable.insert(path);
        }
    }
    EXPECT_EQ(searched, databases_);
    EXPECT_EQ(unreadable, unreadable_);
    EXPECT_EQ(doc["files"].size(), databases_.size() + unreadable_.size());

    std::map<std::string, std::size_t> rowsOf;
    for (const json& row : doc["rows"])
        ++rowsOf[pathBytes(row, "file")];
    ASSERT_EQ(rowsOf.size(), databases_.size());
    for (const auto& [path, rows] : rowsOf) {
        EXPECT_TRUE(databases_.contains(path)) << escapedName(path);
        EXPECT_EQ(rows, kRowsPerDatabase) << escapedName(path);
    }
    EXPECT_EQ(doc["complete"], true);
}

TEST_F(HostileNamesTest, MessagesNameEachFileEscapedOnALineOfItsOwn) {
    const test::CliOutcome r = search(program_->path().string(), {"--quiet"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    expectNothingRan();

    expectNothingActsOnTheTerminal(r.err);
    const auto messages = linesOf(r.err);
    ASSERT_EQ(messages.size(), unreadable_.size()) << r.err;
    for (const std::string& path : unreadable_)
        EXPECT_EQ(std::count(messages.begin(), messages.end(),
                             "[critical] MiscCheckDatabaseTable: " + escapedName(path) +
                                 " is not a database: it does not start with the Jet signature"),
                  1)
            << escapedName(path);

    // The report names no file: one heading and one line per row, whatever the names.
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 1 + kRowsPerDatabase * databases_.size());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isReportLine), lines.size() - 1);
}

// In debug mode the log names each database searched; a name holding a line
// break and a report row must not add a report line to standard output or
// to the disk log.
TEST_F(HostileNamesTest, DebugModeLogsEachDatabaseOnOneLineWithoutForgingReportLines) {
    test::TempDir debugProgram;
    debugProgram.copyFrom(program_->path());
    std::string ini = debugProgram.read("KESTRUM.INI");
    ini.replace(ini.find("DebugMode=0"), 11, "DebugMode=1");
    debugProgram.write("KESTRUM.INI", ini);

    const test::CliOutcome r = search(debugProgram.path().string(), {});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const std::size_t rows = kRowsPerDatabase * databases_.size();
    const auto out = linesOf(r.out);
    EXPECT_EQ(out.size(), 1 + rows);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), isReportLine), rows);

    std::string diskLog = debugProgram.read("varnex-cli.OUT");
    diskLog.erase(std::remove(diskLog.begin(), diskLog.end(), '\r'), diskLog.end());
    const auto logged = linesOf(diskLog);
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(), isReportLine), rows);
    for (const std::string& path : databases_)
        EXPECT_EQ(std::count(logged.begin(), logged.end(), escapedName(path)), 1)
            << escapedName(path);
}

// A program directory or a search directory with a hostile name, named in a
// start-up message or a usage error.
TEST_F(HostileNamesTest, StartUpMessagesAndUsageErrorsNameDirectoriesEscaped) {
    test::TempDir parent;
    const fs::path hostile = parent.path() / ("prog\n" + kForgedRow + "\x1b[2J\xe9");
    fs::create_directory(hostile);
    fs::copy(program_->path(), hostile, fs::copy_options::recursive);
    fs::remove(hostile / "CRYSTALS.DAT");
    const test::CliOutcome started = search(hostile.string(), {});
    EXPECT_EQ(started.status, kExitStartupEnded);
    expectNothingActsOnTheTerminal(started.err);
    EXPECT_EQ(linesOf(started.err).size(), 1u) << started.err;
    EXPECT_NE(started.err.find(escapedName(hostile.string())), std::string::npos) << started.err;

    const std::string missing = (tree_->path() / "no\nsuch\x1b[2J").string();
    const test::CliOutcome usage =
        test::runCliInProcess({"--program-dir", program_->path().string(), "--dir", missing});
    EXPECT_EQ(usage.status, kExitUsage);
    expectNothingActsOnTheTerminal(usage.err);
    EXPECT_NE(usage.err.find("no such directory: " + escapedName(missing) + "\n"),
              std::string::npos)
        << usage.err;
}

TEST(ProgressLineNames, TheProgressLineShowsTheNameEscaped) {
    std::ostringstream err, out;
    {
        ProgressLine progress(err, out, [] { return std::size_t{200}; });
        progress.show(0, 1, "/runs/\x1b[2J\n\xe9.mdb");
    }
    EXPECT_EQ(err.str(), "\r\x1b[K0/1 files done; searching /runs/\\e[2J\\n\\xe9.mdb\r\x1b[K");
}

} // namespace
} // namespace varnex::cli
