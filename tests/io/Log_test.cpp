/*
 * These tests drive a log whose lines gather in PendingLogText until a flush moves them to the
 * window and, if one is open, to the disk log. IOWriteLog flushes by itself once more than 500
 * characters wait, while IODumpLog stands for the timer tick and flushes whatever is there. A fake
 * window records the text, font and caret, and a recording user interface keeps the messages. Text
 * waiting when the window fails must survive for the next flush, but text the window has already
 * taken must not be inserted again when the disk fails.
 */
#include "failure/FailureReporter.h"
#include "io/DiskLog.h"
#include "io/Log.h"
#include "support/FakeLogControl.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace varnex {
namespace {

using test::FakeLogControl;
using test::RecordedMessage;

// A log window that can be told to fail at the insertion or at the font.
class FlakyLogControl : public FakeLogControl {
  public:
    void replaceSelection(const std::string& s) override {
        // An empty replacement just deletes the selection, so it still goes through and the
        // failure strikes real text alone.
        if (failInsertion && !s.empty())
            throw RuntimeFailure("Out of memory");
        FakeLogControl::replaceSelection(s);
    }
    void setSelectionFont(const std::string& name, int size, bool bold, bool italic, bool underline,
                          bool strikethru) override {
        if (failFont)
            throw RuntimeFailure("Invalid property value");
        FakeLogControl::setSelectionFont(name, size, bold, italic, underline, strikethru);
    }
    bool failInsertion = false;
    bool failFont = false;
};

// The members are declared in the order they depend on each other: failure refers to ui, and log
// refers to failure.
class LogTest : public ::testing::Test {
  protected:
    // The window is declared after log, so it is attached in the constructor body, when all
    // members exist.
    LogTest() { log.control = &window; }

    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    Log log{failure};
    FlakyLogControl window;
};

// A line that, with its line end, takes exactly n characters.
std::string lineOfLength(std::size_t n, char c = 'x') {
    // The line end takes two of the n characters, so n must be at least 2 or the unsigned
    // subtraction wraps. For 300 the result has 298 characters.
    return std::string(n - 2, c);
}

// The lines take 300, 198 and 2 characters, which reaches 500 but does not pass it. The six
// characters of the next line make 506, and that call flushes.
TEST_F(LogTest, PendingTextUpTo500CharactersWaitsForTheTimer) {
    IOWriteLog(log, lineOfLength(300));
    IOWriteLog(log, lineOfLength(198));
    IOWriteLog(log, ""); // an empty line adds only its line end: 500 in all
    EXPECT_EQ(log.PendingLogText.size(), 500u);
    EXPECT_EQ(log.PendingLogText.substr(498), "\r\n");
    EXPECT_EQ(window.insertions, 0);

    IOWriteLog(log, "next");
    EXPECT_EQ(window.insertions, 1) << "everything pending goes in one insertion";
    EXPECT_EQ(window.text, lineOfLength(300) + "\r\n" + lineOfLength(198) + "\r\n\r\nnext\r\n");
    EXPECT_TRUE(log.PendingLogText.empty());
    EXPECT_FALSE(failure.ErrorFlag);
}

TEST_F(LogTest, ALongLineReachesTheWindowAtOnce) {
    IOWriteLog(log, std::string(600, 'y'));
    EXPECT_EQ(window.text, std::string(600, 'y') + "\r\n");
}

TEST_F(LogTest, ATickWithNothingPendingDoesNothing) {
    // The window is far over this limit, so a flush that trimmed before looking for pending text
    // would be noticed.
    log.LogWindowBufferSize = 1000;
    window.text = std::string(5000, 'a');
    IODumpLog(log);
    EXPECT_EQ(window.text.size(), 5000u) << "no trim without pending text";
    EXPECT_EQ(window.insertions, 0);
}

// The limit is compared with the window text as it stands before the insertion. With 1000
// characters and a limit of 1000 nothing is cut, although the window then holds 1005.
TEST_F(LogTest, AFlushTrims4000CharactersFromTheFrontOnceWhenTheWindowIsOverTheLimit) {
    struct Case {
        std::int32_t limit;
        std::size_t before;
        std::size_t after; // characters left of the old text
    };
    // From 5001 characters 4000 go and 1001 stay. From 20000 there remain 16000, still over the
    // limit, because one flush trims once.
    const Case cases[] = {
        {1000, 1000, 1000},                       // at the limit: kept
        {1000, 1001, 0},                          // over, fewer than 4000: the window empties
        {1000, 2500, 0},      {5000, 5001, 1001}, // mid-line, whatever the excess
        {5000, 20000, 16000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", window " << c.before);
        std::string old;
        // The running alphabet shows which characters were kept, where a single repeated letter
        // would show only how many.
        for (std::size_t i = 0; i < c.before; ++i)
            old += static_cast<char>('a' + i % 26);
        window.text = old;
        log.LogWindowBufferSize = c.limit;
        log.PendingLogText = "new\r\n";
        IODumpLog(log);
        EXPECT_EQ(window.text, old.substr(c.before - c.after) + "new\r\n");
    }
}

TEST_F(LogTest, EveryFlushSetsTheLogFontAndLeavesTheCaretAtTheEnd) {
    log.LogWindowFontName = "DejaVu Sans Mono";
    log.LogWindowFontSize = 12;
    log.LogWindowFontBold = false;
    log.LogWindowFontItalic = true;
    log.LogWindowFontUnderline = true;
    log.LogWindowFontStrikethru = true;
    window.text = "typed by the user";
    // Without moving the caret first, the flush would replace these five selected characters
    // instead of appending.
    window.setSelection(0, 5); // a selection is lost at the next flush

    // Six characters are too few to flush by themselves, so the tick below does it.
    IOWriteLog(log, "line");
    IODumpLog(log);

    EXPECT_EQ(window.text, "typed by the userline\r\n");
    EXPECT_EQ(window.selStart, window.text.size());
    EXPECT_EQ(window.selLength, 0u);
    EXPECT_EQ(window.fontName, "DejaVu Sans Mono");
    EXPECT_EQ(window.fontSize, 12);
    EXPECT_FALSE(window.fontBold);
    EXPECT_TRUE(window.fontItalic);
    EXPECT_TRUE(window.fontUnderline);
    EXPECT_TRUE(window.fontStrikethru);
}

TEST_F(LogTest, AFailedInsertionKeepsThePendingTextForTheNextFlush) {
    // The pointer is made busy beforehand so that its return to normal can be seen.
    ui.setBusyPointer(true);
    window.failInsertion = true;
    // With its line end this is 602 characters, so IOWriteLog flushes at once and meets the
    // failure.
    IOWriteLog(log, std::string(600, 'z'));
    EXPECT_TRUE(failure.ErrorFlag) << "IOWriteLog reports its own flush's failure";
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical, "Out of memory", "IODumpLog"}}));
    EXPECT_FALSE(ui.busy()) << "the flush's handler restores the normal pointer";
    EXPECT_EQ(log.PendingLogText, std::string(600, 'z') + "\r\n");

    window.failInsertion = false;
    IODumpLog(log);
    // A flush that succeeds clears the flag left by the one before.
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_EQ(window.text, std::string(600, 'z') + "\r\n");
    EXPECT_TRUE(log.PendingLogText.empty());
}

