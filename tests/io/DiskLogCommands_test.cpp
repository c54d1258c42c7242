/*
 * Runs the disk log's commands against a temporary directory and a user interface that records
 * what it is asked. A test queues the dialog's file and the question's answer, runs the command,
 * then compares the recorded dialogs, messages and started programs with the flags and the files
 * on disk. Opening comes first, since writing, closing and viewing all work on the file it chose.
 * Queues and records last for a whole test, so a loop clears those it counts.
 */
#include "failure/FailureReporter.h"
#include "io/DiskLogCommands.h"
#include "io/FileDialog.h"
#include "io/Log.h"
#include "support/RecordingUserInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnex {
namespace {

using test::RecordedMessage;

class DiskLogCommandsTest : public ::testing::Test {
  protected:
    std::string userData() const { return dir.path().string(); }
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }
    // Sets the pending text directly, replacing what was there, and dumps it at once, so a test
    // sees on disk exactly the text it passed.
    void write(const std::string& text) {
        log.PendingLogText = text;
        IODumpLog(log);
    }

    // Declaration order matters: failure is built from ui and log from failure, so each must come
    // after what it is built from.
    test::TempDir dir;
    test::RecordingUserInterface ui;
    FailureReporter failure{ui};
    Log log{failure};
};

// No file is queued, which the recording interface treats as a cancelled dialog; the request is
// recorded all the same and can be checked field by field.
TEST_F(DiskLogCommandsTest, TheSaveDialogAsksForAnOutputFileInTheUserDataDirectory) {
    IOOpenOUTFile(log, userData());
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogRequest& request = ui.fileDialogs.front();
    EXPECT_TRUE(request.save);
    // The dialog must not ask about overwriting, because the command puts its own question, which
    // also offers to append. Both together would ask the user twice.
    EXPECT_FALSE(request.confirmOverwrite);
    EXPECT_EQ(request.title, "Open File To Output Kestrum Data To");
    EXPECT_EQ(request.fileName, "untitled.out");
    EXPECT_EQ(request.initialDirectory, userData());
    EXPECT_EQ(request.defaultExtension, "OUT");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].first, "Kestrum Output Files (*.OUT)");
    EXPECT_EQ(request.filters[1].second, "*.*");
    // The dialog was cancelled: nothing opened, nothing said.
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_FALSE(log.DiskLogOpen);
    EXPECT_TRUE(ui.messages.empty());
}

// Each round starts from a file holding "old". Yes empties it before the new text, No puts the new
// text after the old, and Cancel opens nothing and raises the error flag.
TEST_F(DiskLogCommandsTest, AnExistingFileIsReplacedAppendedToOrLeftAlone) {
    struct Case {
        Answer answer;
        bool opened;
        std::string content;
    };
    for (const Case& c :
         {Case{Answer::Yes, true, "new\r\n"}, Case{Answer::No, true, "old\r\nnew\r\n"},
          Case{Answer::Cancel, false, "old\r\n"}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        dir.write("run.out", "old\r\n");
        ui.scriptedFiles.push_back(file("run.out"));
        ui.scriptedAnswers.push_back(c.answer);
        // Questions pile up over the rounds; without this the count of one below would fail in the
        // second round.
        ui.questions.clear();
        IOOpenOUTFile(log, userData());
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0],
                  (RecordedMessage{MessageIcon::Question,
                                   "Output File: \r\n" + file("run.out") +
                                       "\r\n already exists, are you sure you want to overwrite "
                                       "it (click No to append)?",
                                   "IOOpenOUTFile"}));
        EXPECT_EQ(log.DiskLogOpen, c.opened);
        EXPECT_EQ(failure.ErrorFlag, !c.opened);
        // Written in the Cancel round too, where no log is open: the text must then not reach the
        // file the user declined.
        write("new\r\n");
        IOCloseOUTFile(log);
        EXPECT_EQ(dir.read("run.out"), c.content);
    }
}

