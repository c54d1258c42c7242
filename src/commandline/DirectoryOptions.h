#pragma once
// The directories of the command line, checked before start-up so that a
// mistyped path is told at once and nothing is created in a directory that
// is not a program directory of the suite.

#include <string>

namespace varnex::cli {

struct CliOptions;

// The usage error of --program-dir (not a directory, or no KESTRUM.INI in it)
// or --dir (not a directory), or empty.
std::string checkDirectoryOptions(const CliOptions& options);

// Whether dir holds the suite's main INI file (its name in any case).
bool isProgramDirectory(const std::string& dir);

} // namespace varnex::cli
