#include "CliApplication.h"

#include "commandline/CliOptions.h"
#include "CliSearch.h"
#include "StreamLogControl.h"
#include "io/DiskLog.h"
#include "platform/ConsoleUserInterface.h"
#include "platform/ProgramLocation.h"
#include "startup/ProgramState.h"

#include <filesystem>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

namespace varnex::cli {

namespace {

// The running executable, named as it was invoked (argv[0]) so that a copy
// or a link under another name is known by that name.
std::string invokedExecutable(const char* argv0) {
    const fs::path running(executablePath());
    if (!argv0 || !*argv0)
        return running.string();
    return (running.parent_path() / fs::path(argv0).filename()).string();
}

// The start-up sequence and the search; ProgramEnded is the caller's.
int startAndSearch(ProgramState& program, const CliOptions& options, std::ostream& out,
                   std::ostream& err) {
    const bool completed = program.startup.activate();
    // What the window's timer does next: a failed search-control load leaves
    // the program running, so its log is shown too.
    IODumpLog(program.log);
    if (!completed)
        return kExitStartupEnded;
    if (options.startupOnly)
        return kExitOk;
    try {
        const int status = runSearch(program, options, out, err);
        IODumpLog(program.log);
        return status;
    } catch (const ProgramEnded&) {
        return kExitSearchFailed;
    }
}

} // namespace

int run(int argc, char** argv) {
    return run(argc, argv, std::cout, std::cerr);
}

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::string executable = invokedExecutable(argc > 0 ? argv[0] : nullptr);
    const std::string name = fs::path(executable).filename().string();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CliParse parse = parseCliOptions(args);
    if (parse.options.help) {
        out << cliHelpText(name);
        return kExitOk;
    }
    if (!parse.error.empty()) {
        printUsageError(err, name, parse.error);
        return kExitUsage;
    }

    ConsoleUserInterface ui(err);
    StartupRequest request;
    request.ExecutablePath = executable;
    request.RequestedProgramDirectory = parse.options.programDirectory.empty()
                                            ? defaultProgramDirectory()
                                            : parse.options.programDirectory;
    ProgramState program(ui, std::move(request));
    // A csv or json document owns standard output; the log goes to standard error then.
    StreamLogControl window(parse.options.format == OutputFormat::Report ? out : err);
    program.log.control = &window;
    int status = kExitStartupEnded;
    try {
        status = startAndSearch(program, parse.options, out, err);
    } catch (const ProgramEnded&) {
        status = kExitStartupEnded; // text still pending is dropped, as the window's would be
    }
    closeDiskLog(program.log);
    return status;
}

} // namespace varnex::cli
