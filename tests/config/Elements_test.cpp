/*
 * Reads the hundred records of ELEMENTS.DAT with InitElements and checks which values are stored
 * and which are refused. Most tests change one line of the suite's file and then expect either
 * silence or a warning that names the record. The crystal table has to be loaded first, because
 * the default crystal of a record is looked up in it. A separate test covers the fixed list of
 * X-ray symbols, which needs no file.
 */
#include "LoaderFixture.h"

#include "misc/Lookup.h"

namespace varnex {
namespace {

using test::joinLines;
using test::onLine;
using test::splitLines;

class Elements : public test::LoaderTest {
  protected:
    // Runs before each test body, parameterized ones included, so InitElements finds the crystal
    // names it compares with.
    Elements() { loadClean(InitCrystals, "CRYSTALS.DAT"); }
    std::string message(int n) const {
        // A refused record gets the same text whichever field is bad; only the line number
        // differs.
        return "Invalid element data in " + path("ELEMENTS.DAT") + onLine(n);
    }
};

TEST(XraySymbols, AreTheSixLinesInTheirNumberOrder) {
    test::RecordingUserInterface ui;
    test::StartupState p{ui};
    InitXraySymbols(p.config.tables);
    // Compares the order as well as the names, so swapping two symbols would fail here.
    EXPECT_EQ(p.config.tables.XraySymbols, (XraySymbolTable{"ka", "kb", "la", "lb", "ma", "mb"}));
}

TEST_F(Elements, SuiteLoadsSilently) {
    loadClean(InitElements, "ELEMENTS.DAT");
    const ElementTable& e = p.config.tables.elements;
    EXPECT_EQ(e.AtomicNumber[13], 14);
    EXPECT_EQ(e.Symbol[13], "Si");
    EXPECT_EQ(e.SymbolAlternate[13], "Si");
    EXPECT_EQ(e.DefaultXray[13], "ka");
    EXPECT_EQ(e.DefaultCrystal[13], "TAP");
    EXPECT_FLOAT_EQ(e.AtomicWeight[13], 28.0855f);
    EXPECT_EQ(e.NumCations[13], 1);
    EXPECT_EQ(e.NumOxygens[13], 2);
    // Index 99 is the hundredth and last row.
    EXPECT_EQ(e.Symbol[99], "Fm");
    EXPECT_EQ(logText(), "");
}

// Adds a record case as parameter to the fixture; each case gets its own fixture and therefore
// starts from the unchanged file.
class ElementRecords : public Elements, public ::testing::WithParamInterface<test::RecordCase> {};

TEST_P(ElementRecords, AreChecked) {
    const test::RecordCase& c = GetParam();
    replaceLine("ELEMENTS.DAT", c.record, c.text);
    // run gives false for accepted and refused records alike, so it does not tell them apart. The
    // expectations below do.
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    if (c.accepted)
        expectSilentPass();
    else
        expectFailure(MessageIcon::Warning, message(c.record), "InitElements");
}

// The cases mark the limits on both sides. Element numbers 0, 101 and -5 are refused, atomic
// weights may be 1 to 254 with both ends included, cations 1 to 9 and oxygens 0 to 9. Symbols,
// X-ray lines and crystals are compared without regard to case or surrounding blanks. The lambda
// turns the case name into the test name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Checks, ElementRecords,
    ::testing::Values(
        test::RecordCase{"SymbolsDifferOnlyInCase", 14,
                         "14, \"si\", \"Si\", \"ka\", \"TAP\", 28, 1, 2", true},
        test::RecordCase{"SymbolsDifferOnlyInBlanks", 14,
                         "14, \" Si\", \"Si \", \"ka\", \"TAP\", 28, 1, 2", true},
        test::RecordCase{"DifferentSymbols", 14, "14, \"Si\", \"Al\", \"ka\", \"TAP\", 28, 1, 2",
                         false},
        test::RecordCase{"ElementNumberZero", 3, "0, \"Li\", \"Li\", \"ka\", \"LDEB\", 6.9, 2, 1",
                         false},
        test::RecordCase{"ElementNumber101", 3, "101, \"Li\", \"Li\", \"ka\", \"LDEB\", 6.9, 2, 1",
                         false},
        test::RecordCase{"ElementNumberNegative", 3,
                         "-5, \"Li\", \"Li\", \"ka\", \"LDEB\", 6.9, 2, 1", false},
        test::RecordCase{"ElementNumberNotItsLine", 14,
                         "15, \"Si\", \"Si\", \"ka\", \"TAP\", 28, 1, 2", true},
        test::RecordCase{"DefaultXrayTrimmedAndCaseFree", 26,
                         "26, \"Fe\", \"Fe\", \" KB \", \"LIF\", 55.8, 2, 3", true},
        test::RecordCase{"UnknownDefaultXray", 26,
                         "26, \"Fe\", \"Fe\", \"kc\", \"LIF\", 55.8, 2, 3", false},
        test::RecordCase{"DefaultCrystalCaseFree", 26,
                         "26, \"Fe\", \"Fe\", \"ka\", \"lif \", 55.8, 2, 3", true},
        test::RecordCase{"UnknownDefaultCrystal", 26,
                         "26, \"Fe\", \"Fe\", \"ka\", \"LIX\", 55.8, 2, 3", false},
        test::RecordCase{"AtomicWeightOne", 1, "1, \"H\", \"H\", \"ka\", \"LDEB\", 1, 2, 1", true},
        test::RecordCase{"AtomicWeightBelowOne", 1, "1, \"H\", \"H\", \"ka\", \"LDEB\", 0.99, 2, 1",
                         false},
        test::RecordCase{"AtomicWeight254", 100, "100, \"Fm\", \"Fm\", \"ma\", \"PET\", 254, 2, 3",
                         true},
        test::RecordCase{"AtomicWeightAbove254", 100,
                         "100, \"Fm\", \"Fm\", \"ma\", \"PET\", 254.01, 2, 3", false},
        test::RecordCase{"NineCations", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 9, 0", true},
        test::RecordCase{"NoCations", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 0, 0", false},
        test::RecordCase{"TenCations", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 10, 0", false},
        test::RecordCase{"NineOxygens", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 1, 9", true},
        test::RecordCase{"NegativeOxygens", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 1, -1",
                         false},
        test::RecordCase{"TenOxygens", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 1, 10", false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Elements, RowsKeepTheirFileLineWhateverTheElementNumber) {
    replaceLine("ELEMENTS.DAT", 14, "15, \"Si\", \"Si\", \"ka\", \"TAP\", 28, 1, 2");
    loadClean(InitElements, "ELEMENTS.DAT");
    // The lookup counts rows from 1 and ignores case. It finds "si" in row 14, where the record
    // stands in the file, although the record now calls itself element 15.
    EXPECT_EQ(IPOS1(p.failure, kElementRows, "si", p.config.tables.elements.Symbol), 14);
}

TEST_F(Elements, RecordsAfterTheHundredthAreIgnored) {
    auto lines = splitLines(dir.read("ELEMENTS.DAT"));
    // This record would fail several checks, with number 101, two different symbols and missing
    // fields, so a silent load shows that it is never read.
    lines.push_back("101, \"Md\", \"No\", \"zz\"");
    dir.write("ELEMENTS.DAT", joinLines(lines));
    loadClean(InitElements, "ELEMENTS.DAT");
}

TEST_F(Elements, NinetyNineRecordsAreARunTimeFailure) {
    auto lines = splitLines(dir.read("ELEMENTS.DAT"));
    // The first 99 records are still good; the failure comes from asking for the hundredth. It is
    // a critical run-time message, not the warning used for bad values.
    lines.pop_back();
    dir.write("ELEMENTS.DAT", joinLines(lines));
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    expectFailure(MessageIcon::Critical, "Input past end of file", "InitElements");
}

// Fields are read one after another across line ends. The 6 taken from the next line is itself a
// valid oxygen count, so record 5 passes and the error only shows one record later.
TEST_F(Elements, MissingFieldShiftsTheFollowingRecords) {
    // record 5 loses its oxygen count: record 6's number is read in its place,
    // and the shifted record 6 fails its element-number check
    replaceLine("ELEMENTS.DAT", 5, "  5,  \"B\",  \"B\", \"ka\", \"LDE2\",     10.811, 2");
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    expectFailure(MessageIcon::Warning, message(6), "InitElements");
}

TEST_F(Elements, EveryDefaultCrystalIsRefusedAfterAnEmptyCrystalFile) {
    dir.write("CRYSTALS.DAT", "");
    // Replaces the table loaded by the constructor. An empty crystal file is no error in itself,
    // so the trouble first appears at element record 1.
    loadClean(InitCrystals, "CRYSTALS.DAT");
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    expectFailure(MessageIcon::Warning, message(1), "InitElements");
}

} // namespace
} // namespace varnex
