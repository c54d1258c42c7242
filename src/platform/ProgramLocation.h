#pragma once
// Where the suite lives: the executable's directory unless the environment
// variable VARNEX_PROGRAM_DIRECTORY names another.

#include <string>

namespace varnex {

// The running executable's full path, from /proc/self/exe.
std::string executablePath();

// The running executable named as it was invoked (argv[0]), so that a copy
// or a link under another name is known by that name.
std::string invokedExecutablePath(const char* argv0);

// The directory the suite's files are read from, without a trailing '/':
// VARNEX_PROGRAM_DIRECTORY when set and not empty, else the executable's directory.
std::string defaultProgramDirectory();

} // namespace varnex
