#include "cli/CliApplication.h"

#include "cli/CliSearch.h"
#include "cli/CliSurvey.h"
#include "cli/IndexInfo.h"
#include "cli/StreamLogControl.h"
#include "commandline/CliOptions.h"
#include "commandline/FrontEndStart.h"
#include "commandline/InstallationChoices.h"
#include "commandline/OutputCheck.h"
#include "commandline/SearchOptions.h"
#include "io/DiskLog.h"
#include "platform/ConsoleUserInterface.h"
#include "platform/EscapedText.h"
#include "startup/ProgramState.h"

#include <cstdlib>
#include <iostream>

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
        const int status = options.survey ? runSurveyCommand(program, options, out, err)
                                          : runSearch(program, options, out, err);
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
    const FrontEndStart start = startFrontEnd(FrontEnd::CommandLine, argc, argv, out, err);
    const CliOptions& options = start.options;
    // The index needs no installation.
    if (options.indexInfo && (start.stop == FrontEndStart::Stop::None ||
                              start.stop == FrontEndStart::Stop::NoProgramDirectory))
        return printIndexInfo(indexChoice(options), out, err, start.programName);
    if (start.stop == FrontEndStart::Stop::NoProgramDirectory)
        err << start.programName << ": no KESTRUM.INI in "
            << escapedName(start.request.RequestedProgramDirectory) << " ("
            << programDirectoryOrigin() << "): not a program directory of the suite; name one "
            << "with --program-dir\n";
    if (start.stop != FrontEndStart::Stop::None)
        return start.exitStatus;

    CliUserInterface ui(err, options.quiet);
    ProgramState program(ui, start.request);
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
