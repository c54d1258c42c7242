/*
 * Runs the start-up sequence on a private copy of the suite and checks what InitData leaves
 * behind: loaded tables, the banner, the disk log and the messages. InitFiles and InitINI must run
 * first, because they supply the file locations and settings it works from. Tests therefore edit
 * or remove suite files before those two calls, then call InitData and inspect the shared start-up
 * state. Failures inside InitData surface as a ProgramEnded exception together with one recorded
 * message.
 */
#include "config/InitData.h"

#include "config/files/InitFiles.h"
#include "config/ini/InitINI.h"
#include "io/Log.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;

// Compared character by character, line ends included. Its length is also used to cut the end off
// the debug log, so it must stay the complete banner.
const std::string kBanner =
    "Welcome to varnex-cli, Kestrum NT/2000 (32 bit, Enterprise Edition) v.  6.09\r\n"
    "Written by the Varnex developers\r\n"
    "\r\n"
    "Press the F1 key in any window for context sensitive help\r\n"
    "\r\n";

// Members are built in the order they are declared, so ui already exists when p is constructed
// with it.
class InitDataTest : public ::testing::Test {
  protected:
    InitDataTest() {
        p.startup.request.ExecutablePath = "/opt/kestrum/varnex-cli";
        p.startup.request.RequestedProgramDirectory = suite.dir.path().string();
    }

    // InitFiles and InitINI, as the start-up sequence runs them first.
    void locateAndReadSettings() {
        // InitFiles sets MainINIFile, which InitINI then reads. A failed ASSERT here leaves only
        // this helper; the calling test carries on.
        InitFiles(p.startup);
        ASSERT_FALSE(p.failure.ErrorFlag);
        InitINI(p.startup);
        ASSERT_FALSE(p.failure.ErrorFlag);
        ASSERT_TRUE(ui.messages.empty());
    }

    // Changes the INI file on disk, so it has an effect only when called before
    // locateAndReadSettings.
    void debugMode() { suite.edit("KESTRUM.INI", "DebugMode=0", "DebugMode=1"); }

    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    test::StartupState p{ui};
};

// Without debug mode the banner just waits in PendingLogText: no disk log is opened, named or
// created.
TEST_F(InitDataTest, ANormalStartLoadsEverythingSilentlyAndWritesTheBanner) {
    locateAndReadSettings();

    InitData(p.startup);

    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.ended);
    EXPECT_EQ(p.log.PendingLogText, kBanner);
    EXPECT_TRUE(p.startup.BannerWritten);
    EXPECT_FALSE(p.log.DebugMode);
    EXPECT_FALSE(p.config.settings.software.ExtendedFormat);
    EXPECT_FALSE(p.log.DiskLogOpen);
    EXPECT_TRUE(p.log.DiskLogFileName.empty());
    EXPECT_FALSE(suite.exists("varnex-cli.OUT"));

    // The tables count from 0: silicon, element 14, is at index 13.
    EXPECT_EQ(p.config.tables.XraySymbols[5], "mb");
    EXPECT_EQ(p.config.tables.crystals.CrystalName[2], "PET");
    EXPECT_EQ(p.config.tables.elements.Symbol[13], "Si");
    EXPECT_EQ(p.config.tables.motors.HighLimit[8], 360.0f);
    EXPECT_EQ(p.config.tables.scalers.ScalerLabel[0], "1");
    EXPECT_TRUE(suite.exists("CHARGES.DAT"));
    EXPECT_TRUE(suite.exists("DETECTORS.DAT"));
    EXPECT_FALSE(p.startup.dataFile.isOpen());
}

TEST_F(InitDataTest, ExtendedFormatIsKeptForItsMenuItem) {
    suite.edit("KESTRUM.INI", "ExtendedFormat=0", "ExtendedFormat=1");
    locateAndReadSettings();
    InitData(p.startup);
    EXPECT_TRUE(p.config.settings.software.ExtendedFormat);
    EXPECT_FALSE(p.log.DebugMode);
}

