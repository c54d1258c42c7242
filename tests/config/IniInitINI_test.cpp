// InitINI as a whole: the suite's own file, the file check, the conversion
// rules of the key reads, and the [General] and [Software] steps.

#include "IniSuiteFixture.h"

#include "platform/FontCatalog.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;
using Messages = std::vector<RecordedMessage>;

// Adds nothing to the shared fixture. googletest builds a new fixture for each test, so state
// carries over only between the rows of a loop inside one test.
class InitIni : public test::IniSuite {};

TEST_F(InitIni, TheSuitesFilePassesWithoutAnyMessage) {
    ASSERT_TRUE(run());
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_FALSE(p.failure.ErrorFlag);
    EXPECT_EQ(p.log.PendingLogText, "");

    const Settings& s = p.config.settings;
    EXPECT_EQ(s.general.KiloVolts, 15);
    EXPECT_EQ(s.general.BeamSize, 0);
    EXPECT_EQ(s.general.UserName, "Microprobe Laboratory");
    EXPECT_EQ(s.general.CustomText2, "");
    EXPECT_EQ(s.general.SMTPServerAddress, "");
    EXPECT_FALSE(s.general.DebugMode);
    EXPECT_EQ(s.software.MaxMenuFileArray, 5);
    EXPECT_EQ(s.software.LogWindowBufferSize, 512000);
    EXPECT_EQ(s.software.UserDataDirectory, p.config.files.ProgramDirectory + "UserData");
    EXPECT_EQ(s.software.SurferOutputVersionNumber, 7);
    EXPECT_TRUE(s.software.SelPrintStartDoc);
    EXPECT_EQ(s.hardware.NumberOfFixedSpecs, 0);
    EXPECT_EQ(s.hardware.NumberOfTunableSpecs, 5);
    EXPECT_EQ(s.hardware.NumberOfStageMotors, 4);
    EXPECT_EQ(s.hardware.StageMotorX, 6);
    EXPECT_EQ(s.hardware.StageMotorY, 7);
    EXPECT_EQ(s.hardware.StageMotorZ, 8);
    EXPECT_EQ(s.hardware.StageMotorW, 9);
    EXPECT_TRUE(s.hardware.SpecBacklashFlag);
    EXPECT_EQ(s.hardware.CounterTimerDeviceName[0], "IOMapper0");
    EXPECT_EQ(s.hardware.CounterTimerDeviceName[1], "");
    EXPECT_EQ(s.hardware.ColumnConditionString, "");
    EXPECT_EQ(s.hardware.Jeol8900PreAcquireString, "");
    EXPECT_EQ(s.image.ImageInterfaceADRange, "bipolar5");
    EXPECT_TRUE(s.faraday.FaradayCupPresent);
    EXPECT_EQ(s.faraday.FaradayStagePositionsX, 95);
    EXPECT_EQ(s.faraday.FaradayStagePositionsZ, 11);
    EXPECT_EQ(s.pha.PHAHardwareDeviceName, ""); // read only with interface 1
    EXPECT_EQ(s.plot.MinimumKLMDisplay, 0.5f);
    EXPECT_EQ(s.standards.StageBitMapCount, 2);
    EXPECT_EQ(s.standards.StageBitMapFile[0], "ROUND25.WMF");
    EXPECT_EQ(s.standards.StageBitMapFile[1], "THIN4X1.WMF");
    EXPECT_EQ(s.standards.StageBitMapXmin[1], 10);
    EXPECT_EQ(s.standards.StageBitMapYmax[1], 70);
    EXPECT_EQ(s.serial.Parity, "N");
    EXPECT_EQ(s.serial.Baud, 9600);
}

TEST_F(InitIni, AMissingFileEndsTheProgram) {
    std::filesystem::remove(dir.path() / "KESTRUM.INI");
    // InitINI is called directly here, so the ProgramEnded exception arrives in the test itself.
    // An exception of another type passes the handler and fails the test.
    try {
        InitINI(p.startup);
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded&) {
    }
    EXPECT_EQ(ui.messages, (Messages{warning("Unable to open file ")}));
}

