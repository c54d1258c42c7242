#pragma once
// A program directory copied from the suite fixture, a recording user
// interface and a plain-text log, for driving the table loaders the way the
// start-up load does: the data file is opened before the loader runs and
// closed after it.

#include "config/InitCrystals.h"
#include "config/InitElements.h"
#include "config/InitMotors.h"
#include "config/InitScalers.h"
#include "io/Log.h"
#include "state/Program.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace varnex::test {

// A file as lines, without their CR LF.
inline std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos)
            end = content.size();
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

// A line-organised file (MOTORS.DAT, SCALERS.DAT) as cells: per table line,
// the values as written (quotes kept) and the caption last.
using Cells = std::vector<std::vector<std::string>>;

inline Cells splitCells(const std::string& content) {
    Cells cells;
    for (const std::string& line : splitLines(content)) {
        std::vector<std::string> row;
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == ' ') {
                ++i;
                continue;
            }
            std::size_t end = line[i] == '"' ? line.find('"', i + 1) + 1 : line.find(' ', i);
            if (end == std::string::npos)
                end = line.size();
            row.push_back(line.substr(i, end - i));
            i = end;
        }
        cells.push_back(row);
    }
    return cells;
}

inline std::string joinCells(const Cells& cells) {
    std::vector<std::string> lines;
    for (const auto& row : cells) {
        std::string line;
        for (const std::string& cell : row)
            line += (line.empty() ? "" : "  ") + cell;
        lines.push_back(line);
    }
    return joinLines(lines);
}

// One change to a cell of a line-organised file: table line and column from
// 1; column 0 inserts an extra value before the caption, a negative column
// -c removes the value of column c.
struct CellEdit {
    int line;
    int column;
    std::string value;
};

inline void applyEdits(Cells& cells, const std::vector<CellEdit>& edits) {
    for (const CellEdit& e : edits) {
        auto& row = cells.at(e.line - 1);
        if (e.column == 0)
            row.insert(row.end() - 1, e.value);
        else if (e.column < 0)
            row.erase(row.begin() + (-e.column - 1));
        else
            row.at(e.column - 1) = e.value;
    }
}

class LoaderTest : public ::testing::Test {
  protected:
    LoaderTest() {
        dir.copyFrom("suite");
        p.files.ProgramDirectory = dir.dirWithSlash();
        p.log.control = &logControl;
        setCounts(0, 5, 4);
        InitXraySymbols(p);
    }

    void setCounts(int fixed, int tunable, int stage) {
        HardwareSettings& h = p.settings.hardware;
        h.NumberOfFixedSpecs = static_cast<std::int16_t>(fixed);
        h.NumberOfTunableSpecs = static_cast<std::int16_t>(tunable);
        h.NumberOfStageMotors = static_cast<std::int16_t>(stage);
        h.StageMotorX = static_cast<std::int16_t>(tunable + 1);
        h.StageMotorY = static_cast<std::int16_t>(tunable + 2);
        h.StageMotorZ = static_cast<std::int16_t>(tunable + 3);
        h.StageMotorW = static_cast<std::int16_t>(tunable + 4);
    }

    std::string path(const std::string& name) const { return dir.dirWithSlash() + name; }

    // Runs loader on the file name; true when the program ended.
    bool run(void (*loader)(Program&), const std::string& name) {
        p.dataFile.openForReading(path(name));
        bool ended = false;
        try {
            loader(p);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        p.dataFile.close();
        EXPECT_EQ(ended, ui.ended);
        return ended;
    }

    // Loads a file that must pass, then forgets its log lines and messages.
    void loadClean(void (*loader)(Program&), const std::string& name) {
        ASSERT_FALSE(run(loader, name));
        ASSERT_FALSE(p.ErrorFlag) << name;
        ASSERT_TRUE(ui.messages.empty()) << name;
        logText();
        logControl.text.clear();
    }

    // Everything written to the log so far.
    std::string logText() {
        IODumpLog(p);
        return logControl.text;
    }

    Cells cellsOf(const std::string& name) const { return splitCells(dir.read(name)); }
    void writeCells(const std::string& name, const Cells& cells) const {
        dir.write(name, joinCells(cells));
    }

    TempDir dir;
    RecordingUserInterface ui;
    FakeLogControl logControl;
    Program p{ui};
};

// Values right-aligned in eight characters each, as the summaries show them.
inline std::string columns(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values)
        text += std::string(v.size() < 8 ? 8 - v.size() : 0, ' ') + v;
    return text;
}

// The text that ends the loaders' messages: two blanks before the number.
inline std::string onLine(int n) {
    return " on line  " + std::to_string(n);
}

} // namespace varnex::test
