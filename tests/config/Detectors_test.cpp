/*
 * Writes DETECTORS.DAT with InitDetectorsCreate, changes single columns of it, and reads it back
 * with InitDetectors to see what is stored, refused or logged. Most tests start from the default
 * file for three scalers, so an edit is the only difference from a file known to load. File lines
 * and scalers are counted from 1 in the edits and messages, while the tables and the split lines
 * are indexed from 0. A refused value shows up as the error flag together with one recorded
 * message.
 */
#include "config/tables/InitDetectors.h"

#include "config/LoaderFixture.h"
#include "config/SmallInstrument.h"
#include "misc/Numbers.h"
#include "support/FakeLogControl.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

using test::RecordedMessage;

// One fixed scaler ("F1") and two tunable ones ("1" on motor 1, 14000 to
// 84000; "2" on motor 2, 15000 to 80000).
std::vector<std::string> defaultLines(test::SmallInstrument& in) {
    in.writeWith("DETECTORS.DAT", InitDetectorsCreate);
    return test::splitLines(in.dir.read("DETECTORS.DAT"));
}

// Replaces the value of scaler s on line n (eight-character columns).
void edit(std::vector<std::string>& lines, int n, int s, const std::string& value) {
    // Pads the value on the left to the column width. The min keeps the unsigned subtraction from
    // wrapping when the value is longer than eight characters; such a value would push the later
    // columns to the right.
    std::string column = value;
    column.insert(0, 8 - std::min<std::size_t>(8, column.size()), ' ');
    lines.at(static_cast<std::size_t>(n - 1))
        .replace(static_cast<std::size_t>(s - 1) * 8, 8, column);
}

// Overwrites the file on disk before reading, so a test can load several variants in a row with
// the same instrument.
void load(test::SmallInstrument& in, const std::vector<std::string>& lines) {
    in.dir.write("DETECTORS.DAT", test::joinLines(lines));
    in.readWith("DETECTORS.DAT", InitDetectors);
}

class Detectors : public ::testing::Test {
  protected:
    test::SmallInstrument in;
    // The qualification is needed: inside the class the plain name finds this member first and
    // hides the free function. The same holds for load.
    std::vector<std::string> defaultLines() { return varnex::defaultLines(in); }
    void load(const std::vector<std::string>& lines) { varnex::load(in, lines); }
    std::string path() const { return in.path("DETECTORS.DAT"); }
};

TEST_F(Detectors, DefaultFileHasSixtyNineLinesOfRightAlignedColumns) {
    // Without a fixed scaler the labels must shrink to the two tunable ones, so each line has two
    // columns.
    in.p.config.settings.hardware.NumberOfFixedSpecs = 0;
    in.p.config.tables.scalers.ScalerLabel = {"1", "2"};
    // The comma operator makes sure the file is written before it is read, and lets the text stay
    // const.
    const std::string file =
        (in.writeWith("DETECTORS.DAT", InitDetectorsCreate), in.dir.read("DETECTORS.DAT"));
    const std::vector<std::string> lines = test::splitLines(file);
    // One label line, four groups of a count and twelve strings (4 * 13 = 52), then exchange
    // flags, positions, Rowlands and default indexes for the four groups (4 * 4 = 16): 1 + 52 + 16
    // = 69.
    ASSERT_EQ(lines.size(), 69u);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], R"(     "1"     "2"        "Scaler Labels")");
    EXPECT_EQ(lines[1], R"(       0       0        "Number of Slit Sizes")");
    EXPECT_EQ(lines[2], R"(      ""      ""        "Slit Size Strings [1]")");
    EXPECT_EQ(lines[13], R"(      ""      ""        "Slit Size Strings [12]")");
    EXPECT_EQ(lines[14], R"(       0       0        "Number of Slit Positions")");
    EXPECT_EQ(lines[40], R"(       0       0        "Number of Unused")");
    EXPECT_EQ(lines[52], R"(      ""      ""        "Unused Strings [12]")");
    EXPECT_EQ(
        lines[53],
        R"(       0       0        "Slit Size Exchange Flags [0=none, 1=any position, 2=at position]")");
    EXPECT_EQ(lines[57], R"(     0.0     0.0        "Slit Size Exchange Positions")");
    EXPECT_EQ(lines[64], R"(     0.0     0.0        "Unused Exchange Rowlands")");
    EXPECT_EQ(lines[65],
              R"(       1       1        "Default Slit Size Indexes [1 to Number of Slit Sizes]")");
    EXPECT_EQ(lines[68],
              R"(       1       1        "Default Unused Indexes [1 to Number of Unused]")");
    EXPECT_TRUE(in.ui.messages.empty());
}