TEST_F(InitIni, TheFileNameMatchesWhateverItsCase) {
    // Needs a file system that tells names apart by case. Elsewhere both names mean one file, and
    // the removal below would take away the copy just written.
    dir.write("kestrum.ini", ini);
    std::filesystem::remove(dir.path() / "KESTRUM.INI");
    InitINI(p.startup);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.config.settings.hardware.NumberOfTunableSpecs, 5);
}

TEST_F(InitIni, AnEmptyGeneralSectionGivesTheDefaultsQuietly) {
    // Absent keys take their defaults without a message. BeamSize shows the difference: the
    // suite's file gives 0, its absence gives 2.
    for (const char* key : {"KiloVolts", "Takeoff", "BeamCurrent", "BeamSize", "Magnification",
                            "OxideOrElemental", "PeakCenterMethod", "DebugMode", "FileViewer"})
        remove(key);
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    const GeneralSettings& g = p.config.settings.general;
    EXPECT_EQ(g.KiloVolts, 15);
    EXPECT_EQ(g.Takeoff, 40);
    EXPECT_EQ(g.BeamCurrent, 30);
    EXPECT_EQ(g.BeamSize, 2);
    EXPECT_EQ(g.Magnification, 400);
    EXPECT_EQ(g.OxideOrElemental, 2);
    EXPECT_EQ(g.PeakCenterMethod, 1);
    EXPECT_FALSE(g.DebugMode);
    EXPECT_EQ(g.FileViewer, "NOTEPAD.EXE");
}

// What the setting held before goes through the range check. KiloVolts starts outside 1 to 100, so
// it is refused and becomes 15; BeamSize starts at 0, which passes, so its default of 2 is not
// used; Takeoff keeps the 45 put there by the test.
TEST_F(InitIni, AnEmptyValueKeepsThePriorValueWhichIsThenTested) {
    set("General", "KiloVolts", "");
    set("General", "BeamSize", "");
    set("General", "UserName", "");
    set("General", "Takeoff", "");
    p.config.settings.general.Takeoff = 45; // as if read before
    ASSERT_TRUE(run());
    EXPECT_EQ(ui.messages, (Messages{warning("Default kilovolts out of range in ")}));
    EXPECT_EQ(p.config.settings.general.KiloVolts, 15);
    EXPECT_EQ(p.config.settings.general.BeamSize, 0);
    EXPECT_EQ(p.config.settings.general.Takeoff, 45);
    EXPECT_EQ(p.config.settings.general.UserName, "");
}

struct Conversion {
    const char* value;
    float expected;
    bool message; // the KiloVolts range message
};

// Blanks are ignored even between digits, enclosing quotes are dropped, and reading stops at the
// first character that cannot belong to the number, so 20kV gives 20. A text without a number ends
// in the range message, not in a failure. Single precision steps by about 0.0000076 just below
// 100, so 99.99999 stays under the bound while 100.0000001 rounds to exactly 100 and passes.
TEST_F(InitIni, RealValuesConvertAsNumbersInTexts) {
    const std::vector<Conversion> cases = {
        {"20", 20, false},           {" 2 0 ", 20, false},
        {"20kV", 20, false},         {"\"25\"", 25, false},
        {"abc", 15, true},           {"1e1", 10, false},
        {"-20", 15, true},           {"99.99999", 99.99999f, false},
        {"100.0000001", 100, false}, // equals 100 in single precision
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.value);
        // All rows share one fixture; without a restart the messages of an earlier row would be
        // counted again below.
        restart();
        set("General", "KiloVolts", c.value);
        ASSERT_TRUE(run());
        EXPECT_EQ(p.config.settings.general.KiloVolts, c.expected);
        EXPECT_EQ(ui.messages.size(), c.message ? 1u : 0u);
    }
}

struct GeneralFailure {
    const char* section;
    const char* key;
    const char* value;
};

