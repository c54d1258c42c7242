// [General] and [Software]: the suite-wide defaults and operating preferences.

#include "config/ini/IniKeyTable.h"
#include "config/ini/IniSections.h"
#include "io/Log.h"
#include "misc/Lookup.h"
#include "platform/Files.h"
#include "platform/FontCatalog.h"

namespace varnex {

namespace {

using G = GeneralSettings;
using S = SoftwareSettings;

// Fills two settings structs from key tables, where a row ties a key to a member with its default
// and, where needed, an accepted range and a message. Rows with an empty key carry a function that
// works on members filled by rows above it, so the order of rows in the second table matters.
// Those functions copy font and buffer size to the log state, raise a menu count and check a
// directory. The two functions at the end pass table and target struct to readSection, and all
// steps share the one IniFile.
const KeyRow<G> kGeneralKeys[] = {
    {"KiloVolts", &G::KiloVolts, "15", between(1, 100), "Default kilovolts out of range in "},
    {"Takeoff", &G::Takeoff, "40", between(1, 90), "Default TakeOff out of range in "},
    {"BeamCurrent", &G::BeamCurrent, "30", between(0.1, 1000),
     "Default Beam Current out of range in "},
    {"BeamSize", &G::BeamSize, "2", between(0, 500), "Default Beam Size out of range in "},
    {"Magnification", &G::Magnification, "400", between(10, 10000),
     "Default Magnification out of range in "},
    {"OxideOrElemental", &G::OxideOrElemental, 2, between(1, 2),
     "Default OxideOrElemental Mode out of range in "},
    {"PeakCenterMethod", &G::PeakCenterMethod, 1, between(0, 2),
     "Default Peak Center Method out of range in "},
    {"DebugMode", &G::DebugMode, 0},
    {"UserName", &G::UserName, "User Name"},
    {"Title", &G::Title, "File Title"},
    {"Description", &G::Description, "File Description"},
    {"FileViewer", &G::FileViewer, "NOTEPAD.EXE"},
    {"CustomLabel1", &G::CustomLabel1, "Department"},
    {"CustomLabel2", &G::CustomLabel2, "Account #"},
    {"CustomLabel3", &G::CustomLabel3, "Group"},
    {"CustomText1", &G::CustomText1, ""},
    {"CustomText2", &G::CustomText2, ""},
    {"CustomText3", &G::CustomText3, ""},
    {"SMTPServerAddress", &G::SMTPServerAddress, ""},
    {"SMTPAddressFrom", &G::SMTPAddressFrom, ""},
    {"SMTPAddressTo", &G::SMTPAddressTo, ""},
    {"UseWavFileAfterAutomationString", &G::UseWavFileAfterAutomationString, ""},
};

// The log window takes the font at once: the name only when it is an
// installed screen font, the size and bold attribute always.
void applyLogWindowFont(IniFile& f) {
    // The table runs this below the three log font rows, so the values are already in the
    // settings. When the named font is not installed, the log keeps the font name it had while the
    // setting keeps the name that was read, so the two may differ.
    const SoftwareSettings& s = f.config.settings.software;
    if (isInstalledScreenFont(f.fonts, s.LogWindowFontName))
        f.log.LogWindowFontName = s.LogWindowFontName;
    f.log.LogWindowFontSize = s.LogWindowFontSize;
    f.log.LogWindowFontBold = s.LogWindowFontBold;
}

// Held as one more than the number written.
void countMenuFileArray(IniFile& f) {
    // A written 4 becomes 5, and the accepted 0 to 12 becomes 1 to 13. The range in the table
    // applies to the written number, which is why the addition has its own row below the key. Code
    // using the member must not add the one again.
    f.config.settings.software.MaxMenuFileArray += 1;
}

// The log state holds its own buffer size, so the value has to be copied once its row has been
// read. Changing only the setting later would not reach the log.
void applyLogWindowBufferSize(IniFile& f) {
    f.log.LogWindowBufferSize = f.config.settings.software.LogWindowBufferSize;
}

// Directory and name are joined without a separator, so ProgramDirectory must already be set and
// end in one: "/opt/app/" gives "/opt/app/UserData". It serves both as the default of the table
// row and as the replacement for a blank value.
std::string defaultUserDataDirectory(const Configuration& c) {
    return c.files.ProgramDirectory + "UserData";
}

// Blank means the default; one trailing '/' goes; the directory must exist.
// The setting keeps the spelling of the existing entry, which differs from
// the one written only in letter case.
void checkUserDataDirectory(IniFile& f) {
    // This is a reference into the settings, so each change below is stored directly.
    std::string& directory = f.config.settings.software.UserDataDirectory;
    // The trimmed text serves only for the test; a path that is not blank goes on with its blanks
    // as read.
    if (TrimBlanks(directory).empty())
        directory = defaultUserDataDirectory(f.config);
    // The size test keeps a lone "/" from becoming an empty path. "/data/users/" becomes
    // "/data/users".
    if (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    // The test comes after the default and the slash have been dealt with, so it judges, and the
    // message shows, the path that would be kept.
    if (!pathExists(directory))
        endWithIniMessage(f, "User Data Directory " + directory + " is invalid in ");
    // This comes last because it needs an existing entry to take the spelling from. On a file
    // system that distinguishes letter case, later accesses need that exact spelling.
    directory = resolveCaseInsensitive(directory);
}

// 512000 on the NT platform family, 32000 elsewhere; Linux counts as NT.
constexpr std::int32_t kLogWindowBufferSizeDefault = 512000;

// Defaults of real members are written as text, those of integers as numbers, and a flag uses 0
// for false or -1 for true. LogWindowInterval is the one row here that asks for OnFailure::Ends.
// Keep each function row below the keys it uses: moved above them, it would work on the starting
// values, such as an empty font name.
const KeyRow<S> kSoftwareKeys[] = {
    {"LogWindowFontName", &S::LogWindowFontName, "Courier New"},
    {"LogWindowFontSize", &S::LogWindowFontSize, 10, between(6, 32),
     "Default LogWindowFontSize out of range in "},
    {"LogWindowFontBold", &S::LogWindowFontBold, -1},
    {"AcquirePositionFontSize", &S::AcquirePositionFontSize, 12, between(6, 32),
     "AcquirePositionFontSize out of range in "},
    {"AcquireCountFontSize", &S::AcquireCountFontSize, 12, between(6, 32),
     "AcquireCountFontSize out of range in "},
    {"", &applyLogWindowFont},
    {"LogWindowInterval", &S::LogWindowInterval, "0.5", between(0.1, 10),
     "Log Window Timer Interval out of range in ", OnFailure::Ends},
    {"RealTimeInterval", &S::RealTimeInterval, "0.2", between(0.1, 10),
     "Real Time Timer Interval out of range in "},
    {"AutomateConfirmDelay", &S::AutomateConfirmDelay, "10.0", between(0, 100),
     "Automate Confirm Delay out of range in "},
    {"EnterPositionsRelative", &S::EnterPositionsRelative, 0},
    {"UpdatePeakWaveScanPositions", &S::UpdatePeakWaveScanPositions, 0},
    {"MaxMenuFileArray", &S::MaxMenuFileArray, 4, between(0, 12),
     "MaxMenuFileArray out of range in "},
    {"", &countMenuFileArray},
    {"ExtendedFormat", &S::ExtendedFormat, 0},
    {"MACTypeFlag", &S::MACTypeFlag, 1, between(1, 5), "MAC Type Flag out of range in "},
    {"PositionImportExportFileType", &S::PositionImportExportFileType, 1, between(1, 2),
     "Position Import Export File Type out of range in "},
    {"DeadtimeCorrectionType", &S::DeadtimeCorrectionType, 1, between(1, 2),
     "Deadtime Correction Type out of range in "},
    {"AutoFocusStyle", &S::AutoFocusStyle, 1, between(1, 4), "Auto Focus Style out of range in "},
    {"AutoFocusInterval", &S::AutoFocusInterval, 5, between(1, 1000),
     "Auto Focus Interval out of range in "},
    {"BiasChangeDelay", &S::BiasChangeDelay, "2.0", between(0, 100),
     "Bias Change Delay out of range in "},
    {"UseEmpiricalPHADefaults", &S::UseEmpiricalPHADefaults, 0},
    {"KilovoltChangeDelay", &S::KilovoltChangeDelay, "5.0", between(0, 100),
     "Kilovolt Change Delay out of range in "},
    {"BeamCurrentChangeDelay", &S::BeamCurrentChangeDelay, "5.0", between(0, 100),
     "Beam Current Change Delay out of range in "},
    {"BeamSizeChangeDelay", &S::BeamSizeChangeDelay, "5.0", between(0, 100),
     "Beam Size Change Delay out of range in "},
    {"LogWindowBufferSize", &S::LogWindowBufferSize, kLogWindowBufferSizeDefault,
     between(1000, 10000000), "Log Window Buffer Size out of range in "},
    {"", &applyLogWindowBufferSize},
    {"CommandPacingInterval", &S::CommandPacingInterval, 0, between(0, 100),
     "Command Pacing Interval out of range in "},
    {"PeakOnAssignedStandards", &S::PeakOnAssignedStandards, 0},
    {"PrintAnalyzedAndSpecifiedOnSameLine", &S::PrintAnalyzedAndSpecifiedOnSameLine, 0},
    {"NoMotorPositionLimitsChecking", &S::NoMotorPositionLimitsChecking, 0},
    {"UserDataDirectory", &S::UserDataDirectory, &defaultUserDataDirectory},
    {"", &checkUserDataDirectory},
    {"ExtendedMenu", &S::ExtendedMenu, 0},
    {"AutoAnalyze", &S::AutoAnalyze, 0},
    {"StatusAlwaysOnTop", &S::StatusAlwaysOnTop, 0},
    {"FaradayAlwaysOnTop", &S::FaradayAlwaysOnTop, 0},
    {"ColumnConditionChangeDelay", &S::ColumnConditionChangeDelay, "10.0", between(0, 100),
     "Column Condition Change Delay out of range in "},
    {"SurferOutputVersionNumber", &S::SurferOutputVersionNumber, 6, between(6, 7),
     "Surfer Output Version Number out of range in "},
    {"SelPrintStartDoc", &S::SelPrintStartDoc, -1},
    {"UseMultiplePeakCalibrationOffset", &S::UseMultiplePeakCalibrationOffset, 0},
};

} // namespace

// This must run before the hardware section, whose ROM peaking check reads PeakCenterMethod from
// these settings and may change it.
void readGeneralSection(IniFile& f) {
    readSection<G>(f, "General", f.config.settings.general, kGeneralKeys);
}

// The font list, the log state and the program directory must be in place beforehand, because
// function rows use them while the section is being read.
void readSoftwareSection(IniFile& f) {
    readSection<S>(f, "Software", f.config.settings.software, kSoftwareKeys);
}

} // namespace varnex
