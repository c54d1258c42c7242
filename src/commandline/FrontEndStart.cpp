/*
 * Turns a raw command line into a FrontEndStart that either carries a start-up request or says why
 * the program ends and with what status. The steps run in a fixed order: help or version text,
 * usage errors, then the program directory, and each of these can end the start. Options that were
 * passed over are only named on err.
 */
#include "commandline/FrontEndStart.h"

#include "commandline/DirectoryOptions.h"
#include "commandline/OutputCheck.h"
#include "platform/ProgramLocation.h"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

namespace varnex::cli {

namespace {

FrontEndStart stopped(FrontEndStart start, FrontEndStart::Stop stop, int exitStatus) {
    start.stop = stop;
    start.exitStatus = exitStatus;
    return start;
}

// "--plot", "--summary and --plot", "--sort, --summary and --plot".
std::string optionList(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

FrontEndStart startFrontEnd(FrontEnd frontEnd, int argc, char** argv, std::ostream& out,
                            std::ostream& err) {
    using Stop = FrontEndStart::Stop;
    FrontEndStart start;
    start.request.ExecutablePath = invokedExecutablePath(argc > 0 ? argv[0] : nullptr);
    start.programName = std::filesystem::path(start.request.ExecutablePath).filename().string();
    // An argc of 0 leaves both ends of the range at argv, so args is empty instead of running from
    // argv + 1 back to argv.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CliParse parse = parseCliOptions(args, frontEnd);
    start.options = std::move(parse.options);
    const CliOptions& options = start.options;

    // Tested before parse.error, so when either flag is set a usage error on the same line goes
    // unreported; with both set, the help text wins.
    if (options.help || options.version) {
        out << (options.help ? cliHelpText(start.programName, frontEnd)
                             : cliVersionText(start.programName));
        OutputCheck check(out);
        const bool failed = check.toldFailure(err, start.programName);
        return stopped(std::move(start), Stop::Answered, failed ? kExitOutputFailed : kExitOk);
    }
    if (!parse.ignored.empty())
        err << start.programName << ": ignoring " << optionList(parse.ignored)
            << (parse.ignored.size() == 1 ? ": only varnex-cli takes it\n"
                                          : ": only varnex-cli takes them\n");
    const std::string problem = parse.error.empty() ? checkDirectoryOptions(options) : parse.error;
    if (!problem.empty()) {
        std::ostringstream text;
        printUsageError(text, start.programName, problem);
        start.usageError = text.str();
        err << start.usageError;
        return stopped(std::move(start), Stop::UsageError, kExitUsage);
    }
    start.request.RequestedProgramDirectory =
        options.programDirectory.empty() ? defaultProgramDirectory() : options.programDirectory;
    // A directory from --program-dir has already passed this test in checkDirectoryOptions, so
    // this stop mainly concerns the default one.
    if (!isProgramDirectory(start.request.RequestedProgramDirectory))
        return stopped(std::move(start), Stop::NoProgramDirectory, kExitStartupEnded);
    return start;
}

} // namespace varnex::cli
