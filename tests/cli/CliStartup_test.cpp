/*
 * Runs the command line with chosen arguments and compares its exit status, standard output and
 * standard error with exact expected text. Most tests go through runCli, which stays inside the
 * test process; the last one starts the real executable through a shell to show that it behaves
 * alike. The fixture gives each test its own suite directory, which a test may edit or strip of
 * files before it starts the program. Since in-process runs share the test's environment, a test
 * that sets a variable has to unset it again.
 */
#include "cli/CliApplication.h"
#include "commandline/CliOptions.h"

#include "support/CliRunner.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace varnex::cli {
namespace {

// Compared with the whole of standard error, so one extra or missing line fails the tests. The
// closing empty line is part of it, and the debug mode test uses its length to find where the
// summaries end.
const std::string kBanner =
    "Welcome to varnex-cli, Kestrum NT/2000 (32 bit, Enterprise Edition) v.  6.09\n"
    "Written by the Varnex developers\n"
    "\n"
    "Press the F1 key in any window for context sensitive help\n"
    "\n";

using Outcome = test::CliOutcome;

Outcome runCli(std::vector<std::string> args) {
    return test::runCliInProcess(std::move(args));
}

// ---- the command line ------------------------------------------------------

TEST(CliUsage, AUsageErrorExitsWithTwoAndStartsNothing) {
    const Outcome r = runCli({"--format", "xml"});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "varnex-cli: option '--format' takes report|csv|json, not 'xml'\n"
                     "Try 'varnex-cli --help' for more information.\n");
}

// Each case that mixes options puts the bad one first, so an error found early must not win over a
// later --help or --version.
TEST(CliUsage, HelpAndVersionGoToStandardOutputWhateverElseIsGiven) {
    for (const auto& [args, start] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--bogus", "--help"}, "Usage: varnex-cli [OPTION]...\n"},
             {{"-h"}, "Usage: varnex-cli [OPTION]...\n"},
             {{"--kev", "abc", "--version"}, "varnex-cli 6.09\n"}}) {
        const Outcome r = runCli(args);
        EXPECT_EQ(r.status, kExitOk) << args[0];
        EXPECT_EQ(r.err, "") << args[0];
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(r.out.rfind(start, 0), 0u) << args[0];
    }
}

// ---- the start-up sequence -------------------------------------------------

class CliStartupTest : public ::testing::Test {
  protected:
    // Extra options go after the fixed ones. With --startup-only no search runs, so whatever
    // reaches the streams comes from start-up.
    Outcome start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--program-dir", suite.dir.path().string(),
                                         "--startup-only"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args);
    }
    // GoogleTest builds a new fixture object for each test, so edits and removals here do not
    // reach the next test.
    test::SuiteDir suite;
};

// The start-up log goes to standard error, so that standard output holds the
// search's output alone.
TEST_F(CliStartupTest, AValidSuiteStartsSilentlyWithTheBannerOnStandardError) {
    const Outcome first = start();
    EXPECT_EQ(first.status, kExitOk);
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(first.err, kBanner);
    ASSERT_TRUE(suite.exists("CHARGES.DAT"));
    ASSERT_TRUE(suite.exists("DETECTORS.DAT"));
    EXPECT_TRUE(suite.exists("UserData/ORE.DAT"));
    EXPECT_FALSE(suite.exists("varnex-cli.OUT"));

    // Read between the two starts: the first start made these files, and the second must leave
    // their contents as they are.
    const std::string charges = suite.dir.read("CHARGES.DAT");
    const std::string detectors = suite.dir.read("DETECTORS.DAT");
    const Outcome second = start();
    EXPECT_EQ(second.status, kExitOk);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(second.err, kBanner);
    EXPECT_EQ(suite.dir.read("CHARGES.DAT"), charges) << "an existing file is never rewritten";
    EXPECT_EQ(suite.dir.read("DETECTORS.DAT"), detectors);
}

TEST_F(CliStartupTest, QuietOrADocumentFormatLeavesTheStartUpLogOut) {
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--quiet"}, {"--format", "csv"}, {"--format", "json"}}) {
        const Outcome r = start(extra);
        EXPECT_EQ(r.status, kExitOk) << extra[0];
        EXPECT_EQ(r.out, "") << extra[0];
        EXPECT_EQ(r.err, "") << extra[0];
    }
}

TEST_F(CliStartupTest, WithoutTheOptionTheEnvironmentNamesTheProgramDirectory) {
    ASSERT_EQ(setenv("VARNEX_PROGRAM_DIRECTORY", suite.dir.path().c_str(), 1), 0);
    const Outcome r = runCli({"--startup-only"});
    // Unset before the checks, so that a later test in this process does not pick up this
    // directory.
    unsetenv("VARNEX_PROGRAM_DIRECTORY");
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, kBanner);
}

TEST_F(CliStartupTest, DebugModeShowsTheSummariesAndCopiesThemToTheDiskLog) {
    suite.edit("KESTRUM.INI", "DebugMode=0", "DebugMode=1");
    const Outcome r = start();
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.out, "");
    // Guards the unsigned subtractions below, which would wrap round to huge positions if the log
    // were shorter than the banner.
    ASSERT_GT(r.err.size(), kBanner.size() + 3);
    // With a log of 500 characters and a banner of 200, the tail starts at 298 and holds two line
    // feeds and the banner. Position 297, checked next, is then the last character of the
    // summaries, so there is exactly one empty line between them.
    EXPECT_EQ(r.err.substr(r.err.size() - kBanner.size() - 2), "\n\n" + kBanner);
    EXPECT_NE(r.err[r.err.size() - kBanner.size() - 3], '\n')
        << "the last summary line, then one empty line before the welcome line";
    EXPECT_NE(r.err.find("Configuration Information"), std::string::npos);
    EXPECT_EQ(r.err.find('\r'), std::string::npos);

    std::string flushed;
    // The disk log holds the same text with CR LF line ends: "a\nb\n" on standard error is
    // "a\r\nb\r\n" in the file. The check above that standard error has no '\r' keeps this
    // conversion exact.
    for (char c : r.err)
        flushed += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(suite.dir.read("varnex-cli.OUT"), flushed);
}

