#include "CliSearch.h"

#include "CliApplication.h"
#include "CliSearchOutput.h"
#include "CliSearchProgress.h"
#include "io/Log.h"
#include "platform/RuntimeFailure.h"
#include "search/SearchObserver.h"
#include "search/StatusWindow.h"
#include "search/VarnexSearch.h"
#include "startup/ProgramState.h"

#include <csignal>
#include <iostream>
#include <memory>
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

// The command line has no status window; an interrupt is its Cancel button.
// The run updates the label just before it lets pending events run, which is
// when a Cancel press would reach the window.
class CliStatusWindow : public StatusWindow {
  public:
    explicit CliStatusWindow(SearchSession& session) : session_(session) {}
    void show() override {}
    void setLabel(const std::string&) override {
        if (interrupted)
            session_.CancelRequested = true;
    }
    void hide() override {}

  private:
    SearchSession& session_;
};

class CliSearchObserver : public SearchRecorder {
  public:
    explicit CliSearchObserver(ProgressLine* progress) : progress_(progress) {}
    void fileStarted(std::size_t index, const std::string& path) override {
        if (progress_)
            progress_->show(index, result.files.size(), path);
    }

    void stopProgress() { progress_ = nullptr; }

  private:
    ProgressLine* progress_;
};

bool isTerminalStandardError(const std::ostream& err) {
    return &err == &std::cerr && isatty(STDERR_FILENO) == 1;
}

// The options as a user would enter them, in the order of CliOptions.
// Returns the usage error, or empty.
std::string setControls(SearchControls& c, const CliOptions& options) {
    if (options.element)
        c.ComboElement.setText(*options.element);
    if (options.spectrometer)
        c.ComboMotor.setText(*options.spectrometer);
    if (options.xray)
        c.ComboXRay.setText(*options.xray);
    if (options.crystal)
        c.ComboCrystal.setText(*options.crystal);
    if (options.kev)
        c.TextKeV.setText(*options.kev);
    if (options.standard)
        c.TextStandard.setText(*options.standard);
    if (options.directory) {
        try {
            c.Dir1.setPath(*options.directory);
        } catch (const RuntimeFailure&) {
            return "option '--dir': no such directory: " + *options.directory;
        }
    }
    if (options.recurse)
        c.CheckRecurse.setChecked(true);
    if (options.noDeadtime)
        c.CheckUseDeadtimeCorrection.setChecked(false);
    return {};
}

} // namespace

int runSearch(ProgramState& program, const CliOptions& options, std::ostream& out,
              std::ostream& err) {
    if (const std::string problem = setControls(program.session.controls, options);
        !problem.empty()) {
        printUsageError(err, program.config.files.ExecutableName, problem);
        return kExitUsage;
    }

    std::unique_ptr<ProgressLine> progress;
    if (isTerminalStandardError(err))
        progress = std::make_unique<ProgressLine>(err, out);
    CliSearchObserver observer(progress.get());
    {
        InterruptCancels interruptCancels;
        CliStatusWindow status(program.session);
        CommandSearchClick(program.failure, program.config, program.log, program.session, status,
                           &observer);
        IODumpLog(program.log); // the window's next timer tick
    }
    observer.stopProgress();
    progress.reset();

    if (options.format == OutputFormat::Csv)
        writeSearchCsv(out, observer.result);
    else if (options.format == OutputFormat::Json)
        writeSearchJson(out, observer.result);
    return observer.result.outcome == SearchOutcome::Completed ? kExitOk : kExitSearchFailed;
}

} // namespace varnex::cli
