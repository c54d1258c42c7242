#pragma once
// A program directory copied from the suite fixture, a recording user
// interface and a plain-text log, for driving the table loaders the way the
// start-up load does: the data file is opened before the loader runs and
// closed after it.

#include "config/tables/InitCrystals.h"
#include "config/tables/InitElements.h"
#include "config/tables/InitMotors.h"
#include "config/tables/InitScalers.h"
#include "io/Log.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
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
        p.config.files.ProgramDirectory = dir.dirWithSlash();
        p.log.control = &logControl;
        setCounts(0, 5, 4);
        InitXraySymbols(p.config.tables);
    }

    void setCounts(int fixed, int tunable, int stage) {
        HardwareSettings& h = p.config.settings.hardware;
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
    bool run(void (*loader)(Startup&), const std::string& name) {
        p.startup.dataFile.openForReading(path(name));
        bool ended = false;
        try {
            loader(p.startup);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        p.startup.dataFile.close();
        EXPECT_EQ(ended, ui.ended);
        return ended;
    }

    // Loads a file that must pass, then forgets its log lines and messages.
    void loadClean(void (*loader)(Startup&), const std::string& name) {
        ASSERT_FALSE(run(loader, name));
        ASSERT_FALSE(p.failure.ErrorFlag) << name;
        ASSERT_TRUE(ui.messages.empty()) << name;
        logText();
        logControl.text.clear();
    }

    // Everything written to the log so far.
    std::string logText() {
        IODumpLog(p.log);
        return logControl.text;
    }

    // The loader failed (ErrorFlag) after showing exactly this message.
    void expectFailure(MessageIcon icon, const std::string& text, const std::string& title) {
        EXPECT_TRUE(p.failure.ErrorFlag);
        EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{{icon, text, title}}));
    }
    // The loader passed without a message.
    void expectSilentPass() {
        EXPECT_FALSE(p.failure.ErrorFlag);
        for (const RecordedMessage& m : ui.messages)
            ADD_FAILURE() << m.title << ": " << m.text;
    }

    // Replaces line n (from 1) of a file.
    void replaceLine(const std::string& name, int n, const std::string& text) const {
        auto lines = splitLines(dir.read(name));
        lines.at(n - 1) = text;
        dir.write(name, joinLines(lines));
    }

    Cells cellsOf(const std::string& name) const { return splitCells(dir.read(name)); }
    void writeCells(const std::string& name, const Cells& cells) const {
        dir.write(name, joinCells(cells));
    }
    void editCells(const std::string& name, const std::vector<CellEdit>& edits) const {
        Cells cells = cellsOf(name);
        applyEdits(cells, edits);
        writeCells(name, cells);
    }

    TempDir dir;
    RecordingUserInterface ui;
    FakeLogControl logControl;
    test::StartupState p{ui};
};

// Values right-aligned in eight characters each, as the summaries show them.
inline std::string columns(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values)
        text += std::string(v.size() < 8 ? 8 - v.size() : 0, ' ') + v;
    return text;
}

// A record of ELEMENTS.DAT or CRYSTALS.DAT replaced: accepted, or refused
// with a warning that names its line.
struct RecordCase {
    const char* name;
    int record;
    std::string text;
    bool accepted;
};

// The text that ends the loaders' messages: two blanks before the number.
inline std::string onLine(int n) {
    return " on line  " + std::to_string(n);
}

} // namespace varnex::test
