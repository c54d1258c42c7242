#include "cli/CliSearch.h"

#include "cli/CliApplication.h"
#include "cli/CliSearchObserver.h"
#include "cli/CliSearchProgress.h"
#include "cli/ClosingLine.h"
#include "cli/CsvOutput.h"
#include "cli/DriftCollector.h"
#include "cli/DriftSummaryTable.h"
#include "cli/JsonOutput.h"
#include "cli/OutputCheck.h"
#include "cli/PlotModuleLoader.h"
#include "cli/ReportOutput.h"
#include "cli/TimeOrderedOutput.h"
#include "commandline/SearchOptions.h"
#include "io/Log.h"
#include "platform/EscapedText.h"
#include "search/SearchReport.h"
#include "search/StatusWindow.h"
#include "search/VarnexSearch.h"
#include "startup/ProgramState.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace varnex::cli {

namespace {

// Set by the interrupt handler; a signal handler can reach nothing else.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
}

// Ctrl-C asks the running search to stop; a second Ctrl-C ends the program
// as usual. The previous handling comes back afterwards.
class InterruptCancels {
  public:
    InterruptCancels() {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        // SA_RESTART: a write blocked on a slow reader (a pager) goes on after Ctrl-C.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        installed_ = sigaction(SIGINT, &action, &previous_) == 0;
    }
    ~InterruptCancels() {
        if (installed_)
            sigaction(SIGINT, &previous_, nullptr);
    }
    InterruptCancels(const InterruptCancels&) = delete;
    InterruptCancels& operator=(const InterruptCancels&) = delete;

  private:
    struct sigaction previous_ {};
    bool installed_ = false;
};

// The command line has no status window; an interrupt is its Cancel button,
// and so is an output that no longer takes the rows. The run updates the
// label just before it lets pending events run, which is when a Cancel
// press would reach the window.
class CliStatusWindow : public StatusWindow {
  public:
    CliStatusWindow(SearchSession& session, OutputCheck& check)
        : session_(session), check_(check) {}
    void show() override {}
    void setLabel(const std::string&) override {
        if (interrupted || !check_.flush())
            session_.CancelRequested = true;
    }
    void hide() override {}

  private:
    SearchSession& session_;
    OutputCheck& check_;
};

bool isTerminalStandardError(const std::ostream& err) {
    return &err == &std::cerr && isatty(STDERR_FILENO) == 1;
}

std::unique_ptr<SearchOutput> makeOutput(const CliOptions& options, const Configuration& config,
                                         std::ostream& out) {
    switch (options.format) {
    case OutputFormat::Csv:
        return std::make_unique<CsvOutput>(out);
    case OutputFormat::Json:
        return std::make_unique<JsonOutput>(out);
    case OutputFormat::Report:
        break;
    }
    return std::make_unique<ReportOutput>(out, SearchHeadingLine(config.files));
}

bool hasSubdirectories(const std::string& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec))
            return true;
    return false;
}

// A refused search that found no database where sub-directories were left out.
void hintAtRecurse(const ProgramState& program, const SearchTally& tally, std::ostream& err) {
    const SearchControls& c = program.session.controls;
    if (tally.walked && tally.files == 0 && !c.CheckRecurse.checked() &&
        hasSubdirectories(c.Dir1.path()))
        err << program.config.files.ExecutableName << ": " << escapedName(c.Dir1.path())
            << " holds no .MDB file but has sub-directories: add --recurse to search them\n";
}

// --plot: the drift charts of the rows written.
std::string writePlot(const DriftCollector& drift, const std::string& path) {
#ifdef VARNEX_WITH_PLOT
    return writePlotThroughModule(drift.analysis(), drift.title(), path);
#else
    (void)drift;
    return "cannot write " + path + ": this varnex-cli was built without Qt Charts";
#endif
}

} // namespace

int runSearch(ProgramState& program, const CliOptions& options, std::ostream& out,
              std::ostream& err) {
    const std::string& name = program.config.files.ExecutableName;
    if (const std::string problem =
            applySearchOptions(program.failure, program.config, program.session, options);
        !problem.empty()) {
        printUsageError(err, name, problem);
        return kExitUsage;
    }

    OutputCheck check(out);
    std::unique_ptr<SearchOutput> output;
    std::unique_ptr<SearchOutput> ordered;
    std::unique_ptr<DriftCollector> drift;
    std::unique_ptr<ProgressLine> progress;
    SearchTally tally;
    bool cancelledByInterrupt = false;
    try {
        output = makeOutput(options, program.config, out);
        if (options.order == RowOrder::Time)
            ordered = std::make_unique<TimeOrderedOutput>(*output);
        if (!options.quiet && isTerminalStandardError(err))
            progress = std::make_unique<ProgressLine>(err, out);
        SearchOutput& written = ordered ? *ordered : *output;
        if (options.summary || !options.plot.empty())
            drift = std::make_unique<DriftCollector>(
                written, options, options.summary && options.format == OutputFormat::Json);
        CliSearchObserver observer(drift ? *drift : written, check, options, progress.get());
        {
            InterruptCancels interruptCancels;
            CliStatusWindow status(program.session, check);
            CommandSearchClick(program.failure, program.config, program.log, program.session,
                               status, &observer);
            IODumpLog(program.log); // the window's next timer tick
            cancelledByInterrupt = interrupted != 0;
        }
        observer.stopProgress();
        progress.reset();
        observer.finishOutput();
        tally = observer.tally();
    } catch (const std::system_error& failure) { // a temporary file of the document
        progress.reset();
        err << name << ": cannot write the output: " << failure.what() << "\n";
        return kExitOutputFailed;
    }

    if (check.toldFailure(err, name))
        return kExitOutputFailed;
    if (!tally.started) {
        hintAtRecurse(program, tally, err);
        return kExitSearchFailed;
    }
    if (drift && options.summary && options.format != OutputFormat::Json)
        err << driftSummaryTable(drift->analysis());
    if (drift && !options.plot.empty())
        if (const std::string problem = writePlot(*drift, options.plot); !problem.empty()) {
            err << name << ": " << problem << "\n";
            return kExitOutputFailed;
        }
    const bool complete = tally.outcome == SearchOutcome::Completed;
    if (!options.quiet || !complete)
        err << name << ": "
            << closingLine(tally, cancelledByInterrupt, options.since || options.before) << "\n";
    if (complete)
        return kExitOk;
    return tally.outcome == SearchOutcome::Cancelled && cancelledByInterrupt ? kExitInterrupted
                                                                             : kExitSearchFailed;
}

} // namespace varnex::cli
