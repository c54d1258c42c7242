// Every tested key of the main INI file with a value it refuses: the message
// (byte for byte, with the INI path), and whether the key falls back to its
// default or ends the program. Then values on the bounds, which pass quietly.

#include "IniSuiteFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace varnex {
namespace {

using Getter = double (*)(const Settings&);
// Turns a member path into a function the tables can hold: SETTING(general.KiloVolts) returns
// s.general.KiloVolts. The lambda captures nothing, so it converts to the plain pointer type
// Getter. Everything comes back as double, which lets integer and float settings share one column.
// A float keeps its rounding when widened, so a number such as 0.2 has to stand in the tables as
// 0.2f to compare equal, while 0.5 is exact in both types and needs no suffix.
#define SETTING(member) [](const Settings& s) -> double { return s.member; }

// A key put into the file beside the tested one, because some keys are read or checked only when
// another key has a certain value. ColumnConditionType, for instance, is refused only in a row
// that also sets ColumnConditionPresent to 1. A preset has to be acceptable itself: a message of
// its own would break the comparison with the single expected one.
struct Preset {
    const char* section;
    const char* key;
    const char* value;
};

// One row is one run of InitINI with one bad value. Rows are filled by position, and the last
// three members have defaults, so a row that ends the program can stop after kEnds. A key with two
// bounds often has a row for each, such as LogWindowFontSize with 5 and 33, which lie just outside
// the accepted 6 to 32.
struct Refusal {
    const char* section;
    const char* key;
    // A std::string and not a pointer like the members above, because some rows take the overlong
    // texts k65 and k129, which are built when the program starts.
    std::string value;
    // The text up to the place where the INI path follows. The blank at its end belongs to the
    // message and has to stay, since the comparison is exact.
    const char* message;
    Getter setting = nullptr; // nullptr: the program ends
    // The stored value, not the one a user would write: MaxMenuFileArray gives 5 here because the
    // setting holds the key's value plus one. It is looked at only when the row has a getter, so
    // the 0 in the rows that end the program is just a place holder needed to reach the presets.
    double fallback = 0;
    // Needed in full where checks follow one another. The channel count of the PHA hardware is
    // refused only with InterfaceType 1, PHAHardwarePresent 1 and an acceptable board count; with
    // a board count of 9 the program would already end at that key, with another message.
    std::vector<Preset> presets = {};
};

// A name for the null getter, so that a row says in words that the program ends.
constexpr Getter kEnds = nullptr;

// One character too many for a limit of 64; refused for the column condition string, the two
// acquire strings and the two image channel names. It has to stand above the tables, because
// objects in one source file are initialised in the order of their definition and the rows copy
// it.
const std::string k65(65, 'a');
// The same for the device names, which are refused at 129 characters. The counter-timer device
// name is the one among them with a row for the empty text as well.
const std::string k129(129, 'a');

// clang-format off
const std::vector<Refusal> kRefusals = {
    // [General]
    {"General", "KiloVolts", "0.5", "Default kilovolts out of range in ", SETTING(general.KiloVolts), 15},
    {"General", "KiloVolts", "100.5", "Default kilovolts out of range in ", SETTING(general.KiloVolts), 15},
    {"General", "Takeoff", "91", "Default TakeOff out of range in ", SETTING(general.Takeoff), 40},
    {"General", "BeamCurrent", "0.05", "Default Beam Current out of range in ", SETTING(general.BeamCurrent), 30},
    {"General", "BeamSize", "501", "Default Beam Size out of range in ", SETTING(general.BeamSize), 2},
    {"General", "Magnification", "9", "Default Magnification out of range in ", SETTING(general.Magnification), 400},
    {"General", "OxideOrElemental", "3", "Default OxideOrElemental Mode out of range in ", SETTING(general.OxideOrElemental), 2},
    {"General", "PeakCenterMethod", "3", "Default Peak Center Method out of range in ", SETTING(general.PeakCenterMethod), 1},
    // [Software]
    {"Software", "LogWindowFontSize", "5", "Default LogWindowFontSize out of range in ", SETTING(software.LogWindowFontSize), 10},
    {"Software", "LogWindowFontSize", "33", "Default LogWindowFontSize out of range in ", SETTING(software.LogWindowFontSize), 10},
    {"Software", "AcquirePositionFontSize", "33", "AcquirePositionFontSize out of range in ", SETTING(software.AcquirePositionFontSize), 12},
    {"Software", "AcquireCountFontSize", "5", "AcquireCountFontSize out of range in ", SETTING(software.AcquireCountFontSize), 12},
    {"Software", "LogWindowInterval", "0.05", "Log Window Timer Interval out of range in ", kEnds},
    {"Software", "LogWindowInterval", "11", "Log Window Timer Interval out of range in ", kEnds},
    {"Software", "RealTimeInterval", "11", "Real Time Timer Interval out of range in ", SETTING(software.RealTimeInterval), 0.2f},
    {"Software", "AutomateConfirmDelay", "101", "Automate Confirm Delay out of range in ", SETTING(software.AutomateConfirmDelay), 10},
    {"Software", "MaxMenuFileArray", "13", "MaxMenuFileArray out of range in ", SETTING(software.MaxMenuFileArray), 5},
    {"Software", "MACTypeFlag", "6", "MAC Type Flag out of range in ", SETTING(software.MACTypeFlag), 1},
    {"Software", "PositionImportExportFileType", "3", "Position Import Export File Type out of range in ", SETTING(software.PositionImportExportFileType), 1},
    {"Software", "DeadtimeCorrectionType", "3", "Deadtime Correction Type out of range in ", SETTING(software.DeadtimeCorrectionType), 1},
    {"Software", "AutoFocusStyle", "5", "Auto Focus Style out of range in ", SETTING(software.AutoFocusStyle), 1},
    {"Software", "AutoFocusInterval", "1001", "Auto Focus Interval out of range in ", SETTING(software.AutoFocusInterval), 5},
    {"Software", "BiasChangeDelay", "-1", "Bias Change Delay out of range in ", SETTING(software.BiasChangeDelay), 2},
    {"Software", "KilovoltChangeDelay", "101", "Kilovolt Change Delay out of range in ", SETTING(software.KilovoltChangeDelay), 5},
    {"Software", "BeamCurrentChangeDelay", "101", "Beam Current Change Delay out of range in ", SETTING(software.BeamCurrentChangeDelay), 5},
    {"Software", "BeamSizeChangeDelay", "101", "Beam Size Change Delay out of range in ", SETTING(software.BeamSizeChangeDelay), 5},
    {"Software", "LogWindowBufferSize", "999", "Log Window Buffer Size out of range in ", SETTING(software.LogWindowBufferSize), 512000},
    {"Software", "LogWindowBufferSize", "10000001", "Log Window Buffer Size out of range in ", SETTING(software.LogWindowBufferSize), 512000},
    {"Software", "CommandPacingInterval", "101", "Command Pacing Interval out of range in ", SETTING(software.CommandPacingInterval), 0},
    {"Software", "ColumnConditionChangeDelay", "101", "Column Condition Change Delay out of range in ", SETTING(software.ColumnConditionChangeDelay), 10},
    {"Software", "SurferOutputVersionNumber", "5", "Surfer Output Version Number out of range in ", SETTING(software.SurferOutputVersionNumber), 6},
    // [Hardware]
    {"Hardware", "InterfaceType", "9", "Interface Type out of range in ", kEnds},
    {"Hardware", "NumberOfFixedSpecs", "10", "Number Of Fixed Spectrometers out of range in ", kEnds},
    {"Hardware", "NumberOfTunableSpecs", "7", "Number Of Tunable Spectrometers out of range in ", kEnds},
    {"Hardware", "NumberOfStageMotors", "1", "Number Of Stage Motors out of range in ", kEnds},
    {"Hardware", "NumberOfStageMotors", "5", "Number Of Stage Motors out of range in ", kEnds},
    {"Hardware", "JoyStickType", "2", "Joystick Type out of range in ", SETTING(hardware.JoyStickType), 0},
    {"Hardware", "JoyStickXDeadBand", "0", "Joystick X Axis Dead Band out of range in ", SETTING(hardware.JoyStickXDeadBand), 2000},
    {"Hardware", "JoyStickYDeadBand", "32001", "Joystick Y Axis Dead Band out of range in ", SETTING(hardware.JoyStickYDeadBand), 2000},
    {"Hardware", "JoyStickZDeadBand", "0", "Joystick Z Axis Dead Band out of range in ", SETTING(hardware.JoyStickZDeadBand), 2000},
    {"Hardware", "JoyStickXBufferSize", "0", "Joystick X Axis Buffer Size out of range in ", SETTING(hardware.JoyStickXBufferSize), 1000},
    {"Hardware", "JoyStickYBufferSize", "32001", "Joystick Y Axis Buffer Size out of range in ", SETTING(hardware.JoyStickYBufferSize), 1000},
    {"Hardware", "JoyStickZBufferSize", "0", "Joystick Z Axis Buffer Size out of range in ", SETTING(hardware.JoyStickZBufferSize), 100},
    {"Hardware", "RotationMotorDirectionType", "2", "Rotation Motor Direction Type out of range in ", SETTING(hardware.RotationMotorDirectionType), 0},
    {"Hardware", "SpecBacklashType", "3", "Spectrometer Backlash Type out of range in ", SETTING(hardware.SpecBacklashType), 1},
    {"Hardware", "StageBacklashType", "0", "Stage Backlash Type out of range in ", SETTING(hardware.StageBacklashType), 1},
    {"Hardware", "FilamentStandbyType", "2", "Filament Standby Type is out of range in ", SETTING(hardware.FilamentStandbyType), 0},
    {"Hardware", "EDSInterfaceType", "5", "EDS Interface Type is out of range in ", SETTING(hardware.EDSInterfaceType), 0},
    {"Hardware", "EDS_IPAddress", "   ", "EDS IP address (TCP/IP interface) is blank in ", kEnds, 0, {{"Hardware", "EDSInterfaceType", "2"}}},
    {"Hardware", "EDS_ServicePort", "", "EDS IP service port (TCP/IP interface) is blank in ", kEnds, 0, {{"Hardware", "EDSInterfaceType", "2"}, {"Hardware", "EDS_IPAddress", "10.0.0.2"}}},
    {"Hardware", "WDS_IPAddress", "", "WDS IP address (TCP/IP interface) is blank in ", kEnds, 0, {{"Hardware", "InterfaceType", "2"}}},
    {"Hardware", "WDS_ServicePort", " ", "WDS IP service port (TCP/IP interface) is blank in ", kEnds, 0, {{"Hardware", "InterfaceType", "2"}, {"Hardware", "WDS_IPAddress", "10.0.0.3"}}},
    {"Hardware", "Rlogin_IPAddress", "", "Rlogin IP address (Rlogin interface) is blank in ", kEnds, 0, {{"Hardware", "InterfaceType", "7"}}},
    {"Hardware", "Rlogin_Login", "", "Rlogin IP Login (Rlogin interface) is blank in ", kEnds, 0, {{"Hardware", "InterfaceType", "7"}, {"Hardware", "Rlogin_IPAddress", "10.0.0.4"}}},
    {"Hardware", "OperatingVoltageType", "2", "Operating Voltage Type is out of range in ", SETTING(hardware.OperatingVoltageType), 0},
    {"Hardware", "OperatingVoltageTolerance", "0.2", "Operating Voltage Tolerance out of range in ", SETTING(hardware.OperatingVoltageTolerance), 0.002f},
    {"Hardware", "BeamCurrentType", "2", "Beam Current Type is out of range in ", SETTING(hardware.BeamCurrentType), 0},
    {"Hardware", "BeamCurrentTolerance", "0.00001", "Beam Current Tolerance out of range in ", SETTING(hardware.BeamCurrentTolerance), 0.02f},
    {"Hardware", "BeamSizeType", "2", "Beam Size Type is out of range in ", SETTING(hardware.BeamSizeType), 0},
    {"Hardware", "MagnificationType", "2", "Magnification Type is out of range in ", SETTING(hardware.MagnificationType), 0},
    {"Hardware", "AutoFocusType", "2", "AutoFocus Type is out of range in ", SETTING(hardware.AutoFocusType), 0},
    {"Hardware", "ROMPeakingType", "2", "ROM Peaking Type is out of range in ", SETTING(hardware.ROMPeakingType), 0},
    {"Hardware", "CounterTimerType", "2", "Counter-Timer Type is out of range in ", kEnds},
    {"Hardware", "CounterTimerType", "-2", "Counter-Timer Type is out of range in ", kEnds},
    {"Hardware", "CounterTimerDeviceName", "", "Counter-Timer device name is empty or too long in ", kEnds},
    {"Hardware", "CounterTimerDeviceName", k129, "Counter-Timer device name is empty or too long in ", kEnds},
    {"Hardware", "CounterTimerbeamChannel", "2", "Counter-Timer Beam Channel is out of range in ", kEnds},
    {"Hardware", "SX50InterfaceBoardType", "3", "SX50 Interface Board Type is out of range in ", kEnds, 0, {{"Hardware", "InterfaceType", "6"}}},
    {"Hardware", "SX50SEMDeviceName", k129, "SX50 SEM device name is too long in ", kEnds},
    {"Hardware", "SX50WDSDeviceName", k129, "SX50 WDS device name is too long in ", kEnds},
    {"Hardware", "SX50nPacing", "0", "SX50 nPacing is out of range in ", kEnds, 0, {{"Hardware", "InterfaceType", "6"}}},
    {"Hardware", "ColumnConditionType", "2", "Column Condition Type out of range in ", kEnds, 0, {{"Hardware", "ColumnConditionPresent", "1"}}},
    {"Hardware", "ColumnConditionMethod", "2", "Column Condition Method out of range in ", kEnds, 0, {{"Hardware", "ColumnConditionPresent", "1"}}},
    {"Hardware", "ColumnConditionString", k65, "Column Condition String is too long in ", kEnds, 0, {{"Hardware", "ColumnConditionPresent", "1"}}},
    {"Hardware", "ScanRotation", "361", "Scan Rotation out of range in ", SETTING(hardware.ScanRotation), 0},
    {"Hardware", "DetectorSlitSizeType", "1", "Detector Slit Size Type out of range in ", kEnds, 0, {{"Hardware", "DetectorSlitSizePresent", "1"}}},
    {"Hardware", "DetectorSlitPositionType", "1", "Detector Slit Position Type out of range in ", kEnds, 0, {{"Hardware", "DetectorSlitPositionPresent", "1"}}},
    {"Hardware", "DetectorModeType", "1", "Detector Mode Type out of range in ", kEnds, 0, {{"Hardware", "DetectorModePresent", "1"}}},
    {"Hardware", "EdaxStageType", "-1", "Edax Stage Type out of range in ", kEnds, 0, {{"Hardware", "EdaxStagePresent", "1"}}},
    {"Hardware", "TiltRotationType", "1", "Tilt Rotation Type out of range in ", kEnds, 0, {{"Hardware", "TiltRotationPresent", "1"}}},
    {"Hardware", "Jeol8900PreAcquireString", k65, "Jeol 8900 Pre Acquire String is too long in ", kEnds},
    {"Hardware", "Jeol8900PostAcquireString", k65, "Jeol 8900 Post Acquire String is too long in ", kEnds},
    // [Image]
    {"Image", "ImageInterfaceType", "4", "Image Interface Type is out of range in ", SETTING(image.ImageInterfaceType), 0},
    {"Image", "ImageInterfaceNameChan1", k65, "Image Interface Name Chan1 string is too long in ", kEnds},
    {"Image", "ImageInterfaceNameChan2", k65, "Image Interface Name Chan2 string is too long in ", kEnds},
    {"Image", "ImageInterfaceImageIxIy", "0.4", "Image Interface Image Ix/Iy out of range in ", SETTING(image.ImageInterfaceImageIxIy), 1},
    {"Image", "ImageInterfaceCalKeV", "4", "Image Interface Cal KeV out of range in ", SETTING(image.ImageInterfaceCalKeV), 15},
    {"Image", "ImageInterfaceCalMag", "9", "Image Interface Cal Mag out of range in ", SETTING(image.ImageInterfaceCalMag), 400},
    {"Image", "ImageInterfaceCalXMicrons", "9", "Image Interface Cal X Microns out of range in ", SETTING(image.ImageInterfaceCalXMicrons), 300},
    {"Image", "ImageInterfaceCalYMicrons", "10001", "Image Interface Cal Y Microns out of range in ", SETTING(image.ImageInterfaceCalYMicrons), 200},
    {"Image", "ImageInterfaceADRange", "bipolar10", "Image Interface A/D Range String is not unipolar5 or bipolar5 in ", kEnds},
    {"Image", "ImageInterfaceBaseAddress", "511", "Image Interface Base Address is out of range in ", SETTING(image.ImageInterfaceBaseAddress), 576},
    {"Image", "ImageInterfaceProgrammableGain1", "3", "Image Interface Programmable Gain1 is out of range in ", SETTING(image.ImageInterfaceProgrammableGain1), 1},
    {"Image", "ImageInterfaceProgrammableGain2", "16", "Image Interface Programmable Gain2 is out of range in ", SETTING(image.ImageInterfaceProgrammableGain2), 1},
    // [Faraday]
    {"Faraday", "FaradayCupType", "2", "Faraday Cup Type is out of range in ", SETTING(faraday.FaradayCupType), 0},
    {"Faraday", "FaradayCountTime", "0.05", "Faraday Count Time out of range in ", SETTING(faraday.FaradayCountTime), 1},
    {"Faraday", "FaradayWaitInTime", "101", "Faraday Wait In Time out of range in ", SETTING(faraday.FaradayWaitInTime), 0.5},
    {"Faraday", "FaradayWaitOutTime", "-0.5", "Faraday Wait Out Time out of range in ", SETTING(faraday.FaradayWaitOutTime), 0.5},
    {"Faraday", "AbsorbedCurrentType", "2", "Absorbed Current Type is out of range in ", SETTING(faraday.AbsorbedCurrentType), 0},
    {"Faraday", "MinimumFaradayCounts", "0.0001", "Minimum Faraday Counts out of range in ", SETTING(faraday.MinimumFaradayCounts), 0.1f},
    {"Faraday", "FaradayCountsToCurrentFactor", "0.5", "Faraday Counts To Current Factor out of range in ", SETTING(faraday.FaradayCountsToCurrentFactor), 1},
    {"Faraday", "FaradayBeamCurrentSafeThreshold", "10001", "Faraday Beam Current Safe Threshold out of range in ", SETTING(faraday.FaradayBeamCurrentSafeThreshold), 500},
    {"Faraday", "FaradayStagePositionsT", "91", "Faraday Cup T (tilt) Stage Position out of range in ", kEnds},
    {"Faraday", "FaradayStagePositionsR", "-1", "Faraday Cup R (rotation) Stage Position out of range in ", kEnds},
    // [Counting]
    {"Counting", "OnPeakCountTime", "0.001", "Default On Peak Count Time out of range in ", SETTING(counting.OnPeakCountTime), 10},
    {"Counting", "OffPeakCountTime", "1001", "Default Off Peak Count Time out of range in ", SETTING(counting.OffPeakCountTime), 5},
    {"Counting", "PeakingCountTime", "0", "Default Peaking Count Time out of range in ", SETTING(counting.PeakingCountTime), 8},
    {"Counting", "WavescanCountTime", "0.001", "Default Wavescan Count Time out of range in ", SETTING(counting.WavescanCountTime), 6},
    {"Counting", "QuickscanCountTime", "1001", "Default Quickscan Count Time out of range in ", SETTING(counting.QuickscanCountTime), 0.5},
    // [PHA]
    {"PHA", "PHAHardwareType", "2", "PHA Hardware Type is out of range in ", SETTING(pha.PHAHardwareType), 0},
    {"PHA", "PHAHardwareDeviceName", k129, "PHA Hardware device name is too long in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}}},
    {"PHA", "PHAHardwareNumberofBoards", "9", "PHA Hardware Number of Boards is out of range in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAHardwarePresent", "1"}}},
    {"PHA", "PHAHardwareNumberofChannels", "12", "PHA Hardware Number of Channels is out of range (must be 8 or 16) in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAHardwarePresent", "1"}, {"PHA", "PHAHardwareNumberofBoards", "1"}}},
    {"PHA", "PHAGainBiasType", "2", "PHA Gain/Bias Type is out of range in ", SETTING(pha.PHAGainBiasType), 0},
    {"PHA", "PHAGainBiasDeviceName", k129, "PHA Gain/Bias device name is too long in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}}},
    {"PHA", "PHAGainBiasNumberofBoards", "0", "PHA Gain/Bias Number of Boards is out of range in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAGainBiasPresent", "1"}}},
    {"PHA", "PHAGainBiasNumberofChannels", "0", "PHA Gain/Bias Number of Channels is out of range (must be 8 or 16) in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAGainBiasPresent", "1"}, {"PHA", "PHAGainBiasNumberofBoards", "8"}}},
    {"PHA", "PHAInteDiffType", "2", "PHA InteDiff Type is out of range in ", SETTING(pha.PHAInteDiffType), 0},
    {"PHA", "PHAInteDiffDeviceName", k129, "PHA InteDiff device name is too long in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}}},
    {"PHA", "PHAInteDiffNumberofBoards", "9", "PHA InteDiff Number of Boards is out of range in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAInteDiffPresent", "1"}}},
    {"PHA", "PHAInteDiffNumberofChannels", "9", "PHA InteDiff Number of Channels is out of range (must be 8 or 16) in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAInteDiffPresent", "1"}, {"PHA", "PHAInteDiffNumberofBoards", "2"}}},
    {"PHA", "PHADeadtimeType", "2", "PHA Deadtime Type is out of range in ", SETTING(pha.PHADeadtimeType), 0},
    {"PHA", "PHADeadtimeDeviceName", k129, "PHA Deadtime device name is too long in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}}},
    {"PHA", "PHADeadtimeNumberofBoards", "9", "PHA Deadtime Number of Boards is out of range in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHADeadtimePresent", "1"}}},
    {"PHA", "PHADeadtimeNumberofChannels", "32", "PHA Deadtime Number of Channels is out of range (must be 8 or 16) in ", kEnds, 0, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHADeadtimePresent", "1"}, {"PHA", "PHADeadtimeNumberofBoards", "3"}}},
    {"PHA", "PHACountTime", "0.05", "Default PHA Count Time out of range in ", SETTING(pha.PHACountTime), 0.5},
    {"PHA", "PHAIntervals", "4", "PHA Intervals is out of range (must be between 5 and 500) in ", SETTING(pha.PHAIntervals), 20},
    {"PHA", "PHAIntervals", "501", "PHA Intervals is out of range (must be between 5 and 500) in ", SETTING(pha.PHAIntervals), 20},
    // [Plot]
    {"Plot", "MinimumKLMDisplay", "11", "Default Minimum KLM Display is out of range in ", SETTING(plot.MinimumKLMDisplay), 0.5},
    {"Plot", "GraphType", "4", "Default Graph Type is out of range in ", SETTING(plot.GraphType), 1},
    // [Standards]
    {"Standards", "IncrementXForAdditionalPoints", "-101", "Increment X For Additional Points is out of range in ", SETTING(standards.IncrementXForAdditionalPoints), 0},
    {"Standards", "IncrementYForReStandardizations", "101", "Increment Y For Re-Standardizations is out of range in ", SETTING(standards.IncrementYForReStandardizations), 0},
    {"Standards", "StandardPointsToAcquire", "51", "Standard Points To Acquire is out of range in ", SETTING(standards.StandardPointsToAcquire), 5},
    {"Standards", "StageBitMapCount", "13", "Stage Bit Map Count is out of range in ", SETTING(standards.StageBitMapCount), 0},
    // [Serial]
    {"Serial", "Port", "5", "Serial Port is out of range in ", SETTING(serial.Port), 1},
    {"Serial", "HandShaking", "4", "Serial HandShaking is out of range in ", SETTING(serial.HandShaking), 1},
    {"Serial", "Baud", "100", "Serial Baud is out of range in ", SETTING(serial.Baud), 9600},
    {"Serial", "Baud", "19201", "Serial Baud is out of range in ", SETTING(serial.Baud), 9600},
    {"Serial", "DataBits", "9", "Serial DataBits is out of range in ", SETTING(serial.DataBits), 8},
    {"Serial", "StopBits", "0", "Serial StopBits is out of range in ", SETTING(serial.StopBits), 1},
    {"Serial", "StopBits", "3", "Serial StopBits is out of range in ", SETTING(serial.StopBits), 1},
};
// clang-format on