// These values fail in the conversion, before a range check can refuse them: 1e50 is beyond a
// float's 3.4e38, and 70000, -32769 and 38400 lie outside the 16-bit range of -32768 to 32767. The
// outcome is a critical message and the error flag instead of a range warning.
TEST_F(InitIni, AValueThatCannotBeStoredIsTheGeneralFailure) {
    const std::vector<GeneralFailure> cases = {
        {"General", "KiloVolts", "1e50"},
        {"General", "OxideOrElemental", "70000"},
        {"General", "OxideOrElemental", "-32769"},
        {"Serial", "Baud", "38400"},
        {"Software", "LogWindowFontSize", "99999999999"},
    };
    for (const GeneralFailure& c : cases) {
        SCOPED_TRACE(c.key + std::string("=") + c.value);
        restart();
        set(c.section, c.key, c.value);
        ASSERT_TRUE(run()); // InitINI returns; the start-up sequence ends the program
        EXPECT_TRUE(p.failure.ErrorFlag);
        EXPECT_FALSE(ui.ended);
        EXPECT_EQ(ui.messages, (Messages{{MessageIcon::Critical, "Overflow", "InitINI"}}));
        // In the Baud row this also shows that Parity is read after Baud, since the suite's file
        // would give N.
        EXPECT_EQ(p.config.settings.serial.Parity, ""); // nothing after the failure was read
    }
}

// The fraction is cut, not rounded: 1.9 gives 1, where rounding would give 2. A plus sign is
// allowed and trailing words are ignored. A text with no digits is no failure but meets the range
// check, as the style does here.
TEST_F(InitIni, IntegerKeysTakeTheLeadingDigits) {
    set("General", "OxideOrElemental", "1.9");
    set("Software", "AutoFocusInterval", "+12 seconds");
    set("Software", "AutoFocusStyle", "x");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.general.OxideOrElemental, 1);
    EXPECT_EQ(p.config.settings.software.AutoFocusInterval, 12);
    EXPECT_EQ(ui.messages, (Messages{warning("Auto Focus Style out of range in ")}));
}

struct BooleanCase {
    const char* value; // nullptr: key absent
    bool debugMode;    // default 0
    bool fontBold;     // default -1
};

// Each value goes to two keys with opposite defaults, so a row can tell a read value from a
// default: absent and empty both give false and true, while 0 gives false twice. A word without
// digits counts as zero.
TEST_F(InitIni, BooleanKeysAreTrueWhenNonZero) {
    const std::vector<BooleanCase> cases = {
        {"1", true, true},    {"5", true, true},      {"-1", true, true}, {"0", false, false},
        {"no", false, false}, {nullptr, false, true}, {"", false, true},
    };
    for (const BooleanCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        restart();
        remove("DebugMode");
        remove("LogWindowFontBold");
        if (c.value) {
            set("General", "DebugMode", c.value);
            set("Software", "LogWindowFontBold", c.value);
        }
        ASSERT_TRUE(run());
        EXPECT_EQ(p.config.settings.general.DebugMode, c.debugMode);
        EXPECT_EQ(p.config.settings.software.LogWindowFontBold, c.fontBold);
        EXPECT_EQ(p.log.LogWindowFontBold, c.fontBold);
    }
}

class ListedFonts : public FontCatalog {
  public:
    std::vector<std::string> installedScreenFonts() const override {
        return {"Arial", "Courier New", "DejaVu Sans Mono"};
    }
};

struct FontCase {
    const char* name;
    bool withCatalog;
    const char* logFont; // the log window's font name afterwards
};