TEST_F(Detectors, DefaultFileWithoutScalersHoldsOnlyCaptions) {
    in.p.config.settings.hardware.NumberOfFixedSpecs = 0;
    in.p.config.settings.hardware.NumberOfTunableSpecs = 0;
    const std::vector<std::string> lines = defaultLines();
    ASSERT_EQ(lines.size(), 69u);
    // With no columns only the eight blanks that separate the columns from the caption are left.
    EXPECT_EQ(lines[0], R"(        "Scaler Labels")");
    EXPECT_EQ(lines[27], R"(        "Number of Detector Modes")");
    // defaultLines has already left the file on disk, so it is read back unchanged; lines without
    // values must still be accepted.
    in.readWith("DETECTORS.DAT", InitDetectors);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
}

TEST_F(Detectors, DefaultFileLoadsSilentlyWithNeutralChoices) {
    load(defaultLines());
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());
    EXPECT_TRUE(in.p.log.PendingLogText.empty());
    const DetectorTable& table = in.p.config.tables.detectors;
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(table.NumSlitSizes[s], 0);
        EXPECT_EQ(table.SlitSizeStrings[s][0], " "); // empty texts become one blank
        EXPECT_EQ(table.DetectorModeStrings[s][11], " ");
        EXPECT_EQ(table.DetectorModeExchangeFlag[s], 0);
        // The default index is 1 even though the count is 0; the range check against the count
        // does not apply to an empty group.
        EXPECT_EQ(table.DefaultDetectorModeIndex[s], 1);
    }
}

TEST_F(Detectors, KeepsTheValuesRead) {
    // The values depend on each other: flag 2 has the position checked against motor 1 (20000.5
    // lies within 14000 to 84000), and default index 2 needs a count of at least 2. Scaler 2 is
    // found at table index 1.
    std::vector<std::string> lines = defaultLines();
    edit(lines, 2, 2, "2");
    edit(lines, 3, 2, "\"25um\"");
    edit(lines, 4, 2, "\"50um\"");
    edit(lines, 54, 2, "2");
    edit(lines, 58, 2, "20000.5");
    edit(lines, 62, 2, "140");
    edit(lines, 66, 2, "2");
    load(lines);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    const DetectorTable& table = in.p.config.tables.detectors;
    EXPECT_EQ(table.NumSlitSizes[1], 2);
    EXPECT_EQ(table.SlitSizeStrings[1][0], "25um");
    EXPECT_EQ(table.SlitSizeStrings[1][1], "50um");
    EXPECT_EQ(table.SlitSizeExchangeFlag[1], 2);
    EXPECT_FLOAT_EQ(table.SlitSizeExchangePosition[1], 20000.5f);
    EXPECT_FLOAT_EQ(table.SlitSizeExchangeRowland[1], 140.0f);
    EXPECT_EQ(table.DefaultSlitSizeIndex[1], 2);
}

// Arguments for one call of edit, both numbers counted from 1.
struct Edit {
    int line, scaler;
    std::string value;
};

// One file variant and its expected outcome. The edits are applied in order and there must be at
// least one, because the trace text uses the first and the last.
struct DetectorCase {
    std::vector<Edit> edits;
    std::string refusal; // the message up to the path; empty when accepted
    int line = 0;        // the line the message names
};

