#pragma once
// The command-line front end: runs the start-up sequence and the search
// headless. Standard output holds the search's output alone; message boxes,
// the start-up log (report format), progress and the closing line go to
// standard error.

#include <iosfwd>

namespace varnex::cli {

enum ExitStatus {
    kExitOk = 0,
    kExitSearchFailed = 1, // refused, or stopped by a failure
    kExitUsage = 2,
    kExitStartupEnded = 3,
    kExitOutputFailed = 4, // standard output could not be written
    kExitInterrupted = 130 // Ctrl-C, as the shell reports a command it interrupted (128 + SIGINT)
};

int run(int argc, char** argv);
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace varnex::cli
