/*
 * The tests look up names in a table and compare texts, ignoring letter case and outer blanks.
 * IPOS1 returns the place of the first match counted from 1, or 0 if there is none, and reports a
 * bad count through FailureReporter. Since 0 also comes back after a failure, ErrorFlag tells the
 * two apart.
 */
#include "misc/Lookup.h"

#include "failure/FailureReporter.h"
#include "support/RecordingUserInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex {
namespace {

class IPOS1Test : public ::testing::Test {
  protected:
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    // The table has a padded entry, the same name again in other case, and an empty entry, so
    // order and trimming both matter.
    const std::vector<std::string> symbols{"H", " Si ", "Fe", "si", "", "Au"};
};

struct LookupCase {
    int count;
    std::string text;
    int position;
};

TEST_F(IPOS1Test, FindsTheFirstEntryTrimmedAndWithoutCase) {
    const std::vector<LookupCase> cases{
        {6, "si", 2}, // " Si " matches, and wins over entry 4
        {6, "  SI", 2}, {6, "fe", 3},
        {6, "Au", 6},   {5, "Au", 0}, // entries after count are never looked at
        {6, "Ag", 0},   {6, "", 5},   // an empty entry matches an empty (or blank) text
        {6, "   ", 5},  {6, "S", 0},  // no prefix match
        {6, "S i", 0},                // inner blanks count
        {6, "\tSi", 0},               // a tab is not a blank
        {0, "H", 0},    {-1, "H", 0},
    };
    for (const LookupCase& c : cases) {
        // The flag is set beforehand, or a lookup that left it alone would pass as well.
        failure.ErrorFlag = true; // cleared on entry
        EXPECT_EQ(IPOS1(failure, c.count, c.text, symbols), c.position)
            << '"' << c.text << "\" in " << c.count;
        EXPECT_FALSE(failure.ErrorFlag);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// H is the first entry, yet the result is 0, so the count is checked against the table before a
// match is returned.
TEST_F(IPOS1Test, ACountLargerThanTheTableIsARunTimeFailure) {
    EXPECT_EQ(IPOS1(failure, 7, "H", symbols), 0);
    EXPECT_TRUE(failure.ErrorFlag);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (test::RecordedMessage{MessageIcon::Critical, "Subscript out of range", "IPOS1"}));
}

// A count of zero is valid even with an empty table.
TEST_F(IPOS1Test, ACountOfZeroLooksAtNoTableAtAll) {
    EXPECT_EQ(IPOS1(failure, 0, "H", {}), 0);
    EXPECT_FALSE(failure.ErrorFlag);
}

TEST(MiscStringsAreSame, ComparesTrimmedWithoutCase) {
    EXPECT_TRUE(MiscStringsAreSame("  abc", "ABC"));
    EXPECT_TRUE(MiscStringsAreSame("", "   "));
    EXPECT_TRUE(MiscStringsAreSame("LiF ", " lif"));
    EXPECT_FALSE(MiscStringsAreSame("LiF", "LiF2"));
    EXPECT_FALSE(MiscStringsAreSame("L iF", "LiF"));
    // Trimming takes off spaces alone, so the tab remains and makes the texts differ.
    EXPECT_FALSE(MiscStringsAreSame("LiF\t", "LiF"));
}

TEST(TrimBlanks, RemovesOnlyOuterSpaces) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
    EXPECT_EQ(TrimBlanks("\tx\t"), "\tx\t");
}

} // namespace
} // namespace varnex