TEST(DetectorChecks, RefuseTheFirstBadValue) {
    // Cases come in pairs around each limit. Twelve strings fit, so 12 passes and 13 fails. A
    // position counts only with flag 2, and both motor limits are allowed: 80000 passes on motor
    // 2, 80000.5 does not. With 3 slit sizes the default index may be 1 to 3, but -1 gets the
    // "Invalid" message whatever the count, so that check comes before the range check.
    const std::vector<DetectorCase> cases = {
        {{{2, 2, "12"}}, "", 0},
        {{{2, 2, "13"}}, "Too many slit sizes defined in ", 2},
        {{{2, 1, "-3"}}, "", 0}, // counts are not checked from below
        {{{15, 1, "13"}}, "Too many slit positions defined in ", 15},
        {{{28, 3, "13"}}, "Too many detector modes defined in ", 28},
        {{{41, 1, "13"}}, "Too many unused defined in ", 41},
        {{{54, 2, "3"}}, "Invalid detector data values in ", 54},
        {{{57, 3, "-1"}}, "Invalid detector data values in ", 57},
        {{{54, 2, "2"}, {58, 2, "100"}}, "Position out of range in ", 58},
        {{{54, 2, "1"}, {58, 2, "100"}}, "", 0},
        {{{54, 1, "2"}, {58, 1, "100"}}, "", 0}, // a fixed scaler has no motor
        {{{56, 3, "2"}, {60, 3, "80000"}}, "", 0},
        {{{56, 3, "2"}, {60, 3, "15000"}}, "", 0},
        {{{56, 3, "2"}, {60, 3, "80000.5"}}, "Position out of range in ", 60},
        {{{55, 3, "2"}, {59, 3, "14000"}},
         "Position out of range in ",
         59},                                  // motor 2 starts at 15000
        {{{57, 2, "2"}, {61, 2, "5"}}, "", 0}, // the Unused group's position is not checked
        {{{66, 2, "0"}}, "", 0},
        {{{66, 2, "5"}}, "", 0}, // no slit sizes: any index from 0 on
        {{{2, 2, "3"}, {66, 2, "3"}}, "", 0},
        {{{2, 2, "3"}, {66, 2, "0"}}, "Detector default index out of range in ", 66},
        {{{2, 2, "3"}, {66, 2, "4"}}, "Detector default index out of range in ", 66},
        {{{66, 2, "-1"}}, "Invalid detector data values in ", 66},
        {{{2, 2, "3"}, {66, 2, "-1"}}, "Invalid detector data values in ", 66},
        {{{28, 3, "2"}, {68, 3, "3"}}, "Detector default index out of range in ", 68},
        {{{69, 1, "-7"}}, "", 0}, // the Unused group's default is not checked
    };
    for (const DetectorCase& c : cases) {
        // The cases share one test name, so this text tells which of them failed.
        SCOPED_TRACE(c.refusal + " line " + std::to_string(c.edits.front().line) + " value " +
                     c.edits.back().value);
        // A new instrument per case keeps the error flag and messages of one case out of the next.
        test::SmallInstrument in;
        std::vector<std::string> lines = varnex::defaultLines(in);
        for (const Edit& e : c.edits)
            edit(lines, e.line, e.scaler, e.value);
        varnex::load(in, lines);
        if (c.refusal.empty()) {
            EXPECT_FALSE(in.p.failure.ErrorFlag);
            EXPECT_TRUE(in.ui.messages.empty());
        } else {
            EXPECT_TRUE(in.p.failure.ErrorFlag);
            const std::string text =
                c.refusal + in.path("DETECTORS.DAT") + " on line " + NumberText(c.line);
            // Comparing the whole list also proves that there is just one message. The outer
            // parentheses keep the macro from splitting the braces at their commas.
            EXPECT_EQ(in.ui.messages, (std::vector<RecordedMessage>{
                                          {MessageIcon::Warning, text, "InitDetectors"}}));
        }
    }
}

TEST_F(Detectors, LabelsMustRepeatTheScalerLabels) {
    std::vector<std::string> lines = defaultLines();
    edit(lines, 1, 1, "\" f1 \""); // case and surrounding blanks do not matter
    load(lines);
    EXPECT_FALSE(in.p.failure.ErrorFlag);
    EXPECT_TRUE(in.ui.messages.empty());

    // Builds on the lines above, whose first label is still " f1 "; only the third label now
    // differs. The message names both files but no line.
    edit(lines, 1, 3, "\"3\"");
    load(lines);
    EXPECT_TRUE(in.p.failure.ErrorFlag);
    EXPECT_EQ(in.ui.messages, (std::vector<RecordedMessage>{{MessageIcon::Warning,
                                                             "Invalid scaler labels in " + path() +
                                                                 " (must be the same as those in " +
                                                                 in.path("SCALERS.DAT") + ")",
                                                             "InitDetectors"}}));
}

TEST_F(Detectors, AShortFileIsARunTimeFailure) {
    std::vector<std::string> lines = defaultLines();
    lines.resize(40);
    load(lines);
    EXPECT_TRUE(in.p.failure.ErrorFlag);
    EXPECT_EQ(in.ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Critical, "Input past end of file", "InitDetectors"}}));
}

TEST_F(Detectors, DebugModeWritesASummaryLinePerLine) {
    std::vector<std::string> lines = defaultLines();
    edit(lines, 3, 2, "\"25um\"");
    // The flag of this group stays 0, so 123.5 is accepted although motor 2 starts at 15000.
    edit(lines, 58, 3, "123.5");
    test::FakeLogControl logBox;
    in.p.log.control = &logBox;
    in.p.log.DebugMode = true;
    load(lines);
    ASSERT_FALSE(in.p.failure.ErrorFlag);
    // Part of the log may already be in the box and the rest still pending; joined in this order
    // they give the full text.
    const std::vector<std::string> log = test::splitLines(logBox.text + in.p.log.PendingLogText);
    // Three heading lines come first, so file line n is found at log[n + 2].
    ASSERT_EQ(log.size(), 3u + 69u);
    EXPECT_EQ(log[0], "");
    EXPECT_EQ(log[1], "");
    EXPECT_EQ(log[2], "Detectors Configuration Information:");
    EXPECT_EQ(log[3], "      F1       1       2  Scaler Labels");
    EXPECT_EQ(log[4], "       0       0       0  Number of Slit Sizes");
    EXPECT_EQ(log[5], "            25um          Slit Size Strings [1]");
    // Whole positions are logged without decimals, although the file holds 0.0.
    EXPECT_EQ(log[3 + 57], "       0       0   123.5  Slit Size Exchange Positions");
    EXPECT_EQ(log[3 + 68],
              "       1       1       1  Default Unused Indexes [1 to Number of Unused]");
}

} // namespace
} // namespace varnex
