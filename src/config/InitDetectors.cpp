/*
 * Reads and writes the detector table, whose file holds one kind of value per line and one column
 * per scaler. Both directions walk the same list from detectorLines, so the layout is defined in
 * one place. When reading, each value goes through readValue, which stores it, adds it to the
 * summary and checks it against values read earlier; the first failure stops the load. When
 * writing, neutral values and a caption are produced for each line. The scaler labels and the
 * spectrometer counts must be in place before either routine runs.
 */
#include "config/InitDetectors.h"

#include "config/FileLocations.h"
#include "config/TableLines.h"
#include "misc/Format.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "state/Failure.h"
#include "xray/SpectrometerPosition.h"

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
    // Pointers to the table's columns let the same code serve all the groups. They are null
    // together or set together, so testing one of them is enough before using another.
    Column16 DetectorTable::*count;
    ColumnNames DetectorTable::*names;
    Column16 DetectorTable::*flag;
    ColumnReal DetectorTable::*position;
    ColumnReal DetectorTable::*rowland;
    Column16 DetectorTable::*defaultIndex;
};

// The order here is the order of the groups in the file, both for the counts and names and within
// each later block of four lines.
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

// Selects how a line is read, checked, captioned and given its default.
enum class LineKind { Labels, Count, Name, Flag, Position, Rowland, DefaultIndex };

// The group pointer refers to an entry of kGroups, which lives as long as the program, so lines
// can be copied freely.
struct DetectorLine {
    LineKind kind;
    const DetectorGroup* group; // null for the label line
    int position;               // 1 to 12 on the name lines
};

// The 69 lines in file order: labels; per group its count and 12 names; then
// per kind the four groups' flags, positions, Rowlands and default indexes.
std::vector<DetectorLine> detectorLines() {
    std::vector<DetectorLine> lines{{LineKind::Labels, nullptr, 0}};
    for (const DetectorGroup& group : kGroups) {
        lines.push_back({LineKind::Count, &group, 0});
        for (int j = 1; j <= kDetectorChoices; ++j)
            lines.push_back({LineKind::Name, &group, j});
    }
    // Flags must come before positions and counts before default indexes, because readValue checks
    // the later value against the earlier one.
    for (LineKind kind :
         {LineKind::Flag, LineKind::Position, LineKind::Rowland, LineKind::DefaultIndex})
        for (const DetectorGroup& group : kGroups)
            lines.push_back({kind, &group, 0});
    return lines;
}

std::string caption(const DetectorLine& line) {
    // The label line has no group, so the pointer is tested here; the cases below that use it
    // directly belong to lines with a group.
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
        // For the first group this gives "Default Slit Size Indexes [1 to Number of Slit Sizes]".
        return "Default " + name + " Indexes [1 to Number of " + line.group->plural + "]";
    }
    return {};
}

// The neutral value of a line in the default file, as written.
std::string defaultValue(const Program& p, const DetectorLine& line, int s) {
    const std::string& quote = p.files.QuoteChar;
    switch (line.kind) {
    case LineKind::Labels:
        return quote + p.tables.scalers.ScalerLabel[s - 1] + quote;
    case LineKind::Name:
        return quote + quote;
    case LineKind::Count:
    case LineKind::Flag:
        return "0";
    case LineKind::Position:
    case LineKind::Rowland:
        return "0.0";
    case LineKind::DefaultIndex:
        // Passes the check on reading although the default count is 0, since the range is tested
        // only for a count above 0.
        return "1";
    }
    return {};
}

template <class T> void store(DetectorTable& table, T DetectorTable::*column, int s, auto value) {
    // A null column belongs to the Unused group, whose value is dropped after it has been read and
    // shown.
    if (column)
        (table.*column)[s - 1] = value;
}

