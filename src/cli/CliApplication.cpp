#include "cli/CliApplication.h"

#include "cli/CliSearch.h"
#include "cli/OutputCheck.h"
#include "cli/StreamLogControl.h"
#include "commandline/CliOptions.h"
#include "commandline/DirectoryOptions.h"
#include "commandline/InstallationChoices.h"
#include "io/DiskLog.h"
#include "platform/ConsoleUserInterface.h"
#include "platform/EscapedText.h"
#include "platform/ProgramLocation.h"
#include "startup/ProgramState.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;

namespace varnex::cli {

namespace {

// Message boxes on standard error; --quiet leaves out those that only inform.
class CliUserInterface : public ConsoleUserInterface {
  public:
    CliUserInterface(std::ostream& err, bool quiet) : ConsoleUserInterface(err), quiet_(quiet) {}
    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override {
        if (!(quiet_ && icon == MessageIcon::Information))
            ConsoleUserInterface::showMessage(icon, text, title);
    }

  private:
    bool quiet_;
};

int writtenStatus(std::ostream& out, std::ostream& err, const std::string& programName) {
    OutputCheck check(out);
    return check.toldFailure(err, programName) ? kExitOutputFailed : kExitOk;
}

// Where the program directory came from when no option named it.
std::string programDirectoryOrigin() {
    const char* variable = std::getenv("VARNEX_PROGRAM_DIRECTORY");
    return variable && *variable ? "$VARNEX_PROGRAM_DIRECTORY" : "this executable's directory";
}

// The start-up sequence, then what the options ask for; ProgramEnded is the caller's.
int startAndRun(ProgramState& program, StreamLogControl& window, const CliOptions& options,
                std::ostream& out, std::ostream& err) {
    const bool completed = program.startup.activate();
    // What the window's timer does next: a failed search-control load leaves
    // the program running, so its log is shown too.
    IODumpLog(program.log);
    if (!completed)
        return kExitStartupEnded;
    // The search's log holds the report, which the search's output gives.
    window.redirect(nullptr);
    if (options.startupOnly)
        return kExitOk;
    if (options.list) {
        out << installationListText(program.config);
        return writtenStatus(out, err, program.config.files.ExecutableName);
    }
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
    const std::string executable = invokedExecutablePath(argc > 0 ? argv[0] : nullptr);
    const std::string name = fs::path(executable).filename().string();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CliParse parse = parseCliOptions(args);
    const CliOptions& options = parse.options;
    if (options.help || options.version) {
        out << (options.help ? cliHelpText(name) : cliVersionText(name));
        return writtenStatus(out, err, name);
    }
    std::string problem = parse.error.empty() ? checkDirectoryOptions(options) : parse.error;
    if (!problem.empty()) {
        printUsageError(err, name, problem);
        return kExitUsage;
    }
    const std::string programDirectory =
        options.programDirectory.empty() ? defaultProgramDirectory() : options.programDirectory;
    if (!isProgramDirectory(programDirectory)) {
        // Start-up would make UserData/ there before it found KESTRUM.INI missing.
        err << name << ": no KESTRUM.INI in " << escapedName(programDirectory) << " ("
            << programDirectoryOrigin() << "): not a program directory of the suite; name one "
            << "with --program-dir\n";
        return kExitStartupEnded;
    }

    CliUserInterface ui(err, options.quiet);
    StartupRequest request;
    request.ExecutablePath = executable;
    request.RequestedProgramDirectory = programDirectory;
    ProgramState program(ui, std::move(request));
    // The start-up log goes with the messages; a document owns its own output.
    const bool showStartupLog = options.format == OutputFormat::Report && !options.quiet;
    StreamLogControl window(showStartupLog ? &err : nullptr);
    program.log.control = &window;
    int status = kExitStartupEnded;
    try {
        status = startAndRun(program, window, options, out, err);
    } catch (const ProgramEnded&) {
        status = kExitStartupEnded; // text still pending is dropped, as the window's would be
    }
    closeDiskLog(program.log);
    return status;
}

} // namespace varnex::cli