// With a catalog the name must equal a listed one; without a catalog a name is taken unchecked,
// unless it is empty. The setting itself keeps the written name in each row, so it can differ from
// the log window's font.
TEST_F(InitIni, TheLogWindowTakesTheFontNameOnlyWhenInstalled) {
    const ListedFonts fonts;
    const std::vector<FontCase> cases = {
        {"DejaVu Sans Mono", true, "DejaVu Sans Mono"},
        {"Consolas", true, "Before"},
        {"arial", true, "Before"}, // exact comparison
        {"Consolas", false, "Consolas"},
        {"", false, "Before"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        p.startup.request.fontCatalog = c.withCatalog ? &fonts : nullptr;
        // Marker values, set after the restart so that it cannot undo them. "Before" remains when
        // the name is refused; 99 becomes 14 in each row, because size and boldness are passed on
        // whatever happens to the name.
        p.log.LogWindowFontName = "Before";
        p.log.LogWindowFontSize = 99;
        remove("LogWindowFontName");
        set("Software", "LogWindowFontName", c.name);
        set("Software", "LogWindowFontSize", "14");
        set("Software", "LogWindowFontBold", "0");
        ASSERT_TRUE(run());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(p.config.settings.software.LogWindowFontName, c.name);
        EXPECT_EQ(p.log.LogWindowFontName, c.logFont);
        EXPECT_EQ(p.log.LogWindowFontSize, 14);
        EXPECT_FALSE(p.log.LogWindowFontBold);
    }
}

TEST_F(InitIni, TheFontSizeFallBackReachesTheLogWindow) {
    set("Software", "LogWindowFontSize", "33");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.log.LogWindowFontSize, 10);
}

TEST_F(InitIni, TheLogBufferSizeReachesTheLogWindow) {
    set("Software", "LogWindowBufferSize", "2000");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.log.LogWindowBufferSize, 2000);

    restart();
    set("Software", "LogWindowBufferSize", "999");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.log.LogWindowBufferSize, 512000);
}

// 11 exceeds the upper bound of 10. RealTimeInterval falls back to 0.2, not to zero, so a 0 there
// shows that reading stopped before that key.
TEST_F(InitIni, LogWindowIntervalEndsTheProgramBeforeTheNextKey) {
    set("Software", "LogWindowInterval", "11");
    EXPECT_FALSE(run());
    EXPECT_EQ(p.config.settings.software.RealTimeInterval, 0);
}

struct UserDataCase {
    std::string written;
    std::string stored; // relative to the program directory
};

TEST_F(InitIni, UserDataDirectoryIsNormalisedAndMustExist) {
    std::filesystem::create_directory(dir.path() / "Mine");
    // A copy taken before the restarts. The names are appended without a separator, so
    // ProgramDirectory has to end in one.
    const std::string pd = p.config.files.ProgramDirectory;
    const std::vector<UserDataCase> cases = {
        {pd + "Mine", "Mine"},
        {pd + "Mine/", "Mine"},
        {pd + "mine", "Mine"}, // the existing spelling
        {"   ", "UserData"},
        {"", "UserData"},
        {pd + "KESTRUM.INI", "KESTRUM.INI"}, // a file of that name will do
    };
    for (const UserDataCase& c : cases) {
        SCOPED_TRACE(c.written);
        restart();
        set("Software", "UserDataDirectory", c.written);
        ASSERT_TRUE(run());
        EXPECT_TRUE(ui.messages.empty());
        // The stored name has no trailing slash and uses the spelling on disk; a blank or empty
        // value gives the UserData default.
        EXPECT_EQ(p.config.settings.software.UserDataDirectory, pd + c.stored);
    }
}

// The slash written at the end is gone from the message, so the name is normalised before its
// existence is checked.
TEST_F(InitIni, AMissingUserDataDirectoryEndsTheProgram) {
    const std::string missing = p.config.files.ProgramDirectory + "Elsewhere";
    set("Software", "UserDataDirectory", missing + "/");
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.messages,
              (Messages{warning("User Data Directory " + missing + " is invalid in ")}));
}

// A file value of 4 is held as 5. The 5 that replaces a refused value is therefore already the
// raised number.
TEST_F(InitIni, MaxMenuFileArrayIsHeldPlusOne) {
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.software.MaxMenuFileArray, 5);
}

} // namespace
} // namespace varnex
