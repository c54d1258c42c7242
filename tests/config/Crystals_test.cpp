/*
 * Tests InitCrystals on the suite's CRYSTALS.DAT and on copies with single lines replaced, added
 * or cut off. A load passes silently, stops with a warning that names the record when a value is
 * refused, or stops with a critical message when a record is incomplete. A file may hold fewer
 * records than the table has rows, and the rows left over must then be empty.
 */
#include "LoaderFixture.h"

#include "misc/Lookup.h"

namespace varnex {
namespace {

using test::joinLines;
using test::onLine;
using test::splitLines;

class Crystals : public test::LoaderTest {
  protected:
    std::string message(int n) const {
        return "Invalid crystal data in " + path("CRYSTALS.DAT") + onLine(n);
    }
};

TEST_F(Crystals, SuiteLoadsSilently) {
    loadClean(InitCrystals, "CRYSTALS.DAT");
    const CrystalTable& c = p.config.tables.crystals;
    EXPECT_EQ(c.CrystalName[0], "LIF");
    EXPECT_EQ(c.CrystalName[21], "PC3");
    EXPECT_EQ(c.CrystalName[22], "");
    EXPECT_EQ(c.CrystalText[6], "LiF (200), large area");
    EXPECT_EQ(c.CrystalXray[2], "la");
    EXPECT_FLOAT_EQ(c.referenceTwoD(), 8.742f);
    EXPECT_FLOAT_EQ(c.RefractionK[1], 0.0003f);
    // The search ignores case and surrounding blanks. It returns a row counted from 1, so TAP at
    // index 1 is found as 2.
    EXPECT_EQ(IPOS1(p.failure, kCrystalRows, " tap ", c.CrystalName), 2);
}

class CrystalRecords : public Crystals, public ::testing::WithParamInterface<test::RecordCase> {};

TEST_P(CrystalRecords, AreCheckedWhenNamed) {
    const test::RecordCase& c = GetParam();
    replaceLine("CRYSTALS.DAT", c.record, c.text);
    // run gives false for accepted records as well, so its result does not tell the two outcomes
    // apart. The checks below do that.
    EXPECT_FALSE(run(InitCrystals, "CRYSTALS.DAT"));
    if (c.accepted)
        expectSilentPass();
    else
        expectFailure(MessageIcon::Warning, message(c.record), "InitCrystals");
}

// The 2d value must be above 1 and at most 300: 1 and 300.5 are refused, 1.001 and 300 accepted.
// The refraction value must not be negative and the X-ray line must be a known one. An empty name
// switches these checks off, but a name of one blank does not. A text such as abc reads as 0 and
// so fails the lower limit.
INSTANTIATE_TEST_SUITE_P(
    Checks, CrystalRecords,
    ::testing::Values(
        test::RecordCase{"TwoDOfOneRefused", 5, "\"X\", 1, 0, \"\", \"ka\"", false},
        test::RecordCase{"TwoDJustAboveOne", 5, "\"X\", 1.001, 0, \"\", \"ka\"", true},
        test::RecordCase{"TwoDOf300Accepted", 1, "\"X\", 300, 0, \"\", \"ka\"", true},
        test::RecordCase{"TwoDOf300Point5Refused", 7, "\"X\", 300.5, 0, \"\", \"ka\"", false},
        test::RecordCase{"NegativeRefractionRefused", 2, "\"X\", 4, -0.0001, \"\", \"ka\"", false},
        test::RecordCase{"XrayTrimmedAndCaseFree", 2, "\"X\", 4, 0, \"\", \" MB \"", true},
        test::RecordCase{"UnknownXrayRefused", 40, "\"X\", 4, 0, \"\", \"kx\"", false},
        test::RecordCase{"TextIsNeverChecked", 3, "\"PET\", 8.742, 0, \"a, b, c\", \"la\"", true},
        test::RecordCase{"EmptyNameIsAPlaceholder", 3, "\"\", 0, -1, \"\", \"\"", true},
        test::RecordCase{"BlankNameIsChecked", 3, "\" \", 0, 0, \"\", \"ka\"", false},
        test::RecordCase{"NonNumberTwoDReadsAsZero", 4, "\"X\", abc, 0, \"\", \"ka\"", false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Crystals, ReadsNoMoreThanFortyRecords) {
    // The added lines would be refused or fail to parse if they were read, so a silent load shows
    // that reading stops at the fortieth record.
    auto lines = splitLines(dir.read("CRYSTALS.DAT"));
    for (int i = 0; i < 5; ++i)
        lines.push_back("\"BAD\", 0, -1, \"\", \"xx\"");
    lines.push_back("not even a record");
    dir.write("CRYSTALS.DAT", joinLines(lines));
    loadClean(InitCrystals, "CRYSTALS.DAT");
}

TEST_F(Crystals, ShortFileLeavesLaterRowsEmptyAfterAnEarlierLoad) {
    // The first load fills the table completely. Without it the check for emptied rows below could
    // not fail.
    loadClean(InitCrystals, "CRYSTALS.DAT");
    auto lines = splitLines(dir.read("CRYSTALS.DAT"));
    lines.resize(2);
    lines.push_back(""); // trailing empty lines are the end of the file
    lines.push_back("  ");
    dir.write("CRYSTALS.DAT", joinLines(lines));
    loadClean(InitCrystals, "CRYSTALS.DAT");
    const CrystalTable& c = p.config.tables.crystals;
    EXPECT_EQ(c.CrystalName[1], "TAP");
    EXPECT_EQ(c.CrystalName[2], "");
    // The reference value comes from a row after the second, so it is 0 once just two records are
    // loaded.
    EXPECT_EQ(c.referenceTwoD(), 0.0f);
    // a blank name finds the first empty row
    EXPECT_EQ(IPOS1(p.failure, kCrystalRows, " ", c.CrystalName), 3);
}

TEST_F(Crystals, EmptyFileLoadsAnEmptyTable) {
    // An end of file between records is no error, even before the first one.
    dir.write("CRYSTALS.DAT", "");
    loadClean(InitCrystals, "CRYSTALS.DAT");
    EXPECT_EQ(p.config.tables.crystals.CrystalName[0], "");
}

TEST_F(Crystals, RecordCutShortIsARunTimeFailure) {
    // The second record stops after its 2d value. Running out inside a record is a failure, unlike
    // running out between two.
    dir.write("CRYSTALS.DAT", "\"LIF\", 4.0267, 0.00005, \"LiF\", \"ka\"\r\n\"TAP\", 25.757\r\n");
    EXPECT_FALSE(run(InitCrystals, "CRYSTALS.DAT"));
    expectFailure(MessageIcon::Critical, "Input past end of file", "InitCrystals");
}

} // namespace
} // namespace varnex
