#pragma once
// Where the suite's helper files (the reader program, the plot module) are
// found: beside the running executable (the build tree keeps every program in
// one directory), else in their installed directory as reached from the
// programs' (../libexec/varnex/ by default).

#include <string>

namespace varnex {

// The first of those places where name can be reached with accessMode (as
// access(2) takes it); when none, the first where it is at all (so that
// using it says why it cannot be used), else the installed place, for the
// message that says what is missing. Without "..": the path is shown to the user.
std::string helperFilePath(const std::string& name, int accessMode);

} // namespace varnex