TEST_F(DiskLogCommandsTest, ANewFileIsCreatedWithoutAQuestion) {
    // The extension is in capitals here and in small letters in run.out elsewhere; both are
    // accepted, so its case does not matter.
    ui.scriptedFiles.push_back(file("fresh.OUT"));
    IOOpenOUTFile(log, userData());
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(log.DiskLogOpen);
    EXPECT_EQ(log.DiskLogFileName, file("fresh.OUT"));
}

TEST_F(DiskLogCommandsTest, AWrongExtensionOrAReservedNameIsRefused) {
    struct Case {
        std::string name;
        RecordedMessage message;
    };
    // A wrong extension and a missing one give the same warning; none is added for the user.
    for (const Case& c :
         {Case{"run.txt",
               {MessageIcon::Warning, "Missing or wrong .OUT extension in data file name",
                "IOGetFileName"}},
          Case{"run",
               {MessageIcon::Warning, "Missing or wrong .OUT extension in data file name",
                "IOGetFileName"}}}) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        ui.scriptedFiles.push_back(file(c.name));
        IOOpenOUTFile(log, userData());
        EXPECT_TRUE(failure.ErrorFlag);
        EXPECT_FALSE(log.DiskLogOpen);
        EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{c.message});
    }
    ui.messages.clear();
    // This name ends in the right extension and is refused all the same. Only the icon is checked,
    // not the wording.
    ui.scriptedFiles.push_back(file("STANDARD.MDB.OUT"));
    IOOpenOUTFile(log, userData());
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_FALSE(log.DiskLogOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
}

// In the replace mode the call itself deletes the chosen file, so the caller finds the path free.
// The error flag stays down, as replacing is not a failure.
TEST_F(DiskLogCommandsTest, SaveAndReplaceDeletesTheChosenFileAndOpenTakesNoDefaultForSavingOnly) {
    dir.write("old.dat", "x");
    ui.scriptedFiles.push_back(file("old.dat"));
    std::string name;
    IOGetFileName(failure, userData(), FileDialogMode::SaveAndReplace, "dat", name);
    EXPECT_FALSE(failure.ErrorFlag);
    // Unlike the output file's dialog, this one has to confirm, since the old file is gone by the
    // time the call returns.
    EXPECT_TRUE(ui.fileDialogs.back().confirmOverwrite);
    EXPECT_FALSE(std::filesystem::exists(file("old.dat")));

    // The same string goes into both calls; emptied, it cannot bring the first file's name into
    // the suggestion checked below.
    name.clear();
    IOGetFileName(failure, userData(), FileDialogMode::Open, "GRD", name);
    EXPECT_EQ(ui.fileDialogs.back().fileName, "") << "the grid default is for saving only";
    EXPECT_EQ(ui.fileDialogs.back().title, "Open File To Input Grid Data From");
    EXPECT_TRUE(ui.fileDialogs.back().fileMustExist);
}

// Adds the viewer's side: a command line and the directory that receives the copy. The viewer is
// given temp.out there, not the log itself.
class ViewLogTest : public DiskLogCommandsTest {
  protected:
    FileViewerSetup viewer(const std::string& command) const { return {command, userData()}; }
    std::string copy() const { return file("temp.out"); }
};

TEST_F(ViewLogTest, WithoutADiskLogThereIsNothingToView) {
    IOViewLog(log, viewer("less"));
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_EQ(ui.messages, test::oneWarning("There is no current disk log file", "IOViewLog"));
    EXPECT_TRUE(ui.startedPrograms.empty());
}