// The title shows that the font step reports for itself. The window stays empty, so no text is
// inserted once the font has failed, and the pending text waits for another flush.
TEST_F(LogTest, AFontFailureStopsTheFlushUnderItsOwnName) {
    window.failFont = true;
    log.PendingLogText = "a\r\n";
    IODumpLog(log);
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {MessageIcon::Critical, "Invalid property value", "IODumpLogFont"}}));
    EXPECT_EQ(log.PendingLogText, "a\r\n");
    EXPECT_TRUE(window.text.empty());
}

class DiskLogTest : public LogTest {
  protected:
    std::string diskLogPath() const { return dir.dirWithSlash() + "VARNEX.OUT"; }
    void openLog(DiskLogMode mode = DiskLogMode::Replace) { openDiskLog(log, diskLogPath(), mode); }
    // The file is read while the log is still open, so what a flush or a key writes must already
    // have reached it.
    std::string diskText() { return dir.read("VARNEX.OUT"); }

    test::TempDir dir;
};

TEST_F(DiskLogTest, TheDiskLogReceivesExactlyWhatEachFlushInserts) {
    openLog();
    EXPECT_TRUE(log.DiskLogOpen);
    EXPECT_EQ(log.DiskLogFileName, diskLogPath());
    IOWriteLog(log, "first");
    IOWriteLog(log, "");
    // Only nine characters wait here, so the flush has to be asked for. The 600-character line
    // that follows flushes by itself.
    IODumpLog(log);
    IOWriteLog(log, std::string(600, 'q'));
    window.text.insert(0, "typed"); // the user's own text is not copied by a flush
    EXPECT_EQ(diskText(), "first\r\n\r\n" + std::string(600, 'q') + "\r\n");
    EXPECT_EQ(window.text, "typedfirst\r\n\r\n" + std::string(600, 'q') + "\r\n");
}

