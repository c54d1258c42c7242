/*
 * Checks that a font chosen in the dialog is applied to the log window's selection and then read
 * back from it into the log's own settings. What the log keeps is therefore what the control
 * reports, which may differ from what the dialog returned. Cancelling leaves both the log and the
 * window as they were.
 */
#include "failure/FailureReporter.h"
#include "io/Log.h"
#include "io/LogFont.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// A log box that reports the font last set on its selection, as a rich-text
// box would; a name it was not given stays the one it had.
class FontReportingControl : public test::FakeLogControl {
  public:
    // Reports half a point more than was set, so a test can tell a size read back from one copied
    // from the dialog: 12 is reported as 12.5.
    std::optional<FontChoice> selectionFont() const override {
        return FontChoice{fontName.empty() ? shownName : fontName,
                          fontSize + 0.5,
                          fontBold,
                          fontItalic,
                          fontUnderline,
                          fontStrikethru};
    }
    std::string shownName = "Courier New";
};

class LogFontTest : public ::testing::Test {
  protected:
    // Connects the window in the constructor's body, when all members exist, although window is
    // declared after log.
    LogFontTest() { log.control = &window; }
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    Log log{failure};
    FontReportingControl window;
};

TEST_F(LogFontTest, TheDialogStartsAtTheLogFontAndItsChoiceIsReadBackFromTheSelection) {
    // Bold is off here but on in the log's starting font, so a setting that was not taken over
    // would show.
    ui.scriptedFonts.push_back(FontChoice{"DejaVu Sans Mono", 12, false, true, true, false});
    IOLogFont(log);
    EXPECT_FALSE(failure.ErrorFlag);
    ASSERT_EQ(ui.fontDialogs.size(), 1u);
    EXPECT_EQ(ui.fontDialogs[0].name, "Courier New");
    EXPECT_EQ(ui.fontDialogs[0].size, 10);
    EXPECT_TRUE(ui.fontDialogs[0].bold);
    EXPECT_EQ(window.fontName, "DejaVu Sans Mono");
    EXPECT_EQ(log.LogWindowFontName, "DejaVu Sans Mono");
    EXPECT_EQ(log.LogWindowFontSize, 12) << "12.5 points read back go to the even neighbour";
    EXPECT_FALSE(log.LogWindowFontBold);
    EXPECT_TRUE(log.LogWindowFontItalic);
    EXPECT_TRUE(log.LogWindowFontUnderline);

    // Every later flush uses the new font.
    IOWriteLog(log, std::string(600, 'a'));
    EXPECT_TRUE(window.fontItalic);
}

TEST_F(LogFontTest, ADialogWithoutANameKeepsTheSelectionsName) {
    ui.scriptedFonts.push_back(FontChoice{"", 9, true, false, false, true});
    IOLogFont(log);
    EXPECT_EQ(window.fontName, "") << "no name applied";
    EXPECT_EQ(log.LogWindowFontName, "Courier New");
    EXPECT_TRUE(log.LogWindowFontStrikethru);
}

// No font is queued, which counts as cancelling: the error flag tells the caller, without a
// message to the user.
TEST_F(LogFontTest, CancellingChangesNothingAndSaysNothing) {
    IOLogFont(log);
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(log.LogWindowFontName, "Courier New");
    EXPECT_EQ(log.LogWindowFontSize, 10);
    EXPECT_EQ(window.fontSize, 0) << "the window was not touched";
}

} // namespace
} // namespace varnex