TEST_F(ViewLogTest, TheViewerGetsACopyAsOneArgumentAndTheLogStaysOpenForAppend) {
    // Spaces, both kinds of quote and a command substitution in the name must be taken as plain
    // characters of a file name.
    ui.scriptedFiles.push_back(file("a $(touch x) 'b\" c.out"));
    IOOpenOUTFile(log, userData());
    write("first\r\n");
    // The command is split at spaces except inside quotes, and the quotes are dropped: the
    // program, then --read-only, then two words as one argument. The copy's path is added last.
    IOViewLog(log, viewer("my-viewer --read-only \"two words\""));
    EXPECT_FALSE(failure.ErrorFlag);
    ASSERT_EQ(ui.startedPrograms.size(), 1u);
    EXPECT_EQ(ui.startedPrograms[0].program, "my-viewer");
    EXPECT_EQ(ui.startedPrograms[0].args,
              (std::vector<std::string>{"--read-only", "two words", copy()}));
    EXPECT_EQ(dir.read("temp.out"), "first\r\n");
    EXPECT_TRUE(log.DiskLogOpen);
    // Shows how the log was reopened: had viewing truncated it, the file would now hold only
    // "second".
    write("second\r\n");
    EXPECT_EQ(dir.read("a $(touch x) 'b\" c.out"), "first\r\nsecond\r\n");
    EXPECT_FALSE(std::filesystem::exists(file("x")));
}

// The log has to remember its file after closing, and viewing restores the state it found: an open
// log is opened again, a closed one is not.
TEST_F(ViewLogTest, AClosedLogCanStillBeViewedAndStaysClosed) {
    ui.scriptedFiles.push_back(file("run.out"));
    IOOpenOUTFile(log, userData());
    IOCloseOUTFile(log);
    IOViewLog(log, viewer("viewer"));
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_EQ(ui.startedPrograms.size(), 1u);
    EXPECT_FALSE(log.DiskLogOpen);
}

// With a document opener at hand, NOTEPAD.EXE is not started as a program; the copy goes to the
// opener instead.
TEST_F(ViewLogTest, TheWindowsDefaultViewerGivesWayToTheDesktopOpener) {
    ui.hasDocumentOpener = true;
    ui.scriptedFiles.push_back(file("run.out"));
    IOOpenOUTFile(log, userData());
    IOViewLog(log, viewer("NOTEPAD.EXE"));
    EXPECT_FALSE(failure.ErrorFlag);
    EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{copy()});
    EXPECT_TRUE(ui.startedPrograms.empty());
}

// The message joins the system's reason, the program's name and the hint. A failed start must not
// cost the user the log, which still takes text.
TEST_F(ViewLogTest, AViewerThatCannotStartIsToldWithTheHint) {
    ui.startFailure = "No such file or directory";
    ui.scriptedFiles.push_back(file("run.out"));
    IOOpenOUTFile(log, userData());
    IOViewLog(log, viewer("nothing-here"));
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_TRUE(log.DiskLogOpen) << "reopened before the viewer was started";
    EXPECT_EQ(ui.messages, (std::vector<RecordedMessage>{
                               {MessageIcon::Critical,
                                "No such file or directory: nothing-here\r\nMake sure that the "
                                "file viewer executable nothing-here, is correctly specified.",
                                "IOViewLog"}}));
}

TEST_F(ViewLogTest, ACopyThatCannotBeWrittenLeavesTheLogOpenAgainNotHalfOpen) {
    ui.scriptedFiles.push_back(file("run.out"));
    IOOpenOUTFile(log, userData());
    // The copy's directory does not exist, so the copy fails before a viewer is started.
    IOViewLog(log, {"viewer", file("missing-directory")});
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_TRUE(log.DiskLogOpen);
    // The flag and the stream are checked as a pair, since they must agree whether reopening works
    // or not.
    EXPECT_TRUE(log.diskLog.is_open());
    EXPECT_TRUE(ui.startedPrograms.empty());

    // The log's file gone: it cannot be opened again and is left closed.
    std::filesystem::remove(file("run.out"));
    // Removing the file is not enough, as opening for append could create it anew. A directory of
    // the same name makes the opening fail.
    std::filesystem::create_directory(file("run.out"));
    IOViewLog(log, viewer("viewer"));
    EXPECT_TRUE(failure.ErrorFlag);
    EXPECT_FALSE(log.DiskLogOpen);
    EXPECT_FALSE(log.diskLog.is_open());
}

} // namespace
} // namespace varnex
