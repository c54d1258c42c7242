#include "config/InitData.h"

#include "config/InitFiles.h"
#include "config/InitINI.h"
#include "io/Log.h"
#include "state/Program.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/SuiteDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;

const std::string kBanner =
    "Welcome to varnex-cli, Kestrum NT/2000 (32 bit, Enterprise Edition) v.  6.09\r\n"
    "Written by the Varnex developers\r\n"
    "\r\n"
    "Press the F1 key in any window for context sensitive help\r\n"
    "\r\n";

class InitDataTest : public ::testing::Test {
  protected:
    InitDataTest() {
        p.files.ExecutablePath = "/opt/kestrum/varnex-cli";
        p.files.RequestedProgramDirectory = suite.dir.path().string();
    }

    // InitFiles and InitINI, as the start-up sequence runs them first.
    void locateAndReadSettings() {
        InitFiles(p);
        ASSERT_FALSE(p.ErrorFlag);
        InitINI(p);
        ASSERT_FALSE(p.ErrorFlag);
        ASSERT_TRUE(ui.messages.empty());
    }

    void debugMode() { suite.edit("KESTRUM.INI", "DebugMode=0", "DebugMode=1"); }

    test::SuiteDir suite;
    test::RecordingUserInterface ui;
    Program p{ui};
};

TEST_F(InitDataTest, ANormalStartLoadsEverythingSilentlyAndWritesTheBanner) {
    locateAndReadSettings();
    p.UseDeadtimeCorrection = false;
    p.ProgramVersion = 0;
    p.standards.StandardCount = 3;
    p.standards.Standards[0].Name = "left over";
    p.standards.IndexCount = 7;
    p.standards.Index[999].Number = 12;

    InitData(p);

    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(ui.ended);
    EXPECT_EQ(p.log.PendingLogText, kBanner);
    EXPECT_TRUE(p.BannerWritten);
    EXPECT_EQ(p.ProgramVersion, 6.09f);
    EXPECT_TRUE(p.UseDeadtimeCorrection);
    EXPECT_FALSE(p.DebugMode);
    EXPECT_FALSE(p.menu.DebugMode);
    EXPECT_FALSE(p.menu.ExtendedFormat);
    EXPECT_FALSE(p.menu.SaveToDiskLog);
    EXPECT_FALSE(p.log.DiskLogOpen);
    EXPECT_TRUE(p.log.DiskLogFileName.empty());
    EXPECT_FALSE(suite.exists("varnex-cli.OUT"));

    EXPECT_EQ(p.standards.StandardCount, 0);
    EXPECT_TRUE(p.standards.Standards[0].Name.empty());
    EXPECT_EQ(p.standards.IndexCount, 0);
    EXPECT_EQ(p.standards.Index[999].Number, 0);

    EXPECT_EQ(p.tables.XraySymbols[5], "mb");
    EXPECT_EQ(p.tables.crystals.CrystalName[2], "PET");
    EXPECT_EQ(p.tables.elements.Symbol[13], "Si");
    EXPECT_EQ(p.tables.motors.HighLimit[8], 360.0f);
    EXPECT_EQ(p.tables.scalers.ScalerLabel[0], "1");
    EXPECT_TRUE(suite.exists("CHARGES.DAT"));
    EXPECT_TRUE(suite.exists("DETECTORS.DAT"));
    EXPECT_FALSE(p.dataFile.isOpen());
}

TEST_F(InitDataTest, ExtendedFormatTicksItsMenuItem) {
    suite.edit("KESTRUM.INI", "ExtendedFormat=0", "ExtendedFormat=1");
    locateAndReadSettings();
    InitData(p);
    EXPECT_TRUE(p.menu.ExtendedFormat);
    EXPECT_FALSE(p.menu.DebugMode);
}

TEST_F(InitDataTest, DebugModeOpensTheDiskLogAndPrecedesTheBannerWithAnEmptyLine) {
    debugMode();
    suite.dir.write("VARNEX-CLI.out", "an earlier run"); // replaced, whatever its case
    locateAndReadSettings();
    test::FakeLogControl window;
    p.log.control = &window;

    InitData(p);

    ASSERT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(p.DebugMode);
    EXPECT_TRUE(p.menu.DebugMode);
    EXPECT_TRUE(p.menu.SaveToDiskLog);
    EXPECT_TRUE(p.log.DiskLogOpen);
    EXPECT_EQ(p.log.DiskLogFileName, suite.path("VARNEX-CLI.out"));

    IODumpLog(p);
    const std::string shown = window.text;
    // The last summary line, its line end, the empty line, then the banner.
    ASSERT_GT(shown.size(), kBanner.size() + 5);
    EXPECT_EQ(shown.substr(shown.size() - kBanner.size() - 4), "\r\n\r\n" + kBanner);
    EXPECT_NE(shown[shown.size() - kBanner.size() - 5], '\n');
    EXPECT_NE(shown.find("Configuration Information"), std::string::npos)
        << "the loaders' summaries come first";
    EXPECT_EQ(suite.dir.read("VARNEX-CLI.out"), shown) << "the disk log holds what was flushed";
}

TEST_F(InitDataTest, ARepeatedStartKeepsTheDiskLogAndWritesNoSecondBanner) {
    debugMode();
    locateAndReadSettings();
    InitData(p);
    IODumpLog(p);
    const std::string first = suite.dir.read("varnex-cli.OUT");

    InitFiles(p);
    InitINI(p);
    InitData(p);
    EXPECT_FALSE(p.ErrorFlag);
    EXPECT_TRUE(p.log.DiskLogOpen);
    IODumpLog(p);
    const std::string both = suite.dir.read("varnex-cli.OUT");
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(both.find("Welcome to", first.size()), std::string::npos);
}

TEST_F(InitDataTest, AMissingTableFileEndsTheProgramUnderItsName) {
    suite.remove("MOTORS.DAT");
    locateAndReadSettings();
    EXPECT_THROW(InitData(p), ProgramEnded);
    EXPECT_TRUE(ui.ended);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical,
                                "File not found: " + suite.path("MOTORS.DAT"), "InitData"}}));
    EXPECT_TRUE(p.log.PendingLogText.empty()) << "no banner";
}

TEST_F(InitDataTest, AMissingRequiredFileEndsTheProgramBeforeAnyTableIsRead) {
    suite.remove("XEDGE.DAT");
    suite.remove("CRYSTALS.DAT");
    locateAndReadSettings();
    EXPECT_THROW(InitData(p), ProgramEnded);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning, "The " + suite.path("XEDGE.DAT") + " file was not found",
                   "InitCheckFiles"}}));
}

TEST_F(InitDataTest, ALoaderFailureEndsTheProgramWithItsOwnMessageOnly) {
    suite.edit("ELEMENTS.DAT", "\"Si\", \"Si\"", "\"Si\", \"P\"");
    locateAndReadSettings();
    EXPECT_THROW(InitData(p), ProgramEnded);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Warning,
                   "Invalid element data in " + suite.path("ELEMENTS.DAT") + " on line  14",
                   "InitElements"}}));
    EXPECT_FALSE(p.dataFile.isOpen()) << "closed whether or not the loader succeeded";
    EXPECT_FALSE(suite.exists("CHARGES.DAT")) << "nothing after the failed load runs";
}

} // namespace
} // namespace varnex
