// [Standards] and [Serial]: standard acquisition with its stage bitmaps and
// standard positions, and the serial line.

#include "config/ini/IniKeyTable.h"
#include "config/ini/IniListSplit.h"
#include "config/ini/IniSections.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "platform/AsciiCase.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"

namespace varnex {

namespace {

using T = StandardsSettings;
using L = SerialSettings;

// Reads the settings for acquiring standards and for the serial line, with single values taken
// through the tables. The stage bitmap lists, whose length depends on a count read just before,
// and the numbered standard positions are read by functions placed in the first table. For bitmaps
// the order is count, file names, a check of each name, the limits and a comparison of the limits.
// Splitting a list reports failure through the shared ErrorFlag, which is tested right after each
// split.
constexpr std::int16_t kTracorInterface = 4;

// The name is compared in upper case, so "map.wmf" and "MAP.WMF" both match.
bool containsWmf(const std::string& name) {
    return toUpperAscii(name).find(".WMF") != std::string::npos;
}

// Each bitmap must be a metafile named without a directory part and lying in
// the program directory.
void checkStageBitMapFile(IniFile& f, const std::string& name) {
    // A value of the INI file: a Windows path keeps its backslashes.
    const std::string where = escapedControls(name) + " in " + f.path;
    if (!containsWmf(name))
        warnAndEnd(f.failure, "Stage Bit Map File " + where + " is not a Windows MetaFile (.WMF)",
                   "InitINI");
    // Both separators are refused, so "maps/a.wmf" fails just as a full Windows path does.
    if (name.find_first_of("\\/") != std::string::npos)
        warnAndEnd(f.failure,
                   "Stage Bit Map File string " + where +
                       ", specifies a full path. Please move the file to the " +
                       escapedName(f.config.files.ProgramDirectory) +
                       " directory and edit the INI entry so that only the actual file name is "
                       "specified.",
                   "InitINI");
    // The name is appended directly, so ProgramDirectory must end in a separator. The test above
    // has already ruled out a directory part in the name.
    if (!fileExists(f.config.files.ProgramDirectory + name))
        warnAndEnd(f.failure, "Stage Bit Map File " + where + " was not found", "InitINI");
}

// A list of StageBitMapCount reals; an empty value or a failed split ends.
void readStageBitMapLimits(IniFile& f, const char* key, std::span<float> values) {
    const std::string text = readKeyText(f, key, "0.0");
    // The span lets four arrays share this function. The table limits the count to
    // kMaxStageBitMaps, which is also the size of each array.
    InitParseStringToReal(f.failure, f.config.files, text,
                          f.config.settings.standards.StageBitMapCount, values);
    if (f.failure.ErrorFlag)
        endProgram(f.failure);
}

void readStageBitMaps(IniFile& f) {
    T& s = f.config.settings.standards;
    const std::int16_t count = s.StageBitMapCount;
    // A count of 0, the default, leaves the other bitmap keys unread, so they may be missing.
    if (count <= 0)
        return;
    // The empty default makes a missing key end the same way as a blank one, since a positive
    // count promises names.
    const std::string files = readKeyText(f, "StageBitMapFile", "");
    if (TrimBlanks(files).empty())
        endWithIniMessage(f, "Stage Bit Map File string is empty in ");
    InitParseStringToString(f.failure, f.config.files, files, count, s.StageBitMapFile);
    if (f.failure.ErrorFlag)
        endProgram(f.failure);
    for (int i = 0; i < count; ++i)
        checkStageBitMapFile(f, s.StageBitMapFile[i]);

    // The lists run parallel to StageBitMapFile: index i in all five arrays describes the same
    // bitmap.
    readStageBitMapLimits(f, "StageBitMapXmin", s.StageBitMapXmin);
    readStageBitMapLimits(f, "StageBitMapXmax", s.StageBitMapXmax);
    readStageBitMapLimits(f, "StageBitMapYmin", s.StageBitMapYmin);
    readStageBitMapLimits(f, "StageBitMapYmax", s.StageBitMapYmax);
    // Equal limits would give a bitmap no width or height. With a count of 1 and no limit keys,
    // all four values default to 0 and the program ends here. The message counts from 1, so index
    // 0 is reported as bitmap 1.
    for (int i = 0; i < count; ++i)
        if (s.StageBitMapXmin[i] == s.StageBitMapXmax[i] ||
            s.StageBitMapYmin[i] == s.StageBitMapYmax[i])
            warnAndEnd(f.failure,
                       "Stage Bit Map " + NumberText(i + 1) +
                           " X or Y min and max values are equal for " +
                           escapedControls(s.StageBitMapFile[i]) + " in " + f.path,
                       "InitINI");
}

// STDPOS1 .. STDPOS99; a missing or empty key leaves its entry empty.
void readStandardPositions(IniFile& f) {
    auto& positions = f.config.settings.standards.STDPOS;
    // Keys count from 1 and the array from 0, so STDPOS7 is stored in positions[6].
    for (std::size_t n = 1; n <= positions.size(); ++n) {
        // The rule receives the characters of this local string, so it must not be kept beyond the
        // current round of the loop.
        const std::string key = "STDPOS" + std::to_string(n);
        readTextKey(f, KeyRule{key.c_str(), {}}, positions[n - 1], "");
    }
}

const KeyRow<T> kStandardsKeys[] = {
    {"IncrementXForAdditionalPoints", &T::IncrementXForAdditionalPoints, 0, between(-100, 100),
     "Increment X For Additional Points is out of range in "},
    {"IncrementYForReStandardizations", &T::IncrementYForReStandardizations, 0, between(-100, 100),
     "Increment Y For Re-Standardizations is out of range in "},
    {"StandardPointsToAcquire", &T::StandardPointsToAcquire, 5, between(0, 50),
     "Standard Points To Acquire is out of range in "},
    {"StageBitMapCount", &T::StageBitMapCount, 0, between(0, kMaxStageBitMaps),
     "Stage Bit Map Count is out of range in "},
    {"", &readStageBitMaps},
    {"", &readStandardPositions},
};

// The TRACOR interface works without handshaking, which must be written out
// since the default is 1.
void checkTracorHandShaking(IniFile& f) {
    // The row sits right below HandShaking, and InterfaceType must come from the hardware section
    // read earlier. Other interface types may use 0 to 3.
    const Settings& s = f.config.settings;
    if (s.hardware.InterfaceType == kTracorInterface && s.serial.HandShaking != 0)
        endWithIniMessage(f, "TRACOR interface requires no serial port handshaking in ");
}

// The upper limit of 19200 for Baud also fits its 16-bit member, which ends at 32767; allowing
// 38400 would need a wider type as well.
const KeyRow<L> kSerialKeys[] = {
    {"Port", &L::Port, 1, between(1, 4), "Serial Port is out of range in "},
    {"HandShaking", &L::HandShaking, 1, between(0, 3), "Serial HandShaking is out of range in "},
    {"", &checkTracorHandShaking},
    {"Baud", &L::Baud, 9600, between(110, 19200), "Serial Baud is out of range in "},
    {"Parity", &L::Parity, "N", oneOfWords({"E", "M", "N", "O", "S"}),
     "Serial Parity out of range in "},
    {"DataBits", &L::DataBits, 8, between(4, 8), "Serial DataBits is out of range in "},
    {"StopBits", &L::StopBits, 1, between(1, 2), "Serial StopBits is out of range in "},
};

} // namespace

// The program directory must be known beforehand, because the bitmap files are looked up there
// during reading.
void readStandardsSection(IniFile& f) {
    readSection<T>(f, "Standards", f.config.settings.standards, kStandardsKeys);
}

void readSerialSection(IniFile& f) {
    readSection<L>(f, "Serial", f.config.settings.serial, kSerialKeys);
}

} // namespace varnex
