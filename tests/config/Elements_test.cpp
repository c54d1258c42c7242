#include "LoaderFixture.h"

#include "misc/Lookup.h"

namespace varnex {
namespace {

using test::joinLines;
using test::onLine;
using test::splitLines;

class Elements : public test::LoaderTest {
  protected:
    Elements() { loadClean(InitCrystals, "CRYSTALS.DAT"); }
    std::string message(int n) const {
        return "Invalid element data in " + path("ELEMENTS.DAT") + onLine(n);
    }
    void replaceRecord(int n, const std::string& record) {
        auto lines = splitLines(dir.read("ELEMENTS.DAT"));
        lines.at(n - 1) = record;
        dir.write("ELEMENTS.DAT", joinLines(lines));
    }
};

TEST(XraySymbols, AreTheSixLinesInTheirNumberOrder) {
    test::RecordingUserInterface ui;
    Program p{ui};
    InitXraySymbols(p);
    EXPECT_EQ(p.tables.XraySymbols, (XraySymbolTable{"ka", "kb", "la", "lb", "ma", "mb"}));
}

TEST_F(Elements, SuiteLoadsSilently) {
    loadClean(InitElements, "ELEMENTS.DAT");
    const ElementTable& e = p.tables.elements;
    EXPECT_EQ(e.AtomicNumber[13], 14);
    EXPECT_EQ(e.Symbol[13], "Si");
    EXPECT_EQ(e.SymbolAlternate[13], "Si");
    EXPECT_EQ(e.DefaultXray[13], "ka");
    EXPECT_EQ(e.DefaultCrystal[13], "TAP");
    EXPECT_FLOAT_EQ(e.AtomicWeight[13], 28.0855f);
    EXPECT_EQ(e.NumCations[13], 1);
    EXPECT_EQ(e.NumOxygens[13], 2);
    EXPECT_EQ(e.Symbol[99], "Fm");
    EXPECT_EQ(logText(), "");
}

struct RecordCase {
    const char* name;
    int record;
    std::string text;
    bool accepted;
};

class ElementRecords : public Elements, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ElementRecords, AreChecked) {
    const RecordCase& c = GetParam();
    replaceRecord(c.record, c.text);
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    if (c.accepted) {
        EXPECT_FALSE(p.ErrorFlag);
        EXPECT_TRUE(ui.messages.empty());
    } else {
        EXPECT_TRUE(p.ErrorFlag);
        EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                                   {MessageIcon::Warning, message(c.record), "InitElements"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ElementRecords,
    ::testing::Values(
        RecordCase{"SymbolsDifferOnlyInCase", 14, "14, \"si\", \"Si\", \"ka\", \"TAP\", 28, 1, 2",
                   true},
        RecordCase{"SymbolsDifferOnlyInBlanks", 14,
                   "14, \" Si\", \"Si \", \"ka\", \"TAP\", 28, 1, 2", true},
        RecordCase{"DifferentSymbols", 14, "14, \"Si\", \"Al\", \"ka\", \"TAP\", 28, 1, 2", false},
        RecordCase{"ElementNumberZero", 3, "0, \"Li\", \"Li\", \"ka\", \"LDEB\", 6.9, 2, 1", false},
        RecordCase{"ElementNumber101", 3, "101, \"Li\", \"Li\", \"ka\", \"LDEB\", 6.9, 2, 1",
                   false},
        RecordCase{"ElementNumberNegative", 3, "-5, \"Li\", \"Li\", \"ka\", \"LDEB\", 6.9, 2, 1",
                   false},
        RecordCase{"ElementNumberNotItsLine", 14, "15, \"Si\", \"Si\", \"ka\", \"TAP\", 28, 1, 2",
                   true},
        RecordCase{"DefaultXrayTrimmedAndCaseFree", 26,
                   "26, \"Fe\", \"Fe\", \" KB \", \"LIF\", 55.8, 2, 3", true},
        RecordCase{"UnknownDefaultXray", 26, "26, \"Fe\", \"Fe\", \"kc\", \"LIF\", 55.8, 2, 3",
                   false},
        RecordCase{"DefaultCrystalCaseFree", 26, "26, \"Fe\", \"Fe\", \"ka\", \"lif \", 55.8, 2, 3",
                   true},
        RecordCase{"UnknownDefaultCrystal", 26, "26, \"Fe\", \"Fe\", \"ka\", \"LIX\", 55.8, 2, 3",
                   false},
        RecordCase{"AtomicWeightOne", 1, "1, \"H\", \"H\", \"ka\", \"LDEB\", 1, 2, 1", true},
        RecordCase{"AtomicWeightBelowOne", 1, "1, \"H\", \"H\", \"ka\", \"LDEB\", 0.99, 2, 1",
                   false},
        RecordCase{"AtomicWeight254", 100, "100, \"Fm\", \"Fm\", \"ma\", \"PET\", 254, 2, 3", true},
        RecordCase{"AtomicWeightAbove254", 100,
                   "100, \"Fm\", \"Fm\", \"ma\", \"PET\", 254.01, 2, 3", false},
        RecordCase{"NineCations", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 9, 0", true},
        RecordCase{"NoCations", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 0, 0", false},
        RecordCase{"TenCations", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 10, 0", false},
        RecordCase{"NineOxygens", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 1, 9", true},
        RecordCase{"NegativeOxygens", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 1, -1", false},
        RecordCase{"TenOxygens", 8, "8, \"O\", \"O\", \"ka\", \"LDE1\", 16, 1, 10", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Elements, RowsKeepTheirFileLineWhateverTheElementNumber) {
    replaceRecord(14, "15, \"Si\", \"Si\", \"ka\", \"TAP\", 28, 1, 2");
    loadClean(InitElements, "ELEMENTS.DAT");
    EXPECT_EQ(IPOS1(p, kElementRows, "si", p.tables.elements.Symbol), 14);
}

TEST_F(Elements, RecordsAfterTheHundredthAreIgnored) {
    auto lines = splitLines(dir.read("ELEMENTS.DAT"));
    lines.push_back("101, \"Md\", \"No\", \"zz\"");
    dir.write("ELEMENTS.DAT", joinLines(lines));
    loadClean(InitElements, "ELEMENTS.DAT");
}

TEST_F(Elements, NinetyNineRecordsAreARunTimeFailure) {
    auto lines = splitLines(dir.read("ELEMENTS.DAT"));
    lines.pop_back();
    dir.write("ELEMENTS.DAT", joinLines(lines));
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                               {MessageIcon::Critical, "Input past end of file", "InitElements"}}));
}

TEST_F(Elements, MissingFieldShiftsTheFollowingRecords) {
    // record 5 loses its oxygen count: record 6's number is read in its place,
    // and the shifted record 6 fails its element-number check
    replaceRecord(5, "  5,  \"B\",  \"B\", \"ka\", \"LDE2\",     10.811, 2");
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                               {MessageIcon::Warning, message(6), "InitElements"}}));
}

TEST_F(Elements, EveryDefaultCrystalIsRefusedAfterAnEmptyCrystalFile) {
    dir.write("CRYSTALS.DAT", "");
    loadClean(InitCrystals, "CRYSTALS.DAT");
    EXPECT_FALSE(run(InitElements, "ELEMENTS.DAT"));
    EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                               {MessageIcon::Warning, message(1), "InitElements"}}));
}

} // namespace
} // namespace varnex