// A log file from an earlier run is found although its name differs in case. Its own spelling
// becomes DiskLogFileName, and its old content is gone afterwards.
TEST_F(InitDataTest, DebugModeOpensTheDiskLogAndPrecedesTheBannerWithAnEmptyLine) {
    debugMode();
    suite.dir.write("VARNEX-CLI.out", "an earlier run"); // replaced, whatever its case
    locateAndReadSettings();
    test::FakeLogControl window;
    p.log.control = &window;

    InitData(p.startup);

    ASSERT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(p.log.DebugMode);
    EXPECT_TRUE(p.log.DiskLogOpen);
    EXPECT_EQ(p.log.DiskLogFileName, suite.path("VARNEX-CLI.out"));

    // Flushes the pending text, which then appears both in the fake window and in the file on
    // disk.
    IODumpLog(p.log);
    const std::string shown = window.text;
    // The last summary line, its line end, the empty line, then the banner.
    ASSERT_GT(shown.size(), kBanner.size() + 5);
    // The four extra characters are two line ends: one closes the last summary line, the other is
    // the empty line. The character before them must not be a line feed, or there would be a
    // second empty line. The size check above keeps both positions inside the text.
    EXPECT_EQ(shown.substr(shown.size() - kBanner.size() - 4), "\r\n\r\n" + kBanner);
    EXPECT_NE(shown[shown.size() - kBanner.size() - 5], '\n');
    EXPECT_NE(shown.find("Configuration Information"), std::string::npos)
        << "the loaders' summaries come first";
    EXPECT_EQ(suite.dir.read("VARNEX-CLI.out"), shown) << "the disk log holds what was flushed";
}

// The whole sequence runs twice on the same state. The file must still begin with everything the
// first start flushed, so the second start appends; the search for a banner covers only the part
// after that.
TEST_F(InitDataTest, ARepeatedStartKeepsTheDiskLogAndWritesNoSecondBanner) {
    debugMode();
    locateAndReadSettings();
    InitData(p.startup);
    IODumpLog(p.log);
    const std::string first = suite.dir.read("varnex-cli.OUT");

    InitFiles(p.startup);
    InitINI(p.startup);
    InitData(p.startup);
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_TRUE(p.log.DiskLogOpen);
    IODumpLog(p.log);
    const std::string both = suite.dir.read("varnex-cli.OUT");
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(both.find("Welcome to", first.size()), std::string::npos);
}

// This file is noticed only when InitData comes to load it, so the message is critical and carries
// InitData's title, unlike the warning from InitCheckFiles.
TEST_F(InitDataTest, AMissingTableFileEndsTheProgramUnderItsName) {
    suite.remove("MOTORS.DAT");
    locateAndReadSettings();
    EXPECT_THROW(InitData(p.startup), ProgramEnded);
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical,
                                "File not found: " + suite.path("MOTORS.DAT"), "InitData"}}));
    EXPECT_TRUE(p.log.PendingLogText.empty()) << "no banner";
}

// Two files are gone, but only XEDGE.DAT is reported: the check for required files ends the
// program before the loaders get to CRYSTALS.DAT.
TEST_F(InitDataTest, AMissingRequiredFileEndsTheProgramBeforeAnyTableIsRead) {
    suite.remove("XEDGE.DAT");
    suite.remove("CRYSTALS.DAT");
    locateAndReadSettings();
    EXPECT_THROW(InitData(p.startup), ProgramEnded);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning, "The " + suite.path("XEDGE.DAT") + " file was not found",
                   "InitCheckFiles"}}));
}

TEST_F(InitDataTest, ALoaderFailureEndsTheProgramWithItsOwnMessageOnly) {
    suite.edit("ELEMENTS.DAT", "\"Si\", \"Si\"", "\"Si\", \"P\"");
    locateAndReadSettings();
    EXPECT_THROW(InitData(p.startup), ProgramEnded);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning,
                   "Invalid element data in " + suite.path("ELEMENTS.DAT") + " on line  14",
                   "InitElements"}}));
    EXPECT_FALSE(p.startup.dataFile.isOpen()) << "closed whether or not the loader succeeded";
    EXPECT_FALSE(suite.exists("CHARGES.DAT")) << "nothing after the failed load runs";
}

} // namespace
} // namespace varnex
