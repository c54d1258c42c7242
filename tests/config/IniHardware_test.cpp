// The steps of the [Hardware] section: counts and stage motors, conditional
// keys, the ROM peaking cross-test, the counter-timer list, the password.

#include "IniSuiteFixture.h"

#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;
using Messages = std::vector<RecordedMessage>;

class HardwareSection : public test::IniSuite {};

// The stage motors are numbered after the spectrometer motors: with 2 tunable spectrometers X is 2
// + 1 = 3, and Y, Z and W follow as 4, 5 and 6. W gets its number even though only three stage
// motors are set.
TEST_F(HardwareSection, StageMotorsFollowTheTunableSpectrometers) {
    set("Hardware", "NumberOfTunableSpecs", "2");
    set("Hardware", "NumberOfStageMotors", "3");
    ASSERT_TRUE(run());
    const HardwareSettings& h = p.config.settings.hardware;
    EXPECT_EQ(h.StageMotorX, 3);
    EXPECT_EQ(h.StageMotorY, 4);
    EXPECT_EQ(h.StageMotorZ, 5);
    EXPECT_EQ(h.StageMotorW, 6);
}

TEST_F(HardwareSection, NoSpectrometersAndNoStageMotorsAreLoggedWarnings) {
    set("Hardware", "NumberOfTunableSpecs", "0");
    set("Hardware", "NumberOfStageMotors", "0");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    // Both warnings go to the log alone, in the order in which the counts are read, and reading
    // continues.
    EXPECT_EQ(p.log.PendingLogText, "Warning- No spectrometers defined in " + path() +
                                        "\r\nWarning- No stage motors defined in " + path() +
                                        "\r\n");
}

TEST_F(HardwareSection, AFailedLogWriteStopsTheReading) {
    set("Hardware", "NumberOfTunableSpecs", "0");
    p.log.PendingLogText = std::string(600, '.'); // the warning line flushes the log
    p.log.DiskLogOpen = true;                     // into a disk log that cannot be written
    p.log.DiskLogFileName = "/nonexistent/VARNEX.OUT";
    // run still gives true here. It gives false when a bad key ends the program, whereas a
    // run-time failure only shows in the error flag.
    ASSERT_TRUE(run());
    EXPECT_TRUE(p.failure.ErrorFlag);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Critical);
    // This key comes after the failed log write, so its setting keeps the starting value.
    EXPECT_EQ(p.config.settings.hardware.JoyStickXDeadBand, 0);
}

TEST_F(HardwareSection, AtMostNineSpectrometersInAll) {
    set("Hardware", "NumberOfFixedSpecs", "4");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());

    // Clears the messages and goes back to the suite's own keys, so the second half does not
    // depend on the first.
    restart();
    set("Hardware", "NumberOfFixedSpecs", "5");
    // One fixed spectrometer more than the accepted 4 takes the total over the limit, and this
    // ends the reading.
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.messages, (Messages{warning("Too many total spectrometers defined in ")}));
}

TEST_F(HardwareSection, NetworkKeysAreReadOnlyForTheirInterface) {
    set("Hardware", "WDS_IPAddress", "");
    set("Hardware", "EDS_IPAddress", "");
    set("Hardware", "Rlogin_Login", "");
    // The emptied keys belong to other interfaces than the suite's own, so they are not read and
    // cause no message.
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());

    restart();
    set("Hardware", "InterfaceType", "2");
    set("Hardware", "WDS_IPAddress", " 10.0.0.3 ");
    set("Hardware", "WDS_ServicePort", "7000");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    // The blanks around the address in the file are trimmed off.
    EXPECT_EQ(p.config.settings.hardware.WDS_IPAddress, "10.0.0.3");
    EXPECT_EQ(p.config.settings.hardware.WDS_ServicePort, "7000");
}

TEST_F(HardwareSection, ThePasswordIsHeldButNeverShownOrLogged) {
    // An unusual text, so that finding it in a message or in the log could not be chance.
    const std::string password = "Pa55-w0rd-never-shown";
    set("Hardware", "InterfaceType", "7");
    set("Hardware", "Rlogin_IPAddress", "10.0.0.4");
    set("Hardware", "Rlogin_Login", "probe");
    set("Hardware", "Rlogin_Password", password);
    set("Hardware", "NumberOfTunableSpecs", "0"); // a log line as well
    set("Hardware", "NumberOfStageMotors", "0");
    set("Hardware", "MagnificationType", "2"); // a message after the password
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.hardware.Rlogin_Password, password);
    EXPECT_EQ(p.config.settings.hardware.Jeol8900PreAcquireString, "eos_cmd pb off");
    EXPECT_EQ(p.config.settings.hardware.Jeol8900PostAcquireString, "eos_cmd pb on");
    // The one message comes from MagnificationType, which shows that reading went on past the
    // password.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(p.log.PendingLogText, "");

    // And when the keys around it fail.
    restart();
    set("Hardware", "InterfaceType", "7");
    set("Hardware", "Rlogin_IPAddress", "10.0.0.4");
    set("Hardware", "Rlogin_Password", password);
    set("Hardware", "Rlogin_Login", " ");
    // A login of blanks counts as missing and ends the reading with a single message.
    EXPECT_FALSE(run());
    EXPECT_EQ(ui.messages.size(), 1u);

    restart();
    set("Hardware", "InterfaceType", "7");
    set("Hardware", "Rlogin_IPAddress", "10.0.0.4");
    set("Hardware", "Rlogin_Login", "probe");
    set("Hardware", "Rlogin_Password", password);
    set("Hardware", "OperatingVoltageType", "99999"); // general failure right after it
    ASSERT_TRUE(run());
    EXPECT_TRUE(p.failure.ErrorFlag);

    for (const RecordedMessage& m : ui.messages) {
        EXPECT_EQ(m.text.find(password), std::string::npos) << m.text;
        EXPECT_EQ(m.title.find(password), std::string::npos);
    }
    EXPECT_EQ(p.log.PendingLogText.find(password), std::string::npos);
}

