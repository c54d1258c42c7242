#pragma once
// Runs the command-line front end in this process and keeps what it printed.

#include <string>
#include <vector>

namespace varnex::test {

struct CliOutcome {
    int status;
    std::string out;
    std::string err;
};

// varnex::cli::run with argv[0] "varnex-cli" followed by args.
CliOutcome runCliInProcess(std::vector<std::string> args);

} // namespace varnex::test
