/*
 * Loads, checks and writes the detector settings file from one shared list of line descriptions,
 * so that reading and writing follow the same order. detectorLines() builds that list from
 * kGroups; DetectorLoader hands each line and scaler to readValue, which stores the value and
 * decides whether it passes, while InitDetectorsCreate turns the same list into neutral values and
 * captions. The checks compare with the scaler labels and the motor limits in the configuration,
 * so both tables have to be filled before InitDetectors runs. Later lines are also checked against
 * earlier ones: positions against flags, default indexes against counts.
 */
#include "config/tables/InitDetectors.h"

#include "config/files/FileLocations.h"
#include "config/tables/InstrumentLookups.h"
#include "config/tables/TableLines.h"
#include "failure/FailureReporter.h"
#include "misc/Format.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"

#include <optional>
#include <vector>

namespace varnex {

namespace {

using Column16 = DetectorTable::Column<std::int16_t>;
using ColumnReal = DetectorTable::Column<float>;
using ColumnNames = DetectorTable::Column<DetectorTable::Names>;

// One of the four groups of choices. The Unused group is read and partly
// checked but not kept: its columns are null.
struct DetectorGroup {
    const char* name;    // "Slit Size"
    const char* plural;  // "Slit Sizes"
    const char* counted; // "slit sizes", as the too-many message names them
    // Pointers to members let one readValue serve all groups. In a group they are either all set
    // or all null, and readValue relies on that: it tests defaultIndex and then follows count
    // without a second test.
    Column16 DetectorTable::*count;
    ColumnNames DetectorTable::*names;
    Column16 DetectorTable::*flag;
    ColumnReal DetectorTable::*position;
    ColumnReal DetectorTable::*rowland;
    Column16 DetectorTable::*defaultIndex;
};

// The order here is the order of the groups in the file, both among the counts and names and
// within each later kind of line. DetectorLine keeps pointers into this array, which is why it has
// static lifetime.
const DetectorGroup kGroups[] = {
    {"Slit Size", "Slit Sizes", "slit sizes", &DetectorTable::NumSlitSizes,
     &DetectorTable::SlitSizeStrings, &DetectorTable::SlitSizeExchangeFlag,
     &DetectorTable::SlitSizeExchangePosition, &DetectorTable::SlitSizeExchangeRowland,
     &DetectorTable::DefaultSlitSizeIndex},
    {"Slit Position", "Slit Positions", "slit positions", &DetectorTable::NumSlitPositions,
     &DetectorTable::SlitPositionStrings, &DetectorTable::SlitPositionExchangeFlag,
     &DetectorTable::SlitPositionExchangePosition, &DetectorTable::SlitPositionExchangeRowland,
     &DetectorTable::DefaultSlitPositionIndex},
    {"Detector Mode", "Detector Modes", "detector modes", &DetectorTable::NumDetectorModes,
     &DetectorTable::DetectorModeStrings, &DetectorTable::DetectorModeExchangeFlag,
     &DetectorTable::DetectorModeExchangePosition, &DetectorTable::DetectorModeExchangeRowland,
     &DetectorTable::DefaultDetectorModeIndex},
    {"Unused", "Unused", "unused", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

enum class LineKind { Labels, Count, Name, Flag, Position, Rowland, DefaultIndex };

struct DetectorLine {
    LineKind kind;
    const DetectorGroup* group; // null for the label line
    // Counted from 1, so readValue subtracts 1 to index the names; 0 on the other kinds of line.
    int position;               // 1 to 12 on the name lines
};

// The 69 lines in file order: labels; per group its count and 12 names; then
// per kind the four groups' flags, positions, Rowlands and default indexes.
std::vector<DetectorLine> detectorLines() {
    // The total comes from 1 label line, 4 groups of 1 + 12 lines, and 4 kinds of 4 lines: 1 + 52
    // + 16 = 69. A change to kGroups or kDetectorChoices changes the file layout.
    std::vector<DetectorLine> lines{{LineKind::Labels, nullptr, 0}};
    for (const DetectorGroup& group : kGroups) {
        lines.push_back({LineKind::Count, &group, 0});
        for (int j = 1; j <= kDetectorChoices; ++j)
            lines.push_back({LineKind::Name, &group, j});
    }
    // Flags have to come before positions, and the counts above before the default indexes,
    // because readValue checks the later value against the stored earlier one.
    for (LineKind kind :
         {LineKind::Flag, LineKind::Position, LineKind::Rowland, LineKind::DefaultIndex})
        for (const DetectorGroup& group : kGroups)
            lines.push_back({kind, &group, 0});
    return lines;
}

// Builds the text that InitDetectorsCreate puts in quotes at the end of a line. The third name
// line of the first group gives "Slit Size Strings [3]", and its default index line gives "Default
// Slit Size Indexes [1 to Number of Slit Sizes]".
std::string caption(const DetectorLine& line) {
    const std::string name = line.group ? line.group->name : "";
    switch (line.kind) {
    case LineKind::Labels:
        return "Scaler Labels";
    case LineKind::Count:
        return "Number of " + std::string(line.group->plural);
    case LineKind::Name:
        return name + " Strings [" + std::to_string(line.position) + "]";
    case LineKind::Flag:
        return name + " Exchange Flags [0=none, 1=any position, 2=at position]";
    case LineKind::Position:
        return name + " Exchange Positions";
    case LineKind::Rowland:
        return name + " Exchange Rowlands";
    case LineKind::DefaultIndex:
        return "Default " + name + " Indexes [1 to Number of " + line.group->plural + "]";
    }
    return {};
}

// The neutral value of a line in the default file, as written.
std::string defaultValue(const Configuration& config, const DetectorLine& line, int s) {
    const std::string& quote = config.files.QuoteChar;
    switch (line.kind) {
    // The label has to be the scaler's own, because readValue refuses a label that differs from
    // the scaler table.
    case LineKind::Labels:
        return quote + config.tables.scalers.ScalerLabel[s - 1] + quote;
    case LineKind::Name:
        return quote + quote;
    // A count of 0 switches off the range check of the default index, so the 1 written below
    // passes although no choice exists. A flag of 0 likewise keeps the position 0.0 from being
    // compared with the motor limits.
    case LineKind::Count:
    case LineKind::Flag:
        return "0";
    case LineKind::Position:
    case LineKind::Rowland:
        return "0.0";
    case LineKind::DefaultIndex:
        return "1";
    }
    return {};
}

// Stores value for scaler s, counted from 1, in the chosen column. A null column, as in the Unused
// group, drops the value after it has been read, so the file position still advances.
template <class T> void store(DetectorTable& table, T DetectorTable::*column, int s, auto value) {
    if (column)
        (table.*column)[s - 1] = value;
}

// Reads the value of line for scaler s into the table, appending it to the
// summary. Returns the failing message, empty when the failure has already
// been reported by a called routine, or nothing when the value passes.
std::optional<std::string> readValue(Startup& startup, const DetectorLine& line, int s,
                                     std::string& summary) {
    DataFile& file = startup.dataFile;
    DetectorTable& table = startup.config.tables.detectors;
    const DetectorGroup* group = line.group;
    // Scalers up to this number are fixed; the tunable ones after it map to motors from 1 upwards.
    // With 2 fixed scalers, scaler 3 is motor 1 and scaler 4 is motor 2.
    const int fixedScalers = startup.config.settings.hardware.NumberOfFixedSpecs;
    // Called before the checks in each case, so the summary text also holds a value that is then
    // refused.
    auto show = [&](const auto& value) { summary += SummaryColumn(value); };

    switch (line.kind) {
    case LineKind::Labels: {
        const std::string label = file.readText();
        show(label);
        if (!MiscStringsAreSame(label, startup.config.tables.scalers.ScalerLabel[s - 1]))
            return std::string("Invalid scaler labels in ");
        break;
    }
    case LineKind::Count: {
        const std::int16_t count = file.readInteger();
        show(count);
        store(table, group->count, s, count);
        if (count > kDetectorChoices)
            return "Too many " + std::string(group->counted) + " defined in ";
        break;
    }
    case LineKind::Name: {
        std::string name = file.readText();
        // An empty name is kept as one blank, in the table as well as in the summary.
        if (name.empty())
            name = " ";
        show(name);
        if (group->names)
            (table.*group->names)[s - 1][line.position - 1] = name;
        break;
    }
    case LineKind::Flag: {
        const std::int16_t flag = file.readInteger();
        show(flag);
        store(table, group->flag, s, flag);
        if (flag < 0 || flag > 2)
            return std::string("Invalid detector data values in ");
        break;
    }
    case LineKind::Position: {
        const float position = file.readSingle();
        show(position);
        store(table, group->position, s, position);
        // Only flag value 2, "at position" in the caption, makes the position matter, and only a
        // tunable scaler has a motor to compare it with. The Unused group has no flag column and
        // so skips the check.
        if (group->flag && (table.*group->flag)[s - 1] == 2 && s > fixedScalers) {
            const bool inside =
                MiscMotorInBounds(startup.failure, startup.config,
                                  static_cast<std::int16_t>(s - fixedScalers), position);
            // This test has to come before the one on inside: MiscMotorInBounds returns true when
            // it fails. The empty message tells load() that the failure has already been reported.
            if (startup.failure.ErrorFlag)
                return std::string();
            if (!inside)
                return std::string("Position out of range in ");
        }
        break;
    }
    case LineKind::Rowland: {
        const float rowland = file.readSingle();
        show(rowland);
        store(table, group->rowland, s, rowland);
        break;
    }
    case LineKind::DefaultIndex: {
        const std::int16_t index = file.readInteger();
        show(index);
        store(table, group->defaultIndex, s, index);
        // Without a column there is no stored count either, so the Unused group must leave before
        // the lookup below.
        if (!group->defaultIndex)
            break;
        const std::int16_t count = (table.*group->count)[s - 1];
        if (index < 0)
            return std::string("Invalid detector data values in ");
        // With a count of 3 only 1, 2 and 3 pass. With a count of 0 there is nothing to choose
        // from, and an index of 0 or more is accepted as it stands.
        if (count > 0 && (index < 1 || index > count))
            return std::string("Detector default index out of range in ");
        break;
    }
    }
    return std::nullopt;
}

// Reads DETECTORS.DAT line by line; column i is scaler i + 1.
class DetectorLoader : TableLineReader {
  public:
    explicit DetectorLoader(Startup& startup)
        : TableLineReader(startup, startup.config.settings.hardware.scalerCount(), "DETECTORS.DAT",
                          "InitDetectors") {}

    // Stops at the first line that fails; values stored up to then stay in the table.
    bool load() {
        for (const DetectorLine& detectorLine : detectorLines()) {
            const bool read = line([&](int i, std::string& summary) {
                const std::optional<std::string> failure =
                    readValue(startup_, detectorLine, i + 1, summary);
                if (!failure)
                    return true;
                // Labels get a message of their own that names the scalers file, since the cure
                // may lie in either file. An empty message falls through both branches and is not
                // reported twice.
                if (detectorLine.kind == LineKind::Labels)
                    warnAndFail(startup_.failure,
                                *failure + path_ + " (must be the same as those in " +
                                    startup_.config.files.ScalersFile + ")",
                                "InitDetectors");
                else if (!failure->empty())
                    refuse(*failure);
                return false;
            });
            if (!read) {
                // Raised here for whichever way the line failed, so the caller sees the failure
                // through the flag.
                startup_.failure.ErrorFlag = true;
                return false;
            }
        }
        return true;
    }
};

} // namespace

// ErrorFlag is cleared only after the whole load has passed; on failure it stays as load() left
// it.
void InitDetectors(Startup& startup) {
    runRoutine(startup.failure, "InitDetectors", [&] {
        WriteSummaryHeader(startup, "Detectors Configuration Information:");
        if (DetectorLoader(startup).load())
            startup.failure.ErrorFlag = false;
    });
}

// Writes one formatted default per scaler, then a blank gap and the quoted caption. The scaler
// count and labels must already be configured, as they set the number of columns and the text of
// the first line.
void InitDetectorsCreate(Startup& startup) {
    runRoutine(startup.failure, "InitDetectorsCreate", [&] {
        const int scalerCount = startup.config.settings.hardware.scalerCount();
        for (const DetectorLine& line : detectorLines()) {
            std::string text;
            for (int s = 1; s <= scalerCount; ++s)
                text += MiscFormatText(defaultValue(startup.config, line, s), FmtTextRight8);
            startup.dataFile.writeLine(text + std::string(Blank8) + startup.config.files.QuoteChar +
                                       caption(line) + startup.config.files.QuoteChar);
        }
    });
}

} // namespace varnex