TEST_F(HardwareSection, RomPeakingAsDefaultMethodNeedsTheHardware) {
    set("General", "PeakCenterMethod", "2");
    ASSERT_TRUE(run());
    // The method is read in [General], but it can only be judged once [Hardware] has told whether
    // ROM peaking is present.
    EXPECT_EQ(ui.messages, (Messages{warning("ROM Peaking was specified as the default peak center "
                                             "method, however ROM Peaking is not available in ")}));
    // The choice falls back from 2 to 1 and the run goes on, so this is a correction and not a
    // refusal.
    EXPECT_EQ(p.config.settings.general.PeakCenterMethod, 1);

    restart();
    set("General", "PeakCenterMethod", "2");
    set("Hardware", "ROMPeakingPresent", "1");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(p.config.settings.general.PeakCenterMethod, 2);
}

TEST_F(HardwareSection, CounterTimerDeviceNamesKeepTheFirstFive) {
    set("Hardware", "CounterTimerDeviceName", "a,b, c,d,e,f");
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty());
    // The sixth name is dropped without a message. The names are split at the commas only, so " c"
    // keeps its blank.
    EXPECT_EQ(p.config.settings.hardware.CounterTimerDeviceName,
              (std::array<std::string, 5>{"a", "b", " c", "d", "e"}));
}

TEST_F(HardwareSection, CounterTimerDeviceNameAbsentIsTheDefault) {
    remove("CounterTimerDeviceName");
    ASSERT_TRUE(run());
    // With the key gone from the file, the default text goes through the same list and lands in
    // the first place.
    EXPECT_EQ(p.config.settings.hardware.CounterTimerDeviceName[0], "IOMapper0");
}

TEST_F(HardwareSection, RotationMotorIndexNumberIsStoredOnlyAboveZero) {
    struct Case {
        const char* value;
        std::int16_t expected;
    };
    for (const Case& c : {Case{"3", 3}, Case{"0", 4}, Case{"-2", 4}}) {
        SCOPED_TRACE(c.value);
        restart();
        // A starting value that differs from each value in the file shows whether anything was
        // stored: 3 replaces the 4, while 0 and -2 leave it.
        p.config.settings.hardware.RotationMotorIndexNumber = 4;
        set("Hardware", "RotationMotorIndexNumber", c.value);
        ASSERT_TRUE(run());
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(p.config.settings.hardware.RotationMotorIndexNumber, c.expected);
    }
}

TEST_F(HardwareSection, OneBacklashFlagForAllStageAxes) {
    set("Hardware", "StageBacklashFlag", "1");
    ASSERT_TRUE(run());
    // The file has one key for this flag, and its value is copied to each of the four axes.
    EXPECT_EQ(p.config.settings.hardware.StageBacklashFlag,
              (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(HardwareSection, JoystickPolarityIsTrueForAnyNonZeroValue) {
    set("Hardware", "JoyStickYPolarity", "-7");
    // The -7 on the Y axis counts as true, so the value is compared with zero and not with 1. X
    // keeps the suite's value.
    ASSERT_TRUE(run());
    EXPECT_FALSE(p.config.settings.hardware.JoyStickXPolarity);
    EXPECT_TRUE(p.config.settings.hardware.JoyStickYPolarity);
}

TEST_F(HardwareSection, ColumnConditionStringDefaultsByInterface) {
    set("Hardware", "ColumnConditionPresent", "1");
    set("Hardware", "InterfaceType", "6");
    ASSERT_TRUE(run());
    // The key is not set here, so the text is the default for interface type 6. With the suite's
    // own type the default is empty, as the next part shows.
    EXPECT_EQ(p.config.settings.hardware.ColumnConditionString, "hv15");

    restart();
    set("Hardware", "ColumnConditionPresent", "1");
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.hardware.ColumnConditionString, "");

    restart();
    set("Hardware", "ColumnConditionString", "hv20"); // not read without the hardware
    ASSERT_TRUE(run());
    EXPECT_EQ(p.config.settings.hardware.ColumnConditionString, "");
}

// Seven tunable spectrometers are refused. The settings read later, in this section and in the
// image section, must still hold their starting values.
TEST_F(HardwareSection, AnEndingKeyStopsTheReading) {
    set("Hardware", "NumberOfTunableSpecs", "7");
    EXPECT_FALSE(run());
    EXPECT_EQ(p.config.settings.hardware.NumberOfStageMotors, 0);
    EXPECT_EQ(p.config.settings.image.ImageInterfaceADRange, "");
}

} // namespace
} // namespace varnex
