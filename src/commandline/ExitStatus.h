#pragma once
// The exit statuses of both front ends.

namespace varnex::cli {

enum ExitStatus {
    kExitOk = 0,
    kExitSearchFailed = 1, // refused, stopped by a failure, or a directory could not be read
    kExitUsage = 2,
    kExitStartupEnded = 3,
    kExitOutputFailed = 4, // standard output could not be written
    kExitInterrupted = 130 // Ctrl-C, as the shell reports a command it interrupted
};

} // namespace varnex::cli
