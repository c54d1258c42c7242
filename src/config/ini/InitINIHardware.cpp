// [Hardware]: the interface, the spectrometer and stage motor counts and the
// optional devices of the instrument.

#include "config/ini/IniKeyTable.h"
#include "config/ini/IniListSplit.h"
#include "config/ini/IniSections.h"
#include "failure/FailureReporter.h"
#include "io/Log.h"
#include "misc/Numbers.h"

namespace varnex {

namespace {

using H = HardwareSettings;

// Fills the hardware settings from one ordered table and derives or checks what depends on several
// keys together. The interface type comes first, because later rows use it to pick defaults, to
// limit a range test or to decide whether a key applies. Function rows in between number the stage
// motors, spread one backlash flag over the axes, compare the peak center method with the ROM
// peaking hardware and split a list of device names. They work on values stored shortly before, so
// a row has to stay below those it depends on.
constexpr std::int16_t kTcpIpInterface = 2;
constexpr std::int16_t kSx50Interface = 6;
constexpr std::int16_t kRloginInterface = 7;
// The key ranges alone would admit 9 fixed and 6 tunable spectrometers, 15 together, so the sum
// needs a limit of its own.
constexpr int kMaxTotalSpectrometers = 9;

// Stage motors follow the tunable spectrometers' motors; warns about a
// configuration without spectrometers or stage motors, refuses more than nine
// spectrometers.
void afterStageMotorCount(IniFile& f) {
    // The table places this directly below the four count rows; run any earlier, it would number
    // the motors from counts still at zero.
    H& h = f.config.settings.hardware;
    const int tunable = h.NumberOfTunableSpecs;
    // With 4 tunable spectrometers, motors 1 to 4 are theirs and X, Y, Z and W become 5, 6, 7 and
    // 8. All four numbers are set whatever NumberOfStageMotors says. With 2 stage motors
    // motorCount() is 6, so Z and W carry numbers beyond the last motor, and their use must depend
    // on the count.
    h.StageMotorX = static_cast<std::int16_t>(tunable + 1);
    h.StageMotorY = static_cast<std::int16_t>(tunable + 2);
    h.StageMotorZ = static_cast<std::int16_t>(tunable + 3);
    h.StageMotorW = static_cast<std::int16_t>(tunable + 4);
    // Fixed and tunable spectrometers count together: 5 and 4 make 9 and pass, 5 and 5 make 10 and
    // are refused below.
    const int spectrometers = h.scalerCount();
    if (spectrometers < 1)
        IOWriteLog(f.log, "Warning- No spectrometers defined in " + f.path);
    // Like the warning above, this goes to the log only and reading continues, so a setup with no
    // stage motors can still start.
    if (h.NumberOfStageMotors < 1)
        IOWriteLog(f.log, "Warning- No stage motors defined in " + f.path);
    if (spectrometers > kMaxTotalSpectrometers)
        endWithIniMessage(f, "Too many total spectrometers defined in ");
}

// One key sets the backlash flag of all four stage axes.
void readStageBacklashFlag(IniFile& f) {
    // The target is an array of four flags while readBooleanKey fills a single bool, so the value
    // passes through a local. A missing key gives the default 0, which leaves all axes false.
    bool flag = false;
    readBooleanKey(f, "StageBacklashFlag", flag, 0);
    f.config.settings.hardware.StageBacklashFlag.fill(flag);
}

// ROM peaking as the default peak center method needs the ROM peaking hardware.
void checkRomPeaking(IniFile& f) {
    // This check spans two sections. The general settings must have been read already, and the
    // table puts the row right below ROMPeakingPresent; any higher, the flag would still be false
    // and a valid choice would be turned down.
    Settings& s = f.config.settings;
    // Only method 2 depends on the hardware; 0 and 1 pass without a look at the flag.
    if (s.general.PeakCenterMethod == 2 && !s.hardware.ROMPeakingPresent) {
        f.failure.ui.showMessage(
            MessageIcon::Warning,
            "ROM Peaking was specified as the default peak center method, however "
            "ROM Peaking is not available in " +
                f.path,
            "InitINI");
        // The fallback is the same 1 that the general table uses as its default, and reading goes
        // on after the message. The change is made to the setting in memory; this step does not
        // alter the INI file.
        s.general.PeakCenterMethod = 1;
    }
}

// One to five device names, comma separated, 1 to 128 characters in all.
void readCounterTimerDeviceNames(IniFile& f) {
    // The length rule covers the whole comma-separated text, not each name, and a failure ends the
    // program instead of falling back to the default.
    const KeyRule rule{"CounterTimerDeviceName", lengthBetween(1, 128),
                       "Counter-Timer device name is empty or too long in ", OnFailure::Ends};
    // The target is an array, so the text is first read into a local and then split. The default
    // is a list with a single name.
    std::string names;
    readTextKey(f, rule, names, "IOMapper0");
    auto& list = f.config.settings.hardware.CounterTimerDeviceName;
    // The count comes from the array itself, so changing kMaxCounterTimerDevices changes the limit
    // here as well.
    InitParseStringToString(f.failure, f.config.files, names,
                            static_cast<std::int16_t>(list.size()), list);
    // The split reports failure through the shared ErrorFlag, so it has to be tested before the
    // list is used; otherwise start-up would go on with names that were not split properly.
    if (f.failure.ErrorFlag)
        endProgram(f.failure);
}

// The default depends on the interface, so it is a function and not a fixed text in the row.
// InterfaceType 6 gives "hv15", other types an empty string. The result is right only once
// InterfaceType has been read, which the first table row ensures.
std::string columnConditionStringDefault(const Configuration& c) {
    return c.settings.hardware.InterfaceType == kSx50Interface ? "hv15" : "";
}

// For interface type 7 the command switches "pb" off before acquisition, and the default below
// switches it on again. Both must test the same type, or one command would be sent without its
// counterpart.
std::string jeol8900PreAcquireDefault(const Configuration& c) {
    return c.settings.hardware.InterfaceType == kRloginInterface ? "eos_cmd pb off" : "";
}

// Other interface types get an empty default, as with the string before acquisition; a value in
// the INI file may still set either string for them.
std::string jeol8900PostAcquireDefault(const Configuration& c) {
    return c.settings.hardware.InterfaceType == kRloginInterface ? "eos_cmd pb on" : "";
}

// This looks at EDSInterfaceType, not at InterfaceType, though both use the number 2 for TCP/IP
// here. EDSInterfacePresent is not consulted: with type 2, a blank address or port ends the
// program even when that flag is 0.
bool edsOverTcpIp(const Configuration& c) {
    return c.settings.hardware.EDSInterfaceType == kTcpIpInterface;
}

// The interface number is fixed at compile time, so these conditions can stand in the constant
// table as function addresses. Unlike the EDS condition above, they depend on the main
// InterfaceType.
constexpr Condition wdsOverTcpIp = &interfaceTypeIs<kTcpIpInterface>;
constexpr Condition overRlogin = &interfaceTypeIs<kRloginInterface>;
constexpr Condition overSx50 = &interfaceTypeIs<kSx50Interface>;

// The flag is a template argument, so each one yields a separate function of the form a table
// condition needs, and a row names only the member. The row that reads the flag must stand above
// the rows conditioned on it, since the flag starts out false.
template <bool H::*Flag> bool hardwareFlag(const Configuration& c) {
    return isTrue<&Settings::hardware, Flag>(c);
}

constexpr OnFailure Ends = OnFailure::Ends;

// A condition at the end of a row decides whether the key applies, while onlyWhen limits just the
// range test: SX50nPacing is held to 1 to 50 only for interface type 6. RotationMotorIndexNumber
// has no message and keeps its prior value on failure, so a written 0 is not stored. Stage motors
// may number 0, 2, 3 or 4, but not 1. A range of between(0, 0) leaves 0 as the single accepted
// type, so supporting another type means widening the range too.
const KeyRow<H> kHardwareKeys[] = {
    // Interface and counts
    {"InterfaceType", &H::InterfaceType, 0, between(0, 8), "Interface Type out of range in ", Ends},
    {"NumberOfFixedSpecs", &H::NumberOfFixedSpecs, 0, between(0, 9),
     "Number Of Fixed Spectrometers out of range in ", Ends},
    {"NumberOfTunableSpecs", &H::NumberOfTunableSpecs, 0, between(0, 6),
     "Number Of Tunable Spectrometers out of range in ", Ends},
    {"NumberOfStageMotors", &H::NumberOfStageMotors, 0, oneOf({0, 2, 3, 4}),
     "Number Of Stage Motors out of range in ", Ends},
    {"", &afterStageMotorCount},

    // Joystick, rotation, backlash and filament
    {"JoyStickPresent", &H::JoyStickPresent, 0},
    {"JoyStickType", &H::JoyStickType, 0, between(0, 1), "Joystick Type out of range in "},
    {"JoyStickXDeadBand", &H::JoyStickXDeadBand, 2000, between(1, 32000),
     "Joystick X Axis Dead Band out of range in "},
    {"JoyStickYDeadBand", &H::JoyStickYDeadBand, 2000, between(1, 32000),
     "Joystick Y Axis Dead Band out of range in "},
    {"JoyStickZDeadBand", &H::JoyStickZDeadBand, 2000, between(1, 32000),
     "Joystick Z Axis Dead Band out of range in "},
    {"JoyStickXPolarity", &H::JoyStickXPolarity, 0},
    {"JoyStickYPolarity", &H::JoyStickYPolarity, 0},
    {"JoyStickZPolarity", &H::JoyStickZPolarity, 0},
    {"JoyStickXBufferSize", &H::JoyStickXBufferSize, 1000, between(1, 32000),
     "Joystick X Axis Buffer Size out of range in "},
    {"JoyStickYBufferSize", &H::JoyStickYBufferSize, 1000, between(1, 32000),
     "Joystick Y Axis Buffer Size out of range in "},
    {"JoyStickZBufferSize", &H::JoyStickZBufferSize, 100, between(1, 32000),
     "Joystick Z Axis Buffer Size out of range in "},
    {"RotationMotorIndexNumber", &H::RotationMotorIndexNumber, 4, between(1, 32767), nullptr,
     OnFailure::KeepPrior},
    {"RotationMotorDirectionType", &H::RotationMotorDirectionType, 0, between(0, 1),
     "Rotation Motor Direction Type out of range in "},
    {"SpecBacklashFlag", &H::SpecBacklashFlag, 0},
    {"", &readStageBacklashFlag},
    {"SpecBacklashType", &H::SpecBacklashType, 1, between(1, 2),
     "Spectrometer Backlash Type out of range in "},
    {"StageBacklashType", &H::StageBacklashType, 1, between(1, 2),
     "Stage Backlash Type out of range in "},
    {"FilamentStandbyPresent", &H::FilamentStandbyPresent, 0},
    {"FilamentStandbyType", &H::FilamentStandbyType, 0, between(0, 1),
     "Filament Standby Type is out of range in "},

    // Energy-dispersive detector and network interfaces
    {"EDSInterfacePresent", &H::EDSInterfacePresent, 0},
    {"EDSInterfaceType", &H::EDSInterfaceType, 0, between(0, 4),
     "EDS Interface Type is out of range in "},
    {"EDSThinWindowPresent", &H::EDSThinWindowPresent, 0},
    {"EDS_IPAddress", &H::EDS_IPAddress, "", notBlank(),
     "EDS IP address (TCP/IP interface) is blank in ", Ends, &edsOverTcpIp},
    {"EDS_ServicePort", &H::EDS_ServicePort, "", notBlank(),
     "EDS IP service port (TCP/IP interface) is blank in ", Ends, &edsOverTcpIp},
    {"WDS_IPAddress", &H::WDS_IPAddress, "", notBlank(),
     "WDS IP address (TCP/IP interface) is blank in ", Ends, wdsOverTcpIp},
    {"WDS_ServicePort", &H::WDS_ServicePort, "", notBlank(),
     "WDS IP service port (TCP/IP interface) is blank in ", Ends, wdsOverTcpIp},
    {"Rlogin_IPAddress", &H::Rlogin_IPAddress, "", notBlank(),
     "Rlogin IP address (Rlogin interface) is blank in ", Ends, overRlogin},
    {"Rlogin_Login", &H::Rlogin_Login, "", notBlank(),
     "Rlogin IP Login (Rlogin interface) is blank in ", Ends, overRlogin},
    // Held in memory only: no test, so it never reaches a message or the log.
    {"Rlogin_Password", &H::Rlogin_Password, "", {}, nullptr, OnFailure::Default, overRlogin},

    // Electron column devices
    {"OperatingVoltagePresent", &H::OperatingVoltagePresent, 0},
    {"OperatingVoltageType", &H::OperatingVoltageType, 0, between(0, 1),
     "Operating Voltage Type is out of range in "},
    {"OperatingVoltageTolerance", &H::OperatingVoltageTolerance, "0.002", between(0.0001, 0.1),
     "Operating Voltage Tolerance out of range in "},
    {"BeamCurrentPresent", &H::BeamCurrentPresent, 0},
    {"BeamCurrentType", &H::BeamCurrentType, 0, between(0, 1),
     "Beam Current Type is out of range in "},
    {"BeamCurrentTolerance", &H::BeamCurrentTolerance, "0.02", between(0.0001, 0.1),
     "Beam Current Tolerance out of range in "},
    {"BeamSizePresent", &H::BeamSizePresent, 0},
    {"BeamSizeType", &H::BeamSizeType, 0, between(0, 1), "Beam Size Type is out of range in "},
    {"MagnificationPresent", &H::MagnificationPresent, 0},
    {"MagnificationType", &H::MagnificationType, 0, between(0, 1),
     "Magnification Type is out of range in "},
    {"AutoFocusPresent", &H::AutoFocusPresent, 0},
    {"AutoFocusType", &H::AutoFocusType, 0, between(0, 1), "AutoFocus Type is out of range in "},
    {"ROMPeakingPresent", &H::ROMPeakingPresent, 0},
    {"", &checkRomPeaking},
    {"ROMPeakingType", &H::ROMPeakingType, 0, between(0, 1),
     "ROM Peaking Type is out of range in "},

    // Counter-timer and position options
    {"CounterTimerType", &H::CounterTimerType, 0, between(-1, 1),
     "Counter-Timer Type is out of range in ", Ends},
    {"", &readCounterTimerDeviceNames},
    {"CounterTimerbeamChannel", &H::CounterTimerbeamChannel, 1, between(0, 1),
     "Counter-Timer Beam Channel is out of range in ", Ends},
    {"ReadOnlySpecPositions", &H::ReadOnlySpecPositions, 0},
    {"ReadOnlyStagePositions", &H::ReadOnlyStagePositions, 0},
    {"WriteOnlyPHAHardware", &H::WriteOnlyPHAHardware, -1},
    {"StageMotorsAlwaysOn", &H::StageMotorsAlwaysOn, 0},

    // SX50 interface
    {"SX50InterfaceBoardType", &H::SX50InterfaceBoardType, 1, between(0, 2).onlyWhen(overSx50),
     "SX50 Interface Board Type is out of range in ", Ends},
    {"SX50SEMDeviceName", &H::SX50SEMDeviceName, "IOMapper5", atMostCharacters(128),
     "SX50 SEM device name is too long in ", Ends},
    {"SX50WDSDeviceName", &H::SX50WDSDeviceName, "IOMapper6", atMostCharacters(128),
     "SX50 WDS device name is too long in ", Ends},
    {"SX50PreAcquireString", &H::SX50PreAcquireString, "", atMostCharacters(256),
     "SX50 Pre Acquire String is too long in ", Ends},
    {"SX50PostAcquireString", &H::SX50PostAcquireString, "", atMostCharacters(256),
     "SX50 Post Acquire String is too long in ", Ends},
    {"SX50nPacing", &H::SX50nPacing, 2, between(1, 50).onlyWhen(overSx50),
     "SX50 nPacing is out of range in ", Ends},
    {"SX50UseTripleRedundancyMotor", &H::SX50UseTripleRedundancyMotor, 0},
    {"SX50UseTripleRedundancyCounter", &H::SX50UseTripleRedundancyCounter, 0},
    {"SX50UseDriverLocking", &H::SX50UseDriverLocking, 0},

    // Column conditions, scan rotation and detector options
    {"ColumnConditionPresent", &H::ColumnConditionPresent, 0},
    {"ColumnConditionType", &H::ColumnConditionType, 0, between(0, 1),
     "Column Condition Type out of range in ", Ends, &hardwareFlag<&H::ColumnConditionPresent>},
    {"ColumnConditionMethod", &H::ColumnConditionMethod, 0, between(0, 1),
     "Column Condition Method out of range in ", Ends, &hardwareFlag<&H::ColumnConditionPresent>},
    {"ColumnConditionString", &H::ColumnConditionString, &columnConditionStringDefault,
     atMostCharacters(64), "Column Condition String is too long in ", Ends,
     &hardwareFlag<&H::ColumnConditionPresent>},
    {"ScanRotationPresent", &H::ScanRotationPresent, 0},
    {"ScanRotation", &H::ScanRotation, "0.0", between(0, 360), "Scan Rotation out of range in "},
    {"DetectorSlitSizePresent", &H::DetectorSlitSizePresent, 0},
    {"DetectorSlitSizeType", &H::DetectorSlitSizeType, 0, between(0, 0),
     "Detector Slit Size Type out of range in ", Ends, &hardwareFlag<&H::DetectorSlitSizePresent>},
    {"DetectorSlitPositionPresent", &H::DetectorSlitPositionPresent, 0},
    {"DetectorSlitPositionType", &H::DetectorSlitPositionType, 0, between(0, 0),
     "Detector Slit Position Type out of range in ", Ends,
     &hardwareFlag<&H::DetectorSlitPositionPresent>},
    {"DetectorModePresent", &H::DetectorModePresent, 0},
    {"DetectorModeType", &H::DetectorModeType, 0, between(0, 0),
     "Detector Mode Type out of range in ", Ends, &hardwareFlag<&H::DetectorModePresent>},
    {"EdaxStagePresent", &H::EdaxStagePresent, 0},
    {"EdaxStageType", &H::EdaxStageType, 0, between(0, 0), "Edax Stage Type out of range in ", Ends,
     &hardwareFlag<&H::EdaxStagePresent>},
    {"TiltRotationPresent", &H::TiltRotationPresent, 0},
    {"TiltRotationType", &H::TiltRotationType, 0, between(0, 0),
     "Tilt Rotation Type out of range in ", Ends, &hardwareFlag<&H::TiltRotationPresent>},
    {"MoveAllStageMotorsHardwarePresent", &H::MoveAllStageMotorsHardwarePresent, 0},

    // JEOL 8900 command strings
    {"Jeol8900PreAcquireString", &H::Jeol8900PreAcquireString, &jeol8900PreAcquireDefault,
     atMostCharacters(64), "Jeol 8900 Pre Acquire String is too long in ", Ends},
    {"Jeol8900PostAcquireString", &H::Jeol8900PostAcquireString, &jeol8900PostAcquireDefault,
     atMostCharacters(64), "Jeol 8900 Post Acquire String is too long in ", Ends},
};

} // namespace

// This belongs after the general section, whose PeakCenterMethod is checked here, and before the
// serial section, whose handshaking check needs the InterfaceType stored here.
void readHardwareSection(IniFile& f) {
    readSection<H>(f, "Hardware", f.config.settings.hardware, kHardwareKeys);
}

} // namespace varnex
