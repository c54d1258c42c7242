#include "support/CliRunner.h"

#include "CliApplication.h"

#include <sstream>

namespace varnex::test {

CliOutcome runCliInProcess(std::vector<std::string> args) {
    args.insert(args.begin(), "varnex-cli");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const int status = cli::run(static_cast<int>(args.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

} // namespace varnex::test
