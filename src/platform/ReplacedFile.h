#pragma once
// Output files written whole or not at all. The contents go to a temporary
// file beside the target (".<name>.XXXXXX"), are synced to the disk and only
// then renamed over the target: a failure (a full disk, a quota, a missing
// directory) leaves the old file as it was and no temporary file behind.
//
// The path is bytes, as the command line and the system give them (no text
// encoding is assumed). A symbolic link is followed and the file it names is
// replaced, the link kept. A target that exists and is no regular file (a
// terminal, /dev/stdout on a pipe, /dev/null, a FIFO) is a stream: it is
// written straight into, never replaced.
//
// A new file gets the permissions any new file gets (0666 less the umask);
// a replaced one keeps those it had.

#include <string>
#include <string_view>

namespace varnex {

// Empty when written, else why not in the system's words ("No space left on device").
std::string replaceFile(const std::string& path, std::string_view contents);

// Why replaceFile could plainly not write path, found before there is
// anything to write: a directory missing or refusing new files, a directory
// of that name, a stream that refuses writing. Empty when nothing plainly
// stands in the way (a full disk shows only when writing).
std::string replaceProblem(const std::string& path);

// How the programs tell that an output could not be written:
// "cannot write <path, escaped>: <reason>".
std::string cannotWrite(std::string_view path, std::string_view reason);

} // namespace varnex
