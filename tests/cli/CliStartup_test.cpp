#include "CliApplication.h"
#include "commandline/CliOptions.h"

#include "support/CliRunner.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace varnex::cli {
namespace {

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

TEST(CliHelp, DescribesEveryOptionInTheOrderTheSearchAppliesThem) {
    const Outcome r = runCli({"--bogus", "--help"});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.err, "");
    std::size_t previous = 0;
    for (const char* option :
         {"--program-dir DIR", "--startup-only", "--element SYM", "--spectrometer LABEL",
          "--xray LINE", "--crystal NAME", "--kev KV", "--standard N", "--dir DIR", "--recurse",
          "--no-deadtime", "--format report|csv|json", "--help"}) {
        const std::size_t at = r.out.find(std::string("  ") + option);
        ASSERT_NE(at, std::string::npos) << option;
        EXPECT_GT(at, previous) << option;
        previous = at;
    }
    EXPECT_EQ(r.out.find("Usage: varnex-cli"), 0u);
}

TEST(CliUsage, AUsageErrorExitsWithTwoAndStartsNothing) {
    const Outcome r = runCli({"--format", "xml"});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "varnex-cli: option '--format' takes report|csv|json, not 'xml'\n"
                     "Try 'varnex-cli --help' for more information.\n");
}

// ---- the start-up sequence -------------------------------------------------

class CliStartupTest : public ::testing::Test {
  protected:
    Outcome start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--program-dir", suite.dir.path().string(),
                                         "--startup-only"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args);
    }
    test::SuiteDir suite;
};

TEST_F(CliStartupTest, AValidSuiteStartsSilentlyWithTheBanner) {
    const Outcome first = start();
    EXPECT_EQ(first.status, kExitOk);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, kBanner);
    ASSERT_TRUE(suite.exists("CHARGES.DAT"));
    ASSERT_TRUE(suite.exists("DETECTORS.DAT"));
    EXPECT_TRUE(suite.exists("UserData/ORE.DAT"));
    EXPECT_FALSE(suite.exists("varnex-cli.OUT"));

    const std::string charges = suite.dir.read("CHARGES.DAT");
    const std::string detectors = suite.dir.read("DETECTORS.DAT");
    const Outcome second = start();
    EXPECT_EQ(second.status, kExitOk);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(second.out, kBanner);
    EXPECT_EQ(suite.dir.read("CHARGES.DAT"), charges) << "an existing file is never rewritten";
    EXPECT_EQ(suite.dir.read("DETECTORS.DAT"), detectors);
}

TEST_F(CliStartupTest, WithoutTheOptionTheEnvironmentNamesTheProgramDirectory) {
    ASSERT_EQ(setenv("VARNEX_PROGRAM_DIRECTORY", suite.dir.path().c_str(), 1), 0);
    const Outcome r = runCli({"--startup-only"});
    unsetenv("VARNEX_PROGRAM_DIRECTORY");
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kBanner);
}

TEST_F(CliStartupTest, DebugModeShowsTheSummariesAndCopiesThemToTheDiskLog) {
    suite.edit("KESTRUM.INI", "DebugMode=0", "DebugMode=1");
    const Outcome r = start();
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_EQ(r.err, "");
    ASSERT_GT(r.out.size(), kBanner.size() + 3);
    EXPECT_EQ(r.out.substr(r.out.size() - kBanner.size() - 2), "\n\n" + kBanner);
    EXPECT_NE(r.out[r.out.size() - kBanner.size() - 3], '\n')
        << "the last summary line, then one empty line before the welcome line";
    EXPECT_NE(r.out.find("Configuration Information"), std::string::npos);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);

    std::string flushed;
    for (char c : r.out)
        flushed += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(suite.dir.read("varnex-cli.OUT"), flushed);
}

TEST_F(CliStartupTest, AStartUpFailureEndsWithItsMessageAndStatusThree) {
    struct Case {
        std::string missing;
        std::string message;
    };
    const Case cases[] = {
        {"XLINE.DAT", "[warning] InitCheckFiles: The {dir}XLINE.DAT file was not found\n"},
        {"MOTORS.DAT", "[critical] InitData: File not found: {dir}MOTORS.DAT\n"},
        {"MODAL.DAT", "[critical] InitFiles: File not found: {dir}MODAL.DAT\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        test::SuiteDir copy;
        copy.remove(c.missing);
        std::string message = c.message;
        message.replace(message.find("{dir}"), 5, copy.programDirectory());
        const Outcome r = runCli({"--program-dir", copy.dir.path().string(), "--element", "Si"});
        EXPECT_EQ(r.status, kExitStartupEnded);
        EXPECT_EQ(r.err, message);
        EXPECT_EQ(r.out, "") << "text still pending is dropped when the program ends";
    }
}

TEST_F(CliStartupTest, AMissingMainIniFileEndsTheStartUp) {
    suite.remove("KESTRUM.INI");
    const Outcome r = start();
    EXPECT_EQ(r.status, kExitStartupEnded);
    EXPECT_NE(r.err.find(suite.path("KESTRUM.INI")), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one message line";
}

TEST_F(CliStartupTest, AFailedSearchControlsLoadStillShowsTheLogWrittenSoFar) {
    // A plain file passes as the user data directory but cannot be listed.
    suite.edit("KESTRUM.INI", "[Software]\r\n",
               "[Software]\r\nUserDataDirectory=" + suite.path("KESTRUM.INI") + "\r\n");
    const Outcome r = start();
    EXPECT_EQ(r.status, kExitStartupEnded);
    EXPECT_EQ(r.err, "[critical] VarnexLoad: Path not found\n");
    EXPECT_EQ(r.out, kBanner) << "the program was not ended: its log is shown";
}

// ---- the executable --------------------------------------------------------

TEST_F(CliStartupTest, TheExecutableStartsUpLikeTheInProcessRun) {
    test::TempDir streams;
    const auto shell = [&](const std::string& args) {
        const std::string command = std::string("'") + VARNEX_CLI_PATH + "' " + args + " >'" +
                                    streams.dirWithSlash() + "stdout' 2>'" +
                                    streams.dirWithSlash() + "stderr'";
        const int wait = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(wait));
        return WEXITSTATUS(wait);
    };

    EXPECT_EQ(shell("--program-dir '" + suite.dir.path().string() + "' --startup-only"), kExitOk);
    EXPECT_EQ(streams.read("stdout"), kBanner);
    EXPECT_EQ(streams.read("stderr"), "");
    EXPECT_TRUE(suite.exists("CHARGES.DAT"));

    EXPECT_EQ(shell("--no-such-option"), kExitUsage);
    EXPECT_EQ(streams.read("stdout"), "");
    EXPECT_EQ(streams.read("stderr"), "varnex-cli: unknown option '--no-such-option'\n"
                                      "Try 'varnex-cli --help' for more information.\n");
}

} // namespace
} // namespace varnex::cli
