/*
 * Runs InitScalers on edited copies of SCALERS.DAT and checks the scaler table, the debug summary
 * and the three ways a load can turn out: accepted, failed with ErrorFlag, or program ended. The
 * loader depends on earlier loads, as crystal names, element symbols and motor limits all enter
 * its checks, so the fixture loads those files first. Tests then set the counts, edit the file and
 * run the loader, in that order. Table indexes count from 0, while edits and messages count lines
 * and columns from 1.
 */
#include "LoaderFixture.h"

namespace varnex {
namespace {

using test::CellEdit;
using test::columns;
using test::onLine;

class Scalers : public test::LoaderTest {
  protected:
    // These tables must be filled before InitScalers runs: it looks up crystal names in the first,
    // and the motor limits bound the peaking start size.
    Scalers() {
        loadClean(InitCrystals, "CRYSTALS.DAT");
        loadClean(InitElements, "ELEMENTS.DAT");
        loadClean(InitMotors, "MOTORS.DAT");
    }
    void edit(const std::vector<CellEdit>& edits) { editCells("SCALERS.DAT", edits); }
    // Two fixed scalers (Si ka, Fe kb) followed by three tunable ones on motors 1 to 3.
    void useFixedScalers() {
        // Two fixed and three tunable scalers still make five, so the file keeps its five columns.
        // The motor table is not loaded again and stays as the constructor left it.
        setCounts(2, 3, 4);
        // The blanks around fe and the capitals in KB are deliberate: symbols must be matched
        // without regard to either.
        edit({{2, 1, "\"Si\""}, {2, 2, "\" fe \""}, {3, 1, "\"ka\""}, {3, 2, "\"KB\""}});
    }
    // {S} and {C} stand for the full paths of SCALERS.DAT and CRYSTALS.DAT.
    std::string withPaths(std::string text) const {
        // The case texts are shared constants, but the data directory belongs to the fixture of
        // the running test, so the real paths can be put in only here. Each mark is replaced once,
        // at its first place in the text.
        for (const auto& [mark, name] :
             {std::pair<std::string, std::string>{"{S}", "SCALERS.DAT"}, {"{C}", "CRYSTALS.DAT"}})
            if (auto at = text.find(mark); at != std::string::npos)
                text.replace(at, mark.size(), path(name));
        return text;
    }
};

TEST_F(Scalers, SuiteLoadsSilentlyWithItsReplacements) {
    loadClean(InitScalers, "SCALERS.DAT");
    const ScalerTable& t = p.config.tables.scalers;
    EXPECT_EQ(t.ScalerLabel[0], "1");
    EXPECT_EQ(t.FixedElement[0], " "); // empty texts are kept as one blank
    EXPECT_EQ(t.FixedXray[4], " ");
    EXPECT_EQ(t.NumCrystals[0], 4);
    EXPECT_EQ(t.CrystalNames[0],
              (std::array<std::string, 6>{"TAP", "LDE1", "LDE2", "LDEB", " ", " "}));
    // Scaler 2 has two crystals, so its third slot holds the blank that stands for an empty name.
    EXPECT_EQ(t.CrystalNames[1][2], " ");
    EXPECT_FLOAT_EQ(t.Deadtime[0], 2.8e-6f); // microseconds in the file, seconds here
    EXPECT_FLOAT_EQ(t.Deadtime[3], 1.9e-6f);
    EXPECT_EQ(t.PeakingStartSize[4], 150.0f);
    // The first index is the file line less 24, the second the scaler.
    EXPECT_EQ(t.ScalerParams24To32[2][0], 0.5f); // line 26
    EXPECT_EQ(t.ScalerParam33[2], -1.0f);
    EXPECT_EQ(t.ScalerParam34[2], 400.0f); // 0 becomes 400
    // 0 becomes the deadtime in whole microseconds: 2.8, 2.6 and 2.2
    EXPECT_EQ(t.ScalerParam35, (std::array<std::int16_t, 9>{3, 3, 3, 2, 2, 0, 0, 0, 0}));
    // Beyond the five configured scalers the label stays truly empty, unlike the single blank kept
    // for an empty text in the file.
    EXPECT_EQ(t.ScalerLabel[5], "");
    EXPECT_EQ(logText(), "");
}

TEST_F(Scalers, DebugModeWritesTheSummaryOfTheValuesAsRead) {
    p.log.DebugMode = true;
    ASSERT_FALSE(run(InitScalers, "SCALERS.DAT"));
    EXPECT_TRUE(ui.messages.empty());
    // every value of the suite file is written in its shortest form already;
    // empty names show as one blank and crystal counts carry a trailing blank
    std::string expected = "\r\n\r\nScalers Configuration Information:\r\n";
    // The expected summary is built from the file itself, so a change to the suite data carries
    // through. That works because this summary shows values before their replacement, zeros
    // included.
    const test::Cells cells = cellsOf("SCALERS.DAT");
    for (std::size_t line = 1; line <= cells.size(); ++line) {
        // The last cell of each row is the caption, which is added after the values.
        std::vector<std::string> values(cells[line - 1].begin(), cells[line - 1].end() - 1);
        for (std::string& v : values) {
            // The quotes have to go first, since only then does the written pair "" become the
            // empty text that the next check looks for.
            if (v.front() == '"')
                v = v.substr(1, v.size() - 2);
            if (v.empty() && line != 1)
                v = " ";
            // With its trailing blank a count of 4 takes six blanks, the digit and one more blank
            // to fill its eight characters.
            if (line == 6)
                v += " ";
        }
        const std::string& caption = cells[line - 1].back();
        expected += columns(values) + "  " + caption.substr(1, caption.size() - 2) + "\r\n";
    }
    EXPECT_EQ(logText(), expected);
    // spot checks of the lines the rules above shape
    EXPECT_NE(expected.find("\r\n      4       2       3       2       2   Number of Crystals\r\n"),
              std::string::npos);
    // Only scalers 1 and 3 have a third crystal. The 13 blanks are the empty column of scaler 2
    // plus the five that pad TAP to eight; the 18 are two empty columns plus the two blanks before
    // the caption.
    EXPECT_NE(expected.find("\r\n    LDE2" + std::string(13, ' ') + "TAP" + std::string(18, ' ') +
                            "Crystal Names [3]\r\n"),
              std::string::npos);
    // The third value shows as 0 here, although the table holds 400 for it after the load.
    EXPECT_NE(expected.find("\r\n     400     400       0     400     400  Scaler Parameter 34"),
              std::string::npos);
    EXPECT_NE(expected.find("\r\n       0       3       0       2       0  Scaler Parameter 35"),
              std::string::npos);
}

// Fails means that the loader returns with ErrorFlag set; Ends means that it stops the whole
// program, which run reports by returning true.
enum class Outcome { Accepted, Fails, Ends };

// Edits use file lines and columns from 1. The message may hold the marks {S} and {C}, and it
// stays empty for accepted cases.
struct ScalerCase {
    const char* name;
    bool fixedScalers; // two fixed and three tunable scalers instead of five tunable
    std::vector<CellEdit> edits;
    Outcome outcome;
    std::string message;
};

class ScalerValues : public Scalers, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerValues, AreChecked) {
    const ScalerCase& c = GetParam();
    if (c.fixedScalers)
        useFixedScalers();
    // The case's edits must follow useFixedScalers, which writes the same cells: "Xx" has to
    // replace "Si", and in the reverse order it would be lost.
    edit(c.edits);
    const bool ended = run(InitScalers, "SCALERS.DAT");
    EXPECT_EQ(ended, c.outcome == Outcome::Ends);
    if (c.outcome == Outcome::Accepted)
        expectSilentPass();
    else if (c.outcome == Outcome::Fails)
        expectFailure(MessageIcon::Warning, withPaths(c.message), "InitScalers");
    else
        EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                                   {MessageIcon::Warning, withPaths(c.message), "InitScalers"}}));
}

