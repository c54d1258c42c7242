#pragma once
// The disk log file behind the log window: every flush and every key typed
// into the log box is copied into it while it is open. The text is written
// byte for byte (UTF-8), line ends as the log holds them (CR LF).

#include <string>
#include <string_view>

namespace varnex {

struct Log;

enum class DiskLogMode { Replace, Append };

// Closes any open disk log, then opens path (case-insensitively resolved):
// Replace makes a new, empty file; Append adds to an existing one or creates
// it. On success DiskLogFileName is the file's path and DiskLogOpen is set; a file
// that cannot be opened throws RuntimeFailure and leaves the log closed.
void openDiskLog(Log& log, const std::string& path, DiskLogMode mode);

// Closes the file and clears DiskLogOpen; DiskLogFileName keeps the path so
// the closed log can still be viewed. Harmless when nothing is open.
void closeDiskLog(Log& log);

// Writes text unchanged and pushes it to the file at once. A write the file
// does not take throws RuntimeFailure.
void writeDiskLog(Log& log, std::string_view text);

} // namespace varnex
