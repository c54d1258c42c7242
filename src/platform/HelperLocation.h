#pragma once
// Where the suite's helper files (the reader program, the plot module) are
// found: beside the running executable, else in ../libexec/varnex/ from it
// (as installed), else in the build tree's program directory for programs
// run from the build tree (the tests).

#include <string>

namespace varnex {

// The first of those places where name can be reached with accessMode (as
// access(2) takes it); when none, the installed place, for the message that
// says what is missing. Without "..": the path is shown to the user.
std::string helperFilePath(const std::string& name, int accessMode);

} // namespace varnex
