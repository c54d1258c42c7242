#pragma once
// The command-line front end: runs the start-up sequence (and the search)
// headless. Message boxes go to standard error, log lines to standard output.

#include <iosfwd>

namespace varnex::cli {

enum ExitStatus { kExitOk = 0, kExitSearchFailed = 1, kExitUsage = 2, kExitStartupEnded = 3 };

int run(int argc, char** argv);
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace varnex::cli