// Ends in two blanks, as the loader writes them before a number; a case adds only its line.
const std::string kValues = "Invalid scaler data values in {S} on line  ";

INSTANTIATE_TEST_SUITE_P(
    Checks, ScalerValues,
    ::testing::Values(
        ScalerCase{"FixedScalers", true, {{2, 3, "\"\""}, {3, 5, "\"zz\""}}, Outcome::Accepted, ""},
        ScalerCase{"FixedUnknownElement",
                   true,
                   {{2, 1, "\"Xx\""}},
                   Outcome::Ends,
                   "Bad fixed spectrometer element symbol on line  2 in {S}"},
        ScalerCase{"FixedEmptyElement",
                   true,
                   {{2, 2, "\"\""}},
                   Outcome::Ends,
                   "Bad fixed spectrometer element symbol on line  2 in {S}"},
        ScalerCase{"FixedUnknownXray",
                   true,
                   {{3, 2, "\"kc\""}},
                   Outcome::Ends,
                   "Bad fixed element xray symbol on line  3 in {S}"},
        ScalerCase{"FlipFlagFive",
                   false,
                   {{4, 3, "5"}},
                   Outcome::Ends,
                   "Invalid crystal flip flag on line  4 in {S}"},
        ScalerCase{"FlipFlagNegative",
                   true,
                   {{4, 1, "-1"}},
                   Outcome::Ends,
                   "Invalid crystal flip flag on line  4 in {S}"},
        ScalerCase{
            "FixedFlipValueNotNeeded", true, {{4, 1, "3"}, {5, 1, "0"}}, Outcome::Accepted, ""},
        ScalerCase{"TunableFlipValueNeeded",
                   false,
                   {{4, 3, "3"}, {5, 3, "0"}},
                   Outcome::Fails,
                   kValues + "5"},
        ScalerCase{"FlipFlagOneNeedsNoValue", false, {{4, 3, "1"}}, Outcome::Accepted, ""},
        ScalerCase{"NoCrystals",
                   false,
                   {{6, 2, "0"}},
                   Outcome::Ends,
                   "Invalid number of crystals on scaler  2 on line  6 in {S}"},
        ScalerCase{"SevenCrystals",
                   true,
                   {{6, 4, "7"}},
                   Outcome::Ends,
                   "Invalid number of crystals on scaler  4 on line  6 in {S}"},
        ScalerCase{"UnknownCrystalBeyondTheCount",
                   false,
                   {{6, 3, "2"}, {9, 3, "\"XYZ\""}},
                   Outcome::Accepted,
                   ""},
        ScalerCase{"UnknownCrystalWithinTheCount",
                   false,
                   {{8, 3, "\"XYZ\""}},
                   Outcome::Ends,
                   "Crystal name XYZ, on line  8 in {S} does not match any crystal from {C}"},
        ScalerCase{
            "CrystalNameTrimmedAndCaseFree", false, {{7, 1, "\" tap \""}}, Outcome::Accepted, ""},
        ScalerCase{"DeadtimeBounds", false, {{13, 2, "0.1"}, {13, 4, "10"}}, Outcome::Accepted, ""},
        ScalerCase{"DeadtimeTooSmall", false, {{13, 2, "0.09"}}, Outcome::Fails, kValues + "13"},
        ScalerCase{"DeadtimeTooLarge", false, {{13, 2, "10.5"}}, Outcome::Fails, kValues + "13"},
        ScalerCase{"Param14TooSmall", false, {{14, 1, "19"}}, Outcome::Fails, kValues + "14"},
        ScalerCase{"Param14OfFixedScaler", true, {{14, 1, "19"}}, Outcome::Accepted, ""},
        ScalerCase{"Param16TooLarge", false, {{16, 5, "500.5"}}, Outcome::Fails, kValues + "16"},
        ScalerCase{"Param17TooLarge", false, {{17, 1, "201"}}, Outcome::Fails, kValues + "17"},
        ScalerCase{"Param18TooSmall", false, {{18, 1, "4"}}, Outcome::Fails, kValues + "18"},
        ScalerCase{"StopSizeEqualsStartSize",
                   false,
                   {{20, 1, "120"}},
                   Outcome::Fails,
                   "Peaking stop size is greater than or equal to peaking start size in {S} on "
                   "line  20"},
        ScalerCase{"StopSizeZero", false, {{20, 1, "0"}}, Outcome::Fails, kValues + "20"},
        ScalerCase{"Param21TooLarge", false, {{21, 1, "51"}}, Outcome::Fails, kValues + "21"},
        ScalerCase{"Param22TooSmall", false, {{22, 1, "1.9"}}, Outcome::Fails, kValues + "22"},
        ScalerCase{"Param23TooSmall", false, {{23, 1, "9.9"}}, Outcome::Fails, kValues + "23"},
        ScalerCase{"Param24OfFixedScaler", true, {{24, 1, "0"}}, Outcome::Fails, kValues + "24"},
        ScalerCase{"Param32Negative", false, {{32, 5, "-1"}}, Outcome::Fails, kValues + "32"},
        ScalerCase{
            "Param33MinusOneAndZero", false, {{33, 1, "-1"}, {33, 2, "0"}}, Outcome::Accepted, ""},
        ScalerCase{"Param33MinusHalf", false, {{33, 1, "-0.5"}}, Outcome::Fails, kValues + "33"},
        ScalerCase{"Param35Eleven", false, {{35, 2, "11"}}, Outcome::Fails, kValues + "35"},
        ScalerCase{
            "Param35FromASmallDeadtime", false, {{13, 1, "0.4"}}, Outcome::Fails, kValues + "35"},
        ScalerCase{"MissingValueShiftsIntoTheNextLine",
                   false,
                   {{12, -5, ""}},
                   Outcome::Fails,
                   kValues + "13"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The travel of motor 1 sets the range for the start size of scaler 1. With a travel of 60000,
// sizes from 10 to 1000 pass, both ends included.
TEST_F(Scalers, PeakingStartSizeIsBoundByTheMotorTravel) {
    struct Case {
        const char* start;
        const char* stop;
        const char* message; // nullptr: accepted
    };
    // The accepted cases come first because ErrorFlag is not reset between passes. The stop size
    // of 5 stays below every start size, so the check of stop against start cannot interfere.
    const std::vector<Case> cases = {
        {"10", "5", nullptr},
        {"1000", "5", nullptr},
        {"9.9", "5", "Peaking start size is too small in "},
        {"1000.5", "5", "Peaking start size is too large in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // All cases share one fixture, and a warning left from the pass before would break the
        // exact comparison of messages.
        ui.messages.clear();
        edit({{19, 1, c.start}, {20, 1, c.stop}});
        // The limits are set straight in the table, which InitScalers reads; MOTORS.DAT is not
        // read again, so they hold for this run.
        p.config.tables.motors.LowLimit[0] = 0.0f; // R / 6000 = 10
        p.config.tables.motors.HighLimit[0] = 60000.0f;
        EXPECT_FALSE(run(InitScalers, "SCALERS.DAT"));
        if (c.message)
            expectFailure(MessageIcon::Warning,
                          std::string(c.message) + path("SCALERS.DAT") + onLine(19), "InitScalers");
        else
            expectSilentPass();
    }
}

TEST_F(Scalers, FixedScalerUsesNoMotor) {
    // scaler 1 is fixed: its peaking sizes are not bound by any motor
    useFixedScalers();
    // On a tunable scaler these zeros would be refused, both as a start size that is too small and
    // as a stop size of 0.
    edit({{19, 1, "0"}, {20, 1, "0"}});
    loadClean(InitScalers, "SCALERS.DAT");
    // The symbol is stored as written, blanks included; trimming serves only the match against the
    // element list. Scaler 3 is tunable, so its empty text becomes one blank.
    EXPECT_EQ(p.config.tables.scalers.FixedElement[1], " fe ");
    EXPECT_EQ(p.config.tables.scalers.FixedElement[2], " ");
}

TEST_F(Scalers, NonPositiveParam34BecomesFourHundred) {
    // A negative value and a positive one, next to the zero that the file already has for scaler
    // 3: only the positive one is kept.
    edit({{34, 1, "-3"}, {34, 2, "12"}});
    p.log.DebugMode = true;
    ASSERT_FALSE(run(InitScalers, "SCALERS.DAT"));
    EXPECT_EQ(p.config.tables.scalers.ScalerParam34[0], 400.0f);
    EXPECT_EQ(p.config.tables.scalers.ScalerParam34[1], 12.0f);
    // The log still shows -3 and 0, so the summary is written from the values as read and not from
    // the replaced ones.
    EXPECT_NE(logText().find(columns({"-3", "12", "0", "400", "400"}) + "  Scaler Parameter 34"),
              std::string::npos);
}

TEST_F(Scalers, NoScalersStillReadsEveryCaption) {
    test::Cells cells = cellsOf("SCALERS.DAT");
    // Only the caption remains in each row, which is all the loader may read when the scaler count
    // is 0.
    for (auto& row : cells)
        row.erase(row.begin(), row.end() - 1);
    writeCells("SCALERS.DAT", cells);
    setCounts(0, 0, 4);
    // The summary repeats the captions, which makes it the evidence that they were read although
    // there are no values.
    p.log.DebugMode = true;
    ASSERT_FALSE(run(InitScalers, "SCALERS.DAT"));
    EXPECT_FALSE(p.failure.ErrorFlag);
    const std::string log = logText();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the log begins with the text.
    EXPECT_EQ(log.rfind("\r\n\r\nScalers Configuration Information:\r\n  Scaler Labels\r\n", 0),
              0u);
    EXPECT_NE(log.find("\r\n  Scaler Parameter 35 (0 = deadtime)\r\n"), std::string::npos);
}

TEST_F(Scalers, ShortFileIsARunTimeFailure) {
    test::Cells cells = cellsOf("SCALERS.DAT");
    cells.resize(34);
    writeCells("SCALERS.DAT", cells);
    EXPECT_FALSE(run(InitScalers, "SCALERS.DAT"));
    expectFailure(MessageIcon::Critical, "Input past end of file", "InitScalers");
}

} // namespace
} // namespace varnex