// Reads the value of line for scaler s into the table, appending it to the
// summary. Returns the failing message, empty when the failure has already
// been reported by a called routine, or nothing when the value passes.
std::optional<std::string> readValue(Program& p, const DetectorLine& line, int s,
                                     std::string& summary) {
    DataFile& file = p.dataFile;
    DetectorTable& table = p.tables.detectors;
    const DetectorGroup* group = line.group;
    const int fixedScalers = p.settings.hardware.NumberOfFixedSpecs;
    auto show = [&](const auto& value) { summary += SummaryColumn(value); };

    switch (line.kind) {
    case LineKind::Labels: {
        const std::string label = file.readText();
        show(label);
        // Compares with the scaler table, which ties each column of this file to the scaler of the
        // same number.
        if (!MiscStringsAreSame(label, p.tables.scalers.ScalerLabel[s - 1]))
            return std::string("Invalid scaler labels in ");
        break;
    }
    case LineKind::Count: {
        const std::int16_t count = file.readInteger();
        show(count);
        // Stored before it is checked, as are the flags, positions and indexes below; a refused
        // value therefore stays in the table, and only the failure tells that it is not valid.
        store(table, group->count, s, count);
        if (count > kDetectorChoices)
            return "Too many " + std::string(group->counted) + " defined in ";
        break;
    }
    case LineKind::Name: {
        std::string name = file.readText();
        // An empty name is shown and stored as one blank, which is also what the empty quotes of
        // the default file become.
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
        // Applies to the Unused group too, although its flag is not stored.
        if (flag < 0 || flag > 2)
            return std::string("Invalid detector data values in ");
        break;
    }
    case LineKind::Position: {
        const float position = file.readSingle();
        show(position);
        store(table, group->position, s, position);
        // Only a change at a fixed position (flag 2) on a tunable spectrometer needs a position
        // within the motor's limits. Fixed spectrometers take the first scaler numbers: with 2 of
        // them, scaler 3 is motor 1. The null test must come first, as the Unused group has no
        // flag column to read.
        if (group->flag && (table.*group->flag)[s - 1] == 2 && s > fixedScalers) {
            const bool inside =
                MiscMotorInBounds(p, static_cast<std::int16_t>(s - fixedScalers), position);
            // The bounds check has failed and already reported it, so the empty text keeps the
            // caller from reporting a second time.
            if (p.ErrorFlag)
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
        // The Unused group must leave here, because the next line reads through its count pointer,
        // which is null.
        if (!group->defaultIndex)
            break;
        const std::int16_t count = (table.*group->count)[s - 1];
        if (index < 0)
            return std::string("Invalid detector data values in ");
        // With 3 choices, 1 to 3 pass while 0 and 4 are refused. Without choices there is nothing
        // to select, so 0 passes as well as the 1 of the default file.
        if (count > 0 && (index < 1 || index > count))
            return std::string("Detector default index out of range in ");
        break;
    }
    }
    // An absent value means success; an empty text would mean a failure that has been reported.
    return std::nullopt;
}

} // namespace

void InitDetectors(Program& p) {
    runRoutine(p, "InitDetectors", [&] {
        WriteSummaryHeader(p, "Detectors Configuration Information:");
        const std::string path = suiteFilePath(p.files, "DETECTORS.DAT");
        const int scalerCount =
            p.settings.hardware.NumberOfFixedSpecs + p.settings.hardware.NumberOfTunableSpecs;
        // Counts the table lines from 1 for the messages and moves on only after a whole line has
        // passed.
        int n = 1;
        for (const DetectorLine& line : detectorLines()) {
            // The callback gets the column from 0, while readValue numbers scalers from 1.
            // Returning false makes the line count as failed.
            const bool read = ReadTableLine(p, scalerCount, [&](int i, std::string& summary) {
                const std::optional<std::string> failure = readValue(p, line, i + 1, summary);
                if (!failure)
                    return true;
                // A label mismatch names the file to compare with instead of a line number, as
                // labels stand only on the first line.
                if (line.kind == LineKind::Labels)
                    warnAndFail(p,
                                *failure + path + " (must be the same as those in " +
                                    suiteFilePath(p.files, "SCALERS.DAT") + ")",
                                "InitDetectors");
                else if (!failure->empty())
                    warnAndFail(p, *failure + path + " on line " + NumberText(n), "InitDetectors");
                return false;
            });
            if (!read) {
                // Set here so that a failed line counts as a failure of the load whether or not a
                // message was given above.
                p.ErrorFlag = true;
                return;
            }
            ++n;
        }
        p.ErrorFlag = false;
    });
}

void InitDetectorsCreate(Program& p) {
    runRoutine(p, "InitDetectorsCreate", [&] {
        const int scalerCount =
            p.settings.hardware.NumberOfFixedSpecs + p.settings.hardware.NumberOfTunableSpecs;
        for (const DetectorLine& line : detectorLines()) {
            std::string text;
            // One column per scaler, the fixed ones first, in the numbering the reader uses. The
            // caption follows the last column in quotes.
            for (int s = 1; s <= scalerCount; ++s)
                text += MiscFormatText(defaultValue(p, line, s), FmtTextRight8);
            p.dataFile.writeLine(text + std::string(Blank8) + p.files.QuoteChar + caption(line) +
                                 p.files.QuoteChar);
        }
    });
}

} // namespace varnex
