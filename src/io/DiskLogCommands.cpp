/*
 * Runs the three disk log commands, each inside runRoutine with the FailureReporter that the Log
 * holds. Opening goes from the file dialog through an optional overwrite question to openDiskLog.
 * Viewing closes the log, copies it, opens it again if it was open, and only then starts a program
 * on the copy. The commands share DiskLogOpen and DiskLogFileName in Log, and ErrorFlag tells the
 * caller that a command did not finish.
 */
#include "io/DiskLogCommands.h"

#include "failure/FailureReporter.h"
#include "io/DiskLog.h"
#include "io/FileDialog.h"
#include "io/Log.h"
#include "platform/DetachedProcess.h"
#include "platform/Files.h"

#include <exception>
#include <filesystem>

namespace varnex {

namespace {

constexpr std::string_view kWindowsViewer = "NOTEPAD.EXE";

// Uses the error-code form of copy_file, so a failed copy becomes a RuntimeFailure that names the
// source path. An earlier copy at the destination is overwritten.
void copyForViewer(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::copy_file(resolveCaseInsensitive(from), to,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        throw RuntimeFailure(error.message() + ": " + from);
}

// The viewer on the copy: the setting's own program, or the desktop's opener
// for the suite's Windows default on a system without it.
void startViewer(UserInterface& ui, const std::string& fileViewer, const std::string& copy) {
    std::vector<std::string> words = splitCommandLine(fileViewer);
    // The order matters: openDocument is tried only for the bare default name and only when no
    // such program exists. If it returns false, control falls through and the configured name is
    // started after all. A setting with arguments has more than one word and skips this branch.
    if (words.size() == 1 && equalsCaseInsensitive(words.front(), kWindowsViewer) &&
        !programExists(words.front()) && ui.openDocument(copy))
        return;
    const std::string program = words.front();
    // What remains after the program is taken off is its argument list: "view -r" becomes program
    // "view" with arguments "-r" and the copy's path.
    words.erase(words.begin());
    words.push_back(copy);
    ui.startProgram(program, words);
}

} // namespace

void IOOpenOUTFile(Log& log, const std::string& userDataDirectory) {
    FailureReporter& failure = log.failure;
    runRoutine(failure, "IOOpenOUTFile", [&] {
        std::string path;
        IOGetFileName(failure, userDataDirectory, FileDialogMode::Save, "OUT", path);
        // A cancelled or rejected choice comes back as a flag, not an exception, so it has to be
        // tested before path is used.
        if (failure.ErrorFlag)
            return;
        DiskLogMode mode = DiskLogMode::Append; // append creates a missing file
        if (fileExists(path)) {
            const Answer answer = failure.ui.ask(
                MessageIcon::Question,
                "Output File: \r\n" + path +
                    "\r\n already exists, are you sure you want to overwrite it (click No to "
                    "append)?",
                "IOOpenOUTFile", QuestionButtons::YesNoCancel, Answer::No);
            if (answer == Answer::Cancel) {
                failure.ErrorFlag = true;
                return;
            }
            // Closing waits until Cancel is ruled out, so a cancelled question leaves the current
            // disk log running.
            closeDiskLog(log);
            if (answer == Answer::Yes)
                mode = DiskLogMode::Replace;
        }
        openDiskLog(log, path, mode);
    });
}

void IOCloseOUTFile(Log& log) {
    runRoutine(log.failure, "IOCloseOUTFile", [&] { closeDiskLog(log); });
}

void IOViewLog(Log& log, const FileViewerSetup& viewer) {
    FailureReporter& failure = log.failure;
    runRoutine(failure, "IOViewLog", [&] {
        if (log.DiskLogFileName.empty()) {
            warnAndFail(failure, "There is no current disk log file", "IOViewLog");
            return;
        }
        try {
            const bool wasOpen = log.DiskLogOpen;
            closeDiskLog(log);
            const std::string copy = viewer.UserDataDirectory + "/temp.out";
            // A copy failure is held back here so that the log is opened again before the error is
            // reported. If opening fails too, that exception is the one shown.
            std::exception_ptr copyFailure;
            try {
                copyForViewer(log.DiskLogFileName, copy);
            } catch (const std::exception&) {
                copyFailure = std::current_exception();
            }
            if (wasOpen)
                openDiskLog(log, log.DiskLogFileName, DiskLogMode::Append); // failing: stays closed
            if (copyFailure)
                std::rethrow_exception(copyFailure);
            startViewer(failure.ui, viewer.FileViewer, copy);
        } catch (const ProgramEnded&) {
            // Passed on unchanged, so the handler below cannot turn the program's end into a
            // message about the viewer.
            throw;
        } catch (const std::exception& caught) {
            failure.ui.showMessage(MessageIcon::Critical,
                                   std::string(caught.what()) +
                                       "\r\nMake sure that the file viewer executable " +
                                       viewer.FileViewer + ", is correctly specified.",
                                   "IOViewLog");
            failure.ErrorFlag = true;
        }
    });
}

} // namespace varnex
