#pragma once
// The Output menu's disk log commands: open a disk log chosen in the file
// dialog, close it, and show it in the file viewer.

#include <string>

namespace varnex {

struct Log;

// Where the viewer and its copy of the disk log live.
struct FileViewerSetup {
    std::string FileViewer;        // the command, as the main INI file gives it
    std::string UserDataDirectory; // the viewer's copy "temp.out" is written here
};

// Asks for an ".OUT" file; an existing one is replaced (Yes), appended to
// (No) or left alone (Cancel, ErrorFlag). ErrorFlag when nothing was opened.
void IOOpenOUTFile(Log& log, const std::string& userDataDirectory);

// Closes the disk log; its name is kept so the closed log can still be viewed.
void IOCloseOUTFile(Log& log);

// Copies the disk log (closed for the copy, then opened again for append)
// to "temp.out" in the user data directory and starts the viewer on the
// copy without a shell: the FileViewer setting is split into a program and
// its arguments, and the copy's path is passed as one more argument. The
// default "NOTEPAD.EXE", where no such program exists, gives way to the
// desktop's own opener. A disk log that cannot be opened again is left
// closed. ErrorFlag when nothing was shown.
void IOViewLog(Log& log, const FileViewerSetup& viewer);

} // namespace varnex