TEST_F(CliStartupTest, AStartUpFailureEndsWithItsMessageAndStatusThree) {
    struct Case {
        std::string missing;
        std::string message;
    };
    // {dir} stands for the program directory, known only at run time. The file name follows it
    // directly, so the text put in must end with a separator.
    const Case cases[] = {
        {"XLINE.DAT", "[warning] InitCheckFiles: The {dir}XLINE.DAT file was not found\n"},
        {"MOTORS.DAT", "[critical] InitData: File not found: {dir}MOTORS.DAT\n"},
        {"MODAL.DAT", "[critical] InitFiles: File not found: {dir}MODAL.DAT\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // A new directory for each case, so that only the one named file is missing.
        test::SuiteDir copy;
        copy.remove(c.missing);
        std::string message = c.message;
        // 5 is the length of "{dir}". A new message must contain it too, or find returns npos and
        // replace throws.
        message.replace(message.find("{dir}"), 5, copy.programDirectory());
        // Asks for a real search, without --startup-only, so the empty standard output shows that
        // the search was not reached.
        const Outcome r = runCli({"--program-dir", copy.dir.path().string(), "--element", "Si"});
        EXPECT_EQ(r.status, kExitStartupEnded);
        EXPECT_EQ(r.err, message) << "text still pending is dropped when the program ends";
        EXPECT_EQ(r.out, "");
    }
}

// Start-up would make UserData/ in the directory before it found the main
// INI file missing; the command line looks first.
TEST_F(CliStartupTest, NothingIsCreatedInADirectoryWithoutTheMainIniFile) {
    suite.remove("KESTRUM.INI");
    const std::string dir = suite.dir.path().string();
    const std::filesystem::path empty = suite.dir.path() / "empty";
    std::filesystem::create_directory(empty);

    // A bad directory given by option is a usage error, with the hint to try --help. The same
    // fault in the environment variable, tested below, gives the start-up status and a message
    // naming the variable.
    Outcome r = start();
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.err, "varnex-cli: option '--program-dir': no KESTRUM.INI in " + dir +
                         ": not a program directory of the suite\n"
                         "Try 'varnex-cli --help' for more information.\n");
    EXPECT_FALSE(suite.exists("UserData"));
    EXPECT_FALSE(suite.exists("CHARGES.DAT"));

    r = runCli({"--program-dir", dir + "/none", "--startup-only"});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("option '--program-dir': no such directory: " + dir + "/none\n"),
              std::string::npos);

    ASSERT_EQ(setenv("VARNEX_PROGRAM_DIRECTORY", empty.c_str(), 1), 0);
    r = runCli({"--startup-only"});
    unsetenv("VARNEX_PROGRAM_DIRECTORY");
    EXPECT_EQ(r.status, kExitStartupEnded);
    EXPECT_EQ(r.err, "varnex-cli: no KESTRUM.INI in " + empty.string() +
                         " ($VARNEX_PROGRAM_DIRECTORY): not a program directory of the suite; "
                         "name one with --program-dir\n");
    EXPECT_TRUE(std::filesystem::is_empty(empty));
}

TEST_F(CliStartupTest, AFailedSearchControlsLoadStillShowsTheLogWrittenSoFar) {
    // A plain file passes as the user data directory but cannot be listed.
    suite.edit("KESTRUM.INI", "[Software]\r\n",
               "[Software]\r\nUserDataDirectory=" + suite.path("KESTRUM.INI") + "\r\n");
    // Unlike the missing files above, this failure keeps the pending log: the message comes first
    // and the banner follows it.
    const Outcome r = start();
    EXPECT_EQ(r.status, kExitStartupEnded);
    EXPECT_EQ(r.err, "[critical] VarnexLoad: Path not found\n" + kBanner)
        << "the program was not ended: its log is shown";
    EXPECT_EQ(r.out, "");
}

// ---- the executable --------------------------------------------------------

TEST_F(CliStartupTest, TheExecutableStartsUpLikeTheInProcessRun) {
    test::TempDir streams;
    // Every call truncates both stream files, so they must be read before the next call. The
    // single quotes keep paths with spaces whole.
    const auto shell = [&](const std::string& args) {
        const std::string command = std::string("'") + VARNEX_CLI_PATH + "' " + args + " >'" +
                                    streams.dirWithSlash() + "stdout' 2>'" +
                                    streams.dirWithSlash() + "stderr'";
        const int wait = std::system(command.c_str());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in a lambda that returns a status.
        EXPECT_TRUE(WIFEXITED(wait));
        return WEXITSTATUS(wait);
    };

    EXPECT_EQ(shell("--program-dir '" + suite.dir.path().string() + "' --startup-only"), kExitOk);
    EXPECT_EQ(streams.read("stdout"), "");
    EXPECT_EQ(streams.read("stderr"), kBanner);
    EXPECT_TRUE(suite.exists("CHARGES.DAT"));

    EXPECT_EQ(shell("--no-such-option"), kExitUsage);
    EXPECT_EQ(streams.read("stdout"), "");
    EXPECT_EQ(streams.read("stderr"), "varnex-cli: unknown option '--no-such-option'\n"
                                      "Try 'varnex-cli --help' for more information.\n");
}

} // namespace
} // namespace varnex::cli
