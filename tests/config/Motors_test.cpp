/*
 * Runs InitMotors on edited copies of MOTORS.DAT and checks the motor table, the log and the
 * messages it leaves. The fixture loads crystals and elements first, a test then changes cells or
 * motor counts, and only after that runs the loader, which sees the file as it is on disk at that
 * moment. A refused value sets ErrorFlag with a warning that names a table line, while a failed
 * read gives a critical message without one. Neither ends the program.
 */
#include "LoaderFixture.h"

namespace varnex {
namespace {

using test::CellEdit;
using test::columns;
using test::onLine;

// The summary lines mostly hold one value for the five spectrometers and another for the four
// stage motors, so repeat("5", 5, "10", 4) gives all nine columns.
std::vector<std::string> repeat(const std::string& a, int n, const std::string& b, int m) {
    std::vector<std::string> v(n, a);
    v.insert(v.end(), m, b);
    return v;
}

class Motors : public test::LoaderTest {
  protected:
    // loadClean also empties the log after each file, so the summary test sees only what
    // InitMotors writes.
    Motors() {
        loadClean(InitCrystals, "CRYSTALS.DAT");
        loadClean(InitElements, "ELEMENTS.DAT");
    }
    void edit(const std::vector<CellEdit>& edits) { editCells("MOTORS.DAT", edits); }
    // n is the line the loader names, which need not be the line that was edited.
    void expectRefusal(const std::string& text, int n) {
        expectFailure(MessageIcon::Warning, text + path("MOTORS.DAT") + onLine(n), "InitMotors");
    }
};

TEST_F(Motors, SuiteLoadsSilentlyWithItsReplacements) {
    loadClean(InitMotors, "MOTORS.DAT");
    // Motors count from 0 here but from 1 in the file. In DcxMotion the motion comes first: [0][5]
    // is motion 1 of motor 6, the X axis.
    const MotorTable& t = p.config.tables.motors;
    EXPECT_EQ(t.MotorLabel[0], "Spec1");
    EXPECT_EQ(t.MotorLabel[8], "W");
    EXPECT_EQ(t.LowLimit[3], 15000.0f);
    EXPECT_EQ(t.HighLimit[3], 80000.0f);
    EXPECT_FLOAT_EQ(t.MotorUnitsToAngstroms[1], 0.00008742f);
    EXPECT_EQ(t.DcxMotion[0][5], 40000.0);
    EXPECT_EQ(t.DcxMotion[6][0], 2.0);
    EXPECT_EQ(t.DcxMotion8[8], 11);
    EXPECT_EQ(t.MotorParam18[4], 0.002f);          // 0 becomes 0.002
    EXPECT_EQ(t.MotorPresetPosition[0], 84000.0f); // 0: the high limit of a spectrometer
    EXPECT_EQ(t.MotorPresetPosition[4], 50000.0f);
    EXPECT_EQ(t.MotorPresetPosition[8], 180.0f); // 0: the middle of a stage axis
    // rows without a motor stay zero
    EXPECT_EQ(t.LowLimit[9], 0.0f);
    EXPECT_EQ(t.HighLimit[12], 0.0f);
    EXPECT_EQ(logText(), "");
}

TEST_F(Motors, DebugModeWritesTheSummary) {
    p.log.DebugMode = true;
    ASSERT_FALSE(run(InitMotors, "MOTORS.DAT"));
    EXPECT_TRUE(ui.messages.empty());
    // The summary shows presets and parameter 18 after their zeros are replaced: 84000 for Spec1,
    // and 180 for W, the middle of 0 to 360. Parameter 4 and the units are written out by hand
    // because they use a fixed format with no zero before the point, so 0.00008742 shows as
    // .000087.
    const std::vector<std::string> lines = {
        columns({"Spec1", "Spec2", "Spec3", "Spec4", "Spec5", "X", "Y", "Z", "W"}) +
            "  Motor Labels",
        columns({"14000", "14000", "14000", "15000", "14000", "0", "0", "9", "0"}) + "  Low Limits",
        columns({"84000", "84000", "84000", "80000", "84000", "100", "100", "12", "360"}) +
            "  High Limits",
        " 100.000 100.000 100.000 100.000 100.000"
        " .500000 .500000 .100000 1.00000  Motor Parameter 4",
        " .000087 .000087 .000087 .000087 .000087 1.00000 1.00000 1.00000 1.00000"
        "  Motor Units To Angstroms",
        columns({"4", "4", "4", "4", "4", "2", "2", "2", "1"}) + "  Motor Parameter 6",
        columns({"1000", "1000", "1000", "1000", "1000", "50", "50", "10", "1"}) +
            "  Motor Parameter 7",
        columns(repeat("20000", 5, "40000", 4)) + "  DCX Motion 1",
        columns(repeat("50000", 5, "100000", 4)) + "  DCX Motion 2",
        columns(repeat("100", 5, "200", 4)) + "  DCX Motion 3",
        columns(repeat("50", 5, "100", 4)) + "  DCX Motion 4",
        columns(repeat("1000", 5, "2000", 4)) + "  DCX Motion 5",
        columns(repeat("5", 5, "10", 4)) + "  DCX Motion 6",
        columns(repeat("2", 5, "4", 4)) + "  DCX Motion 7",
        columns(repeat("7", 5, "11", 4)) + "  DCX Motion 8 (7 or 11)",
        columns(repeat("1", 5, "0.5", 4)) + "  Joystick Parameter 1",
        columns(repeat("10", 5, "5", 4)) + "  Joystick Parameter 2",
        columns(
            {"0.002", "0.002", "0.002", "0.002", "0.002", "0.0005", "0.0005", "0.0002", "0.5"}) +
            "  Motor Parameter 18 (0 = 0.002)",
        columns({"84000", "84000", "84000", "80000", "50000", "50", "50", "11", "180"}) +
            "  Preset Positions (0 = default)",
    };
    std::string expected = "\r\n\r\nMotors Configuration Information:\r\n";
    for (const std::string& line : lines)
        expected += line + "\r\n";
    EXPECT_EQ(logText(), expected);
}

// One set of edits with its result. The message is only the opening text; expectRefusal adds the
// path and the line. An accepted case leaves line at 0, which is then not used.
struct MotorCase {
    const char* name;
    std::vector<CellEdit> edits;
    const char* message; // nullptr: accepted
    int line;
};

// Each case gets a fixture of its own, and with it a new copy of the data directory, so edits do
// not pile up from case to case.
class MotorValues : public Motors, public ::testing::WithParamInterface<MotorCase> {};

TEST_P(MotorValues, AreChecked) {
    const MotorCase& c = GetParam();
    edit(c.edits);
    // A refused value makes the loader return with ErrorFlag set; it must not end the program.
    EXPECT_FALSE(run(InitMotors, "MOTORS.DAT"));
    if (c.message)
        expectRefusal(c.message, c.line);
    else
        expectSilentPass();
}

constexpr const char* kLowHigh = "Low is greater than or equal to high in ";
constexpr const char* kMotor = "Invalid motor data in ";
constexpr const char* kDcx = "Invalid DCX motion data in ";
constexpr const char* kJoystick = "Invalid joystick data in ";

INSTANTIATE_TEST_SUITE_P(
    Checks, MotorValues,
    ::testing::Values(
        MotorCase{"LimitsEqual", {{3, 2, "14000"}}, kLowHigh, 3},
        MotorCase{"LimitsReversed", {{2, 7, "200"}}, kLowHigh, 3},
        MotorCase{"Param4Zero", {{4, 2, "0"}}, kMotor, 4},
        MotorCase{"UnitsToAngstromsZero", {{5, 6, "0"}}, kMotor, 5},
        MotorCase{"UnitsToAngstromsNegative", {{5, 6, "-1"}}, nullptr, 0},
        MotorCase{"Param6BelowOne", {{6, 1, "0"}}, kMotor, 6},
        MotorCase{"Param7BelowTen", {{7, 1, "9.99"}}, kMotor, 7},
        MotorCase{"Param7NegativeTen", {{7, 1, "-10"}}, nullptr, 0},
        MotorCase{"Param7OfZAxis", {{7, 8, "1"}}, kMotor, 7},
        MotorCase{"Param7OfWAxisExempt", {{7, 9, "0"}}, nullptr, 0},
        MotorCase{"DcxMotion1Zero", {{8, 3, "0"}}, kDcx, 8},
        MotorCase{"DcxMotion7Negative", {{14, 9, "-2"}}, kDcx, 14},
        MotorCase{"DcxMotion8Eight", {{15, 1, "8"}}, kDcx, 15},
        MotorCase{"DcxMotion8Eleven", {{15, 1, "11"}}, nullptr, 0},
        MotorCase{"Joystick1Zero", {{16, 1, "0"}}, kJoystick, 16},
        MotorCase{"Joystick2Negative", {{17, 9, "-1"}}, kJoystick, 17},
        MotorCase{"Param18TooLarge", {{18, 1, "0.2"}}, kMotor, 18},
        MotorCase{"Param18NegativeInRange", {{18, 1, "-0.05"}}, nullptr, 0},
        MotorCase{"Param18ExactlyTheBounds", {{18, 1, "0.1"}, {18, 2, "0.00001"}}, nullptr, 0},
        MotorCase{"Param18TooSmall", {{18, 2, "0.000009"}}, kMotor, 18},
        MotorCase{"Param18OfZAxis", {{18, 8, "5"}}, kMotor, 18},
        MotorCase{"Param18OfWAxisExempt", {{18, 9, "5"}}, nullptr, 0},
        MotorCase{"PresetAboveHigh", {{19, 1, "84001"}}, kMotor, 19},
        MotorCase{"PresetAtLow", {{19, 1, "14000"}}, nullptr, 0},
        MotorCase{"PresetOfZAxisOutside", {{19, 8, "13"}}, kMotor, 19},
        MotorCase{"PresetOfWAxisExempt", {{19, 9, "1000"}}, nullptr, 0},
        MotorCase{"MissingValueTakesTheCaption", {{3, -9, ""}}, kLowHigh, 3}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Motors, StagePresetZeroIsTheMiddleOfTheTravel) {
    edit({{19, 6, "0"}, {2, 8, "-3"}, {19, 8, "0"}});
    loadClean(InitMotors, "MOTORS.DAT");
    EXPECT_EQ(p.config.tables.motors.MotorPresetPosition[5], 50.0f);
    EXPECT_EQ(p.config.tables.motors.MotorPresetPosition[7], 4.5f);
}

// The exemption belongs to the fourth stage motor and not to row 9 as such, so it goes when only
// three stage motors are configured.
TEST_F(Motors, WithThreeStageMotorsNoRowIsExempt) {
    // the same nine columns read as six spectrometer and three stage motors:
    // row 9 is now the Z axis and its line 7 value of 1 is refused
    setCounts(0, 6, 3);
    EXPECT_FALSE(run(InitMotors, "MOTORS.DAT"));
    expectRefusal(kMotor, 7);
}

TEST_F(Motors, FewerMotorsReadFewerValues) {
    // Columns 6 to 9 have to leave the file as well, because the loader takes as many values per
    // line as the counts say and then expects the caption. The caption stays as the last cell of
    // each row.
    test::Cells cells = cellsOf("MOTORS.DAT");
    for (auto& row : cells)
        row.erase(row.begin() + 5, row.end() - 1); // keep motors 1 to 5
    writeCells("MOTORS.DAT", cells);
    setCounts(0, 5, 0);
    loadClean(InitMotors, "MOTORS.DAT");
    EXPECT_EQ(p.config.tables.motors.MotorLabel[5], "");
    EXPECT_EQ(p.config.tables.motors.MotorPresetPosition[4], 50000.0f);
}

TEST_F(Motors, ShortFileIsARunTimeFailure) {
    test::Cells cells = cellsOf("MOTORS.DAT");
    cells.pop_back();
    writeCells("MOTORS.DAT", cells);
    EXPECT_FALSE(run(InitMotors, "MOTORS.DAT"));
    expectFailure(MessageIcon::Critical, "Input past end of file", "InitMotors");
}

TEST_F(Motors, IntegerOutOfRangeIsARunTimeFailure) {
    // 40000 is above 32767, the top of the 16-bit range, so the read itself fails before a range
    // check could name the line.
    edit({{6, 1, "40000"}});
    EXPECT_FALSE(run(InitMotors, "MOTORS.DAT"));
    expectFailure(MessageIcon::Critical, "Overflow", "InitMotors");
}

} // namespace
} // namespace varnex
