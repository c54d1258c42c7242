#pragma once
// Opening and examining paths of any length: a path longer than the kernel
// takes in one piece (PATH_MAX) is followed one directory at a time with
// openat, so that a database deep below an archive's tree can still be read.

#include <string>

#include <dirent.h>
#include <sys/stat.h>

namespace varnex {

// open(2) of path with flags (O_CLOEXEC is added); -1 with errno on failure.
int openAnyLength(const std::string& path, int flags);

// stat(2) of path (symbolic links followed); -1 with errno on failure.
int statAnyLength(const std::string& path, struct stat& status);

// A stream over the entries of the open directory dirFd, from the first.
// It reads a duplicate, so dirFd stays the caller's; nullptr when it cannot
// be opened. Close it with closedir().
DIR* openDirectoryStream(int dirFd);

} // namespace varnex