class RefusedValue : public test::IniSuite, public ::testing::WithParamInterface<Refusal> {};

// Puts one bad value into an otherwise acceptable file, runs the whole of InitINI and compares
// what the user saw and what was stored. The getter of the row decides which of the two endings is
// expected. For LogWindowFontSize 33 that is one warning, a finished run and a stored 10; for
// LogWindowInterval 11 it is one warning and an ended program.
TEST_P(RefusedValue, ShowsItsMessageThenFallsBackOrEnds) {
    const Refusal& c = GetParam();
    // Presets and tested value must all be in place before run(), since the file is read once and
    // the checks on one key look at others.
    for (const Preset& preset : c.presets)
        set(preset.section, preset.key, preset.value);
    set(c.section, c.key, c.value);
    // Kept and not asserted at once, because both results are right for some rows. The messages
    // are compared first, so a wrong text is reported whichever way the run ended.
    const bool finished = run();
    // Compares the whole list, so the row also fails when a second message appears, for example
    // from a preset that is itself refused or from a later key upset by the fallback.
    EXPECT_EQ(ui.messages, std::vector<test::RecordedMessage>{warning(c.message)});
    // No getter means the key has no fallback. The end is then checked twice, by the result of the
    // run and by the flag of the recording interface, so that a run stopped by something else does
    // not pass for it.
    if (!c.setting) {
        EXPECT_FALSE(finished);
        EXPECT_TRUE(ui.ended);
        // Reading stopped at the refused key, so there is no fallback to compare, and calling the
        // null getter below would be undefined.
        return;
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(ui.ended);
    // Falling back is a normal outcome. The flag is kept for values that cannot be converted at
    // all, such as 1e50, and must stay clear here.
    EXPECT_FALSE(p.failure.ErrorFlag);
    // An exact comparison of two doubles. It holds for the tolerances and intervals because the
    // table writes their fallbacks as floats: RealTimeInterval gives 0.2f on both sides, which is
    // about 0.200000003 and would not equal 0.2.
    EXPECT_EQ(c.setting(p.config.settings), c.fallback);
}

// Builds the last part of the test's name. googletest demands that these names are unique and
// consist of letters, digits and underscores. A key can occur in several rows, so the row's index
// is added: the first two rows become KiloVolts_0 and KiloVolts_1.
std::string caseName(const ::testing::TestParamInfo<Refusal>& info) {
    // The key is a plain pointer, so one operand has to be a std::string for the joining to
    // compile.
    std::string name = info.param.key + std::string("_") + std::to_string(info.index);
    // The cast in the test matters: isalnum is defined only for values of unsigned char and EOF,
    // and a plain char may be negative. An underscore already in a key, as in EDS_IPAddress, is
    // replaced by itself.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// Registers one test for each row, so a new row needs no further code. ValuesIn copies the table
// at this point, which is why the table has to be defined above. The names hold the index, so a
// row put in the middle renames those after it, and a filter that picks a test by its full name
// then points at another row.
INSTANTIATE_TEST_SUITE_P(EveryTestedKey, RefusedValue, ::testing::ValuesIn(kRefusals), caseName);

// The counterpart of Refusal for values that must pass. There is no null getter here: the test
// calls it without asking, so each row has to name a setting. The value is a plain pointer because
// no row needs one of the overlong texts.
struct Acceptance {
    const char* section;
    const char* key;
    const char* value;
    Getter setting;
    // Can differ from the written value. MaxMenuFileArray 0 and 12 are stored as 1 and 13, and
    // DetectorModeType 1 leaves 0 because the key is not read without its Present key. Fractions
    // that a float cannot hold exactly carry the f suffix, as in the table above.
    double expected;
    // The same key can behave in three ways depending on these. A PHA channel count of 12 is not
    // read without InterfaceType 1, is stored unchecked with that interface alone, and is refused
    // once PHAHardwarePresent is 1 as well. The row with 16 and all three presets shows the value
    // that passes the check.
    std::vector<Preset> presets = {};
};

// clang-format off
const std::vector<Acceptance> kAcceptances = {
    {"General", "KiloVolts", "1", SETTING(general.KiloVolts), 1},
    {"General", "KiloVolts", "100", SETTING(general.KiloVolts), 100},
    {"General", "BeamCurrent", "0.1", SETTING(general.BeamCurrent), 0.1f},
    {"Software", "LogWindowFontSize", "6", SETTING(software.LogWindowFontSize), 6},
    {"Software", "LogWindowFontSize", "32", SETTING(software.LogWindowFontSize), 32},
    {"Software", "LogWindowInterval", "0.1", SETTING(software.LogWindowInterval), 0.1f},
    {"Software", "LogWindowInterval", "10", SETTING(software.LogWindowInterval), 10},
    {"Software", "MaxMenuFileArray", "0", SETTING(software.MaxMenuFileArray), 1},
    {"Software", "MaxMenuFileArray", "12", SETTING(software.MaxMenuFileArray), 13},
    {"Software", "LogWindowBufferSize", "1000", SETTING(software.LogWindowBufferSize), 1000},
    {"Software", "LogWindowBufferSize", "10000000", SETTING(software.LogWindowBufferSize), 10000000},
    {"Hardware", "NumberOfStageMotors", "2", SETTING(hardware.NumberOfStageMotors), 2},
    {"Hardware", "NumberOfStageMotors", "3", SETTING(hardware.NumberOfStageMotors), 3},
    {"Hardware", "CounterTimerType", "-1", SETTING(hardware.CounterTimerType), -1},
    {"Hardware", "OperatingVoltageTolerance", "0.0001", SETTING(hardware.OperatingVoltageTolerance), 0.0001f},
    {"Hardware", "SX50nPacing", "0", SETTING(hardware.SX50nPacing), 0},         // tested only on SX50
    {"Hardware", "SX50InterfaceBoardType", "7", SETTING(hardware.SX50InterfaceBoardType), 7},
    {"Hardware", "SX50nPacing", "50", SETTING(hardware.SX50nPacing), 50, {{"Hardware", "InterfaceType", "6"}}},
    {"Hardware", "DetectorModeType", "1", SETTING(hardware.DetectorModeType), 0}, // not read
    {"Image", "ImageInterfaceProgrammableGain1", "8", SETTING(image.ImageInterfaceProgrammableGain1), 8},
    {"Faraday", "FaradayStagePositionsT", "90", SETTING(faraday.FaradayStagePositionsT), 90},
    {"Faraday", "FaradayStagePositionsR", "360", SETTING(faraday.FaradayStagePositionsR), 360},
    {"Faraday", "FaradayStagePositionsX", "-5000", SETTING(faraday.FaradayStagePositionsX), -5000},
    {"PHA", "PHAHardwareNumberofChannels", "12", SETTING(pha.PHAHardwareNumberofChannels), 12, {{"Hardware", "InterfaceType", "1"}}},
    {"PHA", "PHAHardwareNumberofChannels", "12", SETTING(pha.PHAHardwareNumberofChannels), 0}, // not read
    {"PHA", "PHAHardwareNumberofChannels", "16", SETTING(pha.PHAHardwareNumberofChannels), 16, {{"Hardware", "InterfaceType", "1"}, {"PHA", "PHAHardwarePresent", "1"}, {"PHA", "PHAHardwareNumberofBoards", "8"}}},
    {"Standards", "IncrementXForAdditionalPoints", "-100", SETTING(standards.IncrementXForAdditionalPoints), -100},
    {"Standards", "IncrementYForReStandardizations", "100", SETTING(standards.IncrementYForReStandardizations), 100},
    {"Serial", "HandShaking", "0", SETTING(serial.HandShaking), 0, {{"Hardware", "InterfaceType", "4"}}},
    {"Serial", "Baud", "19200", SETTING(serial.Baud), 19200},
};
// clang-format on

class AcceptedValue : public test::IniSuite, public ::testing::WithParamInterface<Acceptance> {};

TEST_P(AcceptedValue, PassesWithoutAMessage) {
    const Acceptance& c = GetParam();
    // These open the checks that the tested value has to pass. SX50nPacing 50 is tested only with
    // InterfaceType 6; without the preset the row would pass even if the bound were wrong.
    for (const Preset& preset : c.presets)
        set(preset.section, preset.key, preset.value);
    set(c.section, c.key, c.value);
    // Stops the test when the program ended, since the settings are then only partly filled and
    // the comparison below would mislead.
    ASSERT_TRUE(run());
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    // The silence checked above is not enough on its own: a key that was skipped would be quiet
    // too. Comparing the stored value shows that it was read, or, in the rows marked as not read,
    // that it was left alone.
    EXPECT_EQ(c.setting(p.config.settings), c.expected);
}

// Joins key and index as caseName does, giving LogWindowFontSize_3 and LogWindowFontSize_4 for the
// two ends of one range. It replaces no characters, so a key added to this table may hold only
// letters, digits and underscores; otherwise googletest rejects the name.
std::string acceptanceName(const ::testing::TestParamInfo<Acceptance>& info) {
    return info.param.key + std::string("_") + std::to_string(info.index);
}

// Besides values on the bounds the table holds keys whose check is switched off by another
// setting, so a row can be right although its value looks out of range, as SX50InterfaceBoardType
// 7 does.
INSTANTIATE_TEST_SUITE_P(Bounds, AcceptedValue, ::testing::ValuesIn(kAcceptances), acceptanceName);

} // namespace
} // namespace varnex
