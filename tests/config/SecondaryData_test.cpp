/*
 * Drives InitSecondaryData against a temporary program directory that SuiteInstrument has already
 * taken through the file locations, the main INI file and the instrument tables. A test plants
 * files or alters settings, calls run(), and then checks the recorded messages, the loaded tables
 * and the files on disk. The instrument is shared by every run() within one test, so a second run
 * starts from what the first one left. run() catches only ProgramEnded; the tests that expect a
 * RuntimeFailure call InitSecondaryData directly.
 */
#include "config/InitSecondaryData.h"

#include "config/SuiteInstrument.h"
#include "failure/FailureReporter.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

namespace varnex {
namespace {

using test::RecordedMessage;

std::string fixture(const std::string& relative) {
    // Binary mode keeps the line ends as stored, so the comparisons with created files are byte
    // for byte.
    std::ifstream in(test::testData(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SecondaryData : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so files and settings never carry over
    // from one test to the next.
    test::SuiteInstrument in;

    // Runs the secondary loads; true when the program ended.
    bool run() {
        try {
            InitSecondaryData(in.p.startup);
        } catch (const ProgramEnded&) {
            // The exception and the recorder's flag must agree on whether the program ended.
            EXPECT_TRUE(in.ui.ended);
            return true;
        }
        // Nothing here resets the flag, so a test that calls run() again after an ended run must
        // clear it first.
        EXPECT_FALSE(in.ui.ended);
        return false;
    }
};

TEST_F(SecondaryData, CreatesTheMissingTablesWithTheirDefaultsAndLoadsThem) {
    ASSERT_FALSE(run());
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_EQ(in.suite.dir.read("CHARGES.DAT"), fixture("defaults/CHARGES.DAT"));
    EXPECT_EQ(in.suite.dir.read("DETECTORS.DAT"), fixture("defaults/DETECTORS.DAT"));
    // The array counts from zero: atomic number 8 is at index 7, and 26 at index 25.
    EXPECT_FLOAT_EQ(in.p.config.tables.charges.ElementCharges[7], -2.0f); // oxygen
    EXPECT_FLOAT_EQ(in.p.config.tables.charges.ElementCharges[25], 2.0f); // FeO
    EXPECT_EQ(in.p.config.tables.detectors.DefaultSlitSizeIndex[4], 1);
    EXPECT_FALSE(in.p.startup.dataFile.isOpen());

    // A second start reads the files back silently and leaves them alone.
    ASSERT_FALSE(run());
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_EQ(in.suite.dir.read("CHARGES.DAT"), fixture("defaults/CHARGES.DAT"));
    EXPECT_EQ(in.suite.dir.read("DETECTORS.DAT"), fixture("defaults/DETECTORS.DAT"));
}

TEST_F(SecondaryData, AnExistingFileIsNeverRewritten) {
    std::string charges;
    for (int row = 1; row <= 100; ++row)
        charges += std::to_string(row) + ",\"x\",1.5\r\n";
    // The name is written in lower case so that the load has to find the table whatever its case.
    in.suite.dir.write("charges.dat", charges);
    ASSERT_FALSE(run());
    EXPECT_EQ(in.suite.dir.read("charges.dat"), charges);
    int chargeFiles = 0; // the file in lower case serves: no second one is made
    for (const auto& entry : std::filesystem::directory_iterator(in.suite.dir.path()))
        chargeFiles += equalsCaseInsensitive(entry.path().filename().string(), "CHARGES.DAT");
    EXPECT_EQ(chargeFiles, 1);
    // Index 99 is the last of the 100 rows, so this also shows that the file was read to its end.
    EXPECT_FLOAT_EQ(in.p.config.tables.charges.ElementCharges[99], 1.5f);
}

TEST_F(SecondaryData, AFaultyTableEndsTheProgramAfterItsMessage) {
    std::string charges;
    for (int row = 1; row <= 100; ++row)
        charges += std::to_string(row) + ",\"x\"," + (row == 3 ? "11" : "0") + "\r\n";
    in.suite.dir.write("CHARGES.DAT", charges);
    EXPECT_TRUE(run());
    EXPECT_EQ(
        in.ui.messages,
        (std::vector<RecordedMessage>{
            {MessageIcon::Warning,
             "Invalid charge data in " + in.path("CHARGES.DAT") + " on line  3", "InitCharges"}}));
    EXPECT_FALSE(in.p.startup.dataFile.isOpen());
    // The charges come before the detectors, so ending on the first table leaves the second one
    // uncreated.
    EXPECT_FALSE(std::filesystem::exists(in.suite.dir.path() / "DETECTORS.DAT"));
}

TEST_F(SecondaryData, AFileThatCannotBeCreatedIsLeftToTheCaller) {
    // A directory in the file's place makes creating the file fail. The failure passes up as an
    // exception, with no message shown on the way.
    std::filesystem::create_directory(in.suite.dir.path() / "DETECTORS.DAT");
    EXPECT_THROW(InitSecondaryData(in.p.startup), RuntimeFailure);
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_FALSE(in.p.startup.dataFile.isOpen());
}

// Something other than a regular file in a table's place is refused, never
// opened for writing: a FIFO would hold start-up for ever, a dangling link
// would have it create the link's target outside the program directory.
TEST_F(SecondaryData, ASpecialFileInATablesPlaceIsRefusedWithoutWaiting) {
    // The link's target lies beside the program directory, not in it, and must not exist
    // beforehand, or the link would not dangle.
    const std::filesystem::path outside =
        in.suite.dir.path().parent_path() / (in.suite.dir.path().filename().string() + "-target");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases{
        {"fifo", [](const auto& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"dangling link", [&](const auto& at) { std::filesystem::create_symlink(outside, at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path charges = in.suite.dir.path() / "CHARGES.DAT";
        // Clears what the previous case made. It removes a link itself, not its target, and does
        // nothing when the name is free.
        std::filesystem::remove(charges);
        c.make(charges);
        // A plain try block is used because the text of the failure is checked as well as its
        // type.
        try {
            InitSecondaryData(in.p.startup);
            ADD_FAILURE() << "start-up went on";
        } catch (const RuntimeFailure& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "Path/File access error: " + in.path("CHARGES.DAT"));
        }
        EXPECT_FALSE(std::filesystem::exists(outside));
        EXPECT_FALSE(in.p.startup.dataFile.isOpen());
    }
}

TEST_F(SecondaryData, OnlyTheKaKbAndLaCalibrationFilesAreRead) {
    in.p.config.settings.software.UseMultiplePeakCalibrationOffset = true;
    in.suite.dir.write("KESTRUM-LB.CAL", "malformed");
    in.suite.dir.write("KESTRUM-MB.CAL", "malformed");
    ASSERT_FALSE(run());
    EXPECT_TRUE(in.ui.messages.empty());

    // The same malformed content now ends the program, which shows that the silence above came
    // from leaving LB and MB unread, not from tolerating bad content.
    in.suite.dir.write("KESTRUM-LA.CAL", "malformed");
    EXPECT_TRUE(run());
    EXPECT_EQ(in.ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Critical, "Input past end of file", "WaveCalibrateReadWrite2"}}));
}

TEST_F(SecondaryData, FaradayCupStagePositionMustLieInsideEachAxisTravel) {
    // Suite travel: X 0 to 100, Y 0 to 100, Z 9 to 12, W 0 to 360.
    struct Case {
        float x, y, z, w;
        const char* failingAxis; // null when accepted
    };
    // The limits themselves are accepted, as 0, 100, 9, 360 shows. The row -1, 101, 13, 400 is
    // outside on every axis yet expects only X, because the first failing axis ends the program.
    const std::vector<Case> cases = {
        {95, 95, 11, 0, nullptr},  {0, 100, 9, 360, nullptr}, {95, 101, 11, 0, "Y"},
        {95, -0.5f, 11, 0, "Y"},   {-1, 101, 13, 400, "X"},   {95, 95, 12.5f, 0, "Z"},
        {95, 95, 11, 360.5f, "W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingAxis ? c.failingAxis : "inside");
        // All cases share one instrument, so the messages and the ended flag of the previous case
        // must go before the next run.
        in.ui.messages.clear();
        in.ui.ended = false;
        FaradaySettings& faraday = in.p.config.settings.faraday;
        faraday.FaradayStagePresent = true;
        faraday.FaradayStagePositionsX = c.x;
        faraday.FaradayStagePositionsY = c.y;
        faraday.FaradayStagePositionsZ = c.z;
        faraday.FaradayStagePositionsW = c.w;
        const bool ended = run();
        if (!c.failingAxis) {
            EXPECT_FALSE(ended);
            EXPECT_TRUE(in.ui.messages.empty());
            continue;
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(in.ui.messages,
                  (std::vector<RecordedMessage>{{MessageIcon::Warning,
                                                 std::string("Faraday Cup ") + c.failingAxis +
                                                     " Stage Position out of range in " +
                                                     in.p.config.files.MainINIFile,
                                                 "InitData"}}));
    }
}

TEST_F(SecondaryData, StagePositionsAreNotTestedWithoutAFaradayStage) {
    // -50 is below the X travel, which starts at 0, so this position would end the program if a
    // Faraday stage were present.
    in.p.config.settings.faraday.FaradayStagePositionsX = -50;
    ASSERT_FALSE(run());
    EXPECT_TRUE(in.ui.messages.empty());
}

TEST_F(SecondaryData, AnAxisWithoutAMotorMeetsLimitsOfZero) {
    // Two stage motors: the rows of the Z and W motors stay empty.
    in.p.config.settings.hardware.NumberOfStageMotors = 2;
    // Motor numbers count from one and table rows from zero, so motors 8 and 9 are rows 7 and 8.
    for (int m : {8, 9}) {
        in.p.config.tables.motors.LowLimit[m - 1] = 0;
        in.p.config.tables.motors.HighLimit[m - 1] = 0;
    }
    FaradaySettings& faraday = in.p.config.settings.faraday;
    faraday.FaradayStagePresent = true;
    // With both limits at zero, 0 is the one position accepted: Z at 0 passes here, and W at 0.5
    // fails below.
    faraday.FaradayStagePositionsZ = 0;
    ASSERT_FALSE(run());
    faraday.FaradayStagePositionsW = 0.5f;
    EXPECT_TRUE(run());
    // Stops the test unless there is exactly one message, so that reading element 0 next is valid.
    ASSERT_EQ(in.ui.messages.size(), 1u);
    EXPECT_EQ(in.ui.messages[0].text,
              "Faraday Cup W Stage Position out of range in " + in.p.config.files.MainINIFile);
}

} // namespace
} // namespace varnex
