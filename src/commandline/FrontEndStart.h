#pragma once
// What both front ends do with their command line before the start-up
// sequence: parse it, answer --help and --version, check the directories it
// names, pick the program directory and build the start-up request. Nothing
// here needs a display, so that --help and --version work without one.

#include "commandline/CliOptions.h"
#include "commandline/ExitStatus.h"
#include "config/Startup.h"

#include <iosfwd>
#include <string>

namespace varnex::cli {

struct FrontEndStart {
    enum class Stop {
        None,               // go on: start up with the request
        Answered,           // --help or --version was written to standard output
        UsageError,         // written to standard error: usageError
        NoProgramDirectory, // the program directory holds no KESTRUM.INI; the front end tells it
    };
    Stop stop = Stop::None;
    int exitStatus = kExitOk; // when stopped
    std::string programName;  // the executable's file name, as messages name the program
    CliOptions options;
    StartupRequest request; // the executable and the program directory
    std::string usageError; // as written, for a front end that shows it again
};

// argv as main() has it. Writes --help and --version to out (a failed write
// is told on err, with kExitOutputFailed) and a usage error to err
// (kExitUsage); a program directory without the suite's main INI file ends
// with kExitStartupEnded, before start-up would create anything there. The
// options a front end does not take are named on err, and the start goes on.
FrontEndStart startFrontEnd(FrontEnd frontEnd, int argc, char** argv, std::ostream& out,
                            std::ostream& err);

} // namespace varnex::cli
