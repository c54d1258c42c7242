/*
 * Checks the two functions that cut a separated list into an array, one converting the fields to
 * single precision and one keeping them as text. The tests call them directly with the failure
 * state and file settings of a start-up state, then look at the array, the error flag and the
 * recorded messages. Arrays are mostly filled with marker values first, so that an element the
 * split did not touch can be told from one it set to zero or empty.
 */
#include "config/ini/IniListSplit.h"

#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace varnex {
namespace {

using test::RecordedMessage;

class ListSplit : public ::testing::Test {
  protected:
    // Declared before p, which is built from it; members are initialised in the order of
    // declaration.
    test::RecordingUserInterface ui;
    test::StartupState p{ui};
};

struct RealSplitCase {
    const char* text;
    std::int16_t count;
    std::array<float, 4> expected; // starts as {9, 9, 9, 9}
};

// An empty field between or after separators counts as a field and gives 0, so "," fills two
// elements even with a count of 4, and the 9s after them remain. Blanks inside a number are
// dropped, and x converts to 0.
TEST_F(ListSplit, RealsStopAtCountAndKeepElementsPastTheLastField) {
    const std::vector<RealSplitCase> cases = {
        {"1.5, 2.5,3", 3, {1.5f, 2.5f, 3, 9}},
        {"1.5, 2.5,3", 2, {1.5f, 2.5f, 9, 9}},
        {"1.5, 2.5,3", 1, {1.5f, 9, 9, 9}},
        {"4", 3, {4, 9, 9, 9}},
        {"1,,3", 3, {1, 0, 3, 9}},
        {"1,", 2, {1, 0, 9, 9}},
        {",", 4, {0, 0, 9, 9}},
        {" - 1 . 5 ,x", 2, {-1.5f, 0, 9, 9}},
    };
    for (const RealSplitCase& c : cases) {
        SCOPED_TRACE(c.text + std::string(" count ") + std::to_string(c.count));
        std::array<float, 4> values{9, 9, 9, 9};
        InitParseStringToReal(p.failure, p.config.files, c.text, c.count, values);
        EXPECT_FALSE(p.failure.ErrorFlag);
        EXPECT_EQ(values, c.expected);
    }
    EXPECT_TRUE(ui.messages.empty());
}

struct TextSplitCase {
    const char* text;
    std::int16_t count;
    std::array<std::string, 3> expected; // starts as {"old", "old", "old"}
};

TEST_F(ListSplit, TextsKeepTheirBlanks) {
    const std::vector<TextSplitCase> cases = {
        {"a, b", 2, {"a", " b", "old"}},   {"a,", 2, {"a", "", "old"}},
        {"a, b ,c", 3, {"a", " b ", "c"}}, {"a,b,c,d", 2, {"a", "b", "old"}},
        {"one", 3, {"one", "old", "old"}},
    };
    for (const TextSplitCase& c : cases) {
        SCOPED_TRACE(c.text + std::string(" count ") + std::to_string(c.count));
        std::array<std::string, 3> items{"old", "old", "old"};
        InitParseStringToString(p.failure, p.config.files, c.text, c.count, items);
        EXPECT_FALSE(p.failure.ErrorFlag);
        EXPECT_EQ(items, c.expected);
    }
}

TEST_F(ListSplit, SplitsAtTheProgramsListSeparator) {
    // With the separator changed, the comma is ordinary text and stays in the first field.
    p.config.files.CommaChar = ";";
    std::array<std::string, 2> items;
    InitParseStringToString(p.failure, p.config.files, "a,b;c", 2, items);
    EXPECT_EQ(items, (std::array<std::string, 2>{"a,b", "c"}));
}

struct RefusalCase {
    const char* text;
    std::int16_t count;
    const char* message;
};

// The row with an empty text and a count of 0 breaks both rules and settles the order: only the
// empty text is reported. A refused call leaves the array as it was.
TEST_F(ListSplit, RefusesAnEmptyTextFirstThenACountBelowOne) {
    const std::vector<RefusalCase> cases = {
        {"", 0, "Empty string"},
        {"", 2, "Empty string"},
        {"1,2", 0, "Array count is less than one"},
        {"1,2", -3, "Array count is less than one"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.text + std::string(" count ") + std::to_string(c.count));
        ui.messages.clear();
        std::array<float, 2> values{7, 7};
        InitParseStringToReal(p.failure, p.config.files, c.text, c.count, values);
        EXPECT_TRUE(p.failure.ErrorFlag);
        EXPECT_EQ(values, (std::array<float, 2>{7, 7}));
        std::array<std::string, 2> items;
        InitParseStringToString(p.failure, p.config.files, c.text, c.count, items);
        // The flag is still set from the call above, but each split clears it on entry, so this
        // one is the second call's own.
        EXPECT_TRUE(p.failure.ErrorFlag);
        EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                                   {MessageIcon::Warning, c.message, "InitParseStringToReal"},
                                   {MessageIcon::Warning, c.message, "InitParseStringToString"}}));
    }
}

TEST_F(ListSplit, ARealBeyondSinglePrecisionIsARuntimeFailure) {
    std::array<float, 2> values{};
    InitParseStringToReal(p.failure, p.config.files, "1,1e50", 2, values);
    EXPECT_TRUE(p.failure.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical, "Overflow", "InitParseStringToReal"}}));
}

TEST_F(ListSplit, MoreFieldsThanTheArrayHoldsIsARuntimeFailure) {
    std::array<float, 2> values{};
    InitParseStringToReal(p.failure, p.config.files, "1,2,3", 3, values);
    EXPECT_TRUE(p.failure.ErrorFlag);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Only the icon and the title are compared; the wording of this failure is left open.
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(ui.messages[0].title, "InitParseStringToReal");
}

TEST_F(ListSplit, ClearsTheErrorFlagOnEntry) {
    // A flag left over from earlier work must not make a successful split look failed.
    p.failure.ErrorFlag = true;
    std::array<float, 1> values{};
    InitParseStringToReal(p.failure, p.config.files, "1", 1, values);
    EXPECT_FALSE(p.failure.ErrorFlag);
}

} // namespace
} // namespace varnex