TEST_F(DiskLogTest, TypedKeysGoToTheDiskLogAtOnce) {
    openLog();
    IOWriteLog(log, "pending");
    // Enter (13) becomes CR LF, backspace (8) is written as the single control byte, and 0xE9
    // becomes the two UTF-8 bytes C3 A9.
    for (std::int16_t key : {std::int16_t{'o'}, std::int16_t{'k'}, std::int16_t{13},
                             std::int16_t{8}, std::int16_t{0xE9}})
        IOSendLog(log, key);
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_EQ(diskText(), "ok\r\n\b\xC3\xA9") << "before the pending line, Enter as CR LF";
    IODumpLog(log);
    // The escape \xA9 ends before the p, which is no hex digit, so the literal needs no split.
    EXPECT_EQ(diskText(), "ok\r\n\b\xC3\xA9pending\r\n");
}

TEST_F(DiskLogTest, NothingIsWrittenWhileTheDiskLogIsClosed) {
    openLog();
    IOWriteLog(log, "kept");
    IODumpLog(log);
    closeDiskLog(log);
    EXPECT_FALSE(log.DiskLogOpen);
    EXPECT_EQ(log.DiskLogFileName, diskLogPath()) << "a closed log can still be viewed";
    // With the disk log closed the key is dropped, and it does not turn up in the window text
    // below either.
    IOSendLog(log, 'x');
    IOWriteLog(log, "window only");
    IODumpLog(log);
    EXPECT_EQ(diskText(), "kept\r\n");
    EXPECT_EQ(window.text, "kept\r\nwindow only\r\n");
}

TEST_F(DiskLogTest, ReplaceEmptiesAnEarlierFileAndAppendAddsToIt) {
    dir.write("varnex.out", "earlier\r\n"); // found whatever the case of its name
    openLog(DiskLogMode::Append);
    IOSendLog(log, 'a');
    EXPECT_EQ(dir.read("varnex.out"), "earlier\r\na");
    // The log is opened again without a close in between, and the earlier contents are gone, the a
    // included.
    openLog(DiskLogMode::Replace);
    IOSendLog(log, 'b');
    EXPECT_EQ(dir.read("varnex.out"), "b");
}

// Unlike a flush, opening does not report the failure itself but throws to its caller. The file
// name stays empty, so a failed opening does not pass for a log that can be viewed.
TEST_F(DiskLogTest, ADiskLogThatCannotBeOpenedStaysClosed) {
    EXPECT_THROW(openDiskLog(log, dir.dirWithSlash() + "missing/VARNEX.OUT", DiskLogMode::Replace),
                 RuntimeFailure);
    EXPECT_FALSE(log.DiskLogOpen);
    EXPECT_TRUE(log.DiskLogFileName.empty());
}

// On Linux /dev/full can be opened, but writing to it fails for lack of space. The window has its
// text by then, so the pending text must be dropped although the flush failed.
TEST_F(LogTest, AFullDiskClosesTheDiskLogWithoutShowingTheTextTwice) {
    openDiskLog(log, "/dev/full", DiskLogMode::Replace);
    IOWriteLog(log, "once");
    IODumpLog(log);
    // The assertion stops the test before messages[0] is read from an empty list.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(ui.messages[0].title, "IODumpLog");
    EXPECT_EQ(ui.messages[0].text, "No space left on device: /dev/full");
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_FALSE(log.DiskLogOpen);

    IOWriteLog(log, "twice?");
    // The disk log was closed by the failure, so this flush goes to the window alone and adds no
    // second message.
    IODumpLog(log);
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_EQ(window.text, "once\r\ntwice?\r\n");
    EXPECT_EQ(ui.messages.size(), 1u);
}

// No control is attached here. The flush must skip the window, still write the file and then clear
// the pending text.
TEST(LogWithoutWindow, AFlushStillReachesTheDiskLog) {
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    Log log{failure};
    test::TempDir dir;
    openDiskLog(log, dir.dirWithSlash() + "X.OUT", DiskLogMode::Replace);
    IOWriteLog(log, "line");
    IODumpLog(log);
    EXPECT_EQ(dir.read("X.OUT"), "line\r\n");
    EXPECT_TRUE(log.PendingLogText.empty());
}

} // namespace
} // namespace varnex
