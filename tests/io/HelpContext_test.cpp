/*
 * Checks how a window's help number is looked up in KESTRUMHLP.INI, in the section named after the
 * program. The result starts at 1, is replaced by the main window's number if there is one, then
 * by the window's own. A number that does not fit sixteen bits stops this with an error and leaves
 * the value reached so far.
 */
#include "io/HelpContext.h"

#include "failure/FailureReporter.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace varnex {
namespace {

class HelpContext : public ::testing::Test {
  protected:
    test::TempDir dir;
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    // Built from the directory's path, so it must be declared after dir.
    const HelpContextSource source{dir.dirWithSlash(), "varnex"};
};

TEST_F(HelpContext, TheSuitesFileNumbersBothWindows) {
    std::filesystem::copy_file(test::testData("suite/KESTRUMHLP.INI"),
                               dir.path() / "KESTRUMHLP.INI");
    EXPECT_EQ(IOGetHelpContextID(failure, source, "FormMAIN"), 400);
    EXPECT_EQ(IOGetHelpContextID(failure, source, "FormABOUT"), 401);
    EXPECT_TRUE(ui.messages.empty());
}

struct HelpCase {
    const char* rule;
    const char* file; // nullptr: no KESTRUMHLP.INI
    const char* windowKey;
    std::int16_t expected;
};

TEST_F(HelpContext, FallsBackToTheMainWindowThenToOne) {
    // The last row spells the section differently from the source's "varnex" and is still found,
    // so case does not count there.
    const std::vector<HelpCase> cases = {
        {"no file", nullptr, "FormMAIN", 1},
        {"no file, about box", nullptr, "FormABOUT", 1},
        {"main window only", "[VARNEX]\nFormMAIN=40\n", "FormABOUT", 40},
        {"main window only, main", "[VARNEX]\nFormMAIN=40\n", "FormMAIN", 40},
        {"own key", "[VARNEX]\nFormMAIN=40\nFormABOUT=41\n", "FormABOUT", 41},
        {"empty window key", "[VARNEX]\nFormMAIN=40\nFormABOUT=41\n", "", 40},
        {"another program's section", "[LUMETRA]\nFormMAIN=100\n", "FormMAIN", 1},
        {"own key without a main key", "[Varnex]\nFormABOUT=41\n", "FormABOUT", 41},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.rule);
        // Removes the previous row's file, so that a row without one really finds none.
        std::filesystem::remove(dir.path() / "kestrumhlp.ini");
        if (c.file)
            dir.write("kestrumhlp.ini", c.file);
        EXPECT_EQ(IOGetHelpContextID(failure, source, c.windowKey), c.expected);
        EXPECT_FALSE(failure.ErrorFlag);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// 70000 is above 32767, so the main window's 40 stands. Below, -40000 is under -32768 and fails at
// the main window already, which leaves the initial 1.
TEST_F(HelpContext, ANumberBeyondSixteenBitsKeepsTheNumberReachedSoFar) {
    dir.write("KESTRUMHLP.INI", "[VARNEX]\nFormMAIN=40\nFormABOUT=70000\n");
    EXPECT_EQ(IOGetHelpContextID(failure, source, "FormABOUT"), 40);
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_EQ(ui.messages, (std::vector<test::RecordedMessage>{
                               {MessageIcon::Critical, "Overflow", "IOGetHelpContextID"}}));

    dir.write("KESTRUMHLP.INI", "[VARNEX]\nFormMAIN=-40000\n");
    EXPECT_EQ(IOGetHelpContextID(failure, source, "FormABOUT"), 1);
    EXPECT_TRUE(failure.ErrorFlag);
}

} // namespace
} // namespace varnex
