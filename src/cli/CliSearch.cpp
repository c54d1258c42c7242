#include "cli/CliSearch.h"

#include "cli/CliApplication.h"
#include "cli/CliSearchObserver.h"
#include "cli/CliSearchProgress.h"
#include "cli/ClosingLine.h"
#include "cli/CsvOutput.h"
#include "cli/DriftCollector.h"
#include "cli/DriftSummaryTable.h"
#include "cli/InterruptCancels.h"
#include "cli/JsonOutput.h"
#include "cli/PlotModuleLoader.h"
#include "cli/ReportOutput.h"
#include "cli/TimeOrderedOutput.h"
#include "commandline/OutputCheck.h"
#include "commandline/SearchOptions.h"
#include "io/Log.h"
#include "platform/EscapedText.h"
#include "platform/ReplacedFile.h"
#include "search/StatusWindow.h"
#include "search/VarnexSearch.h"
#include "startup/ProgramState.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace varnex::cli {

namespace {

// The command line has no status window; an interrupt is its Cancel button
// (pressed by the handler), and so is an output that no longer takes the
// rows. The run updates the label after each database searched, when the
// output is checked.
class CliStatusWindow : public StatusWindow {
  public:
    CliStatusWindow(SearchSession& session, OutputCheck& check)
        : session_(session), check_(check) {}
    void show() override {}
    void setLabel(const std::string&) override {
        // An interrupt that came before the run cleared its cancel counts too.
        if (interruptingSignal() != 0 || !check_.flush())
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

// summary: the drift analysis a json document holds, when it holds one.
std::unique_ptr<SearchObserver> makeOutput(const CliOptions& options, std::ostream& out,
                                           const drift::DriftAnalysis* summary) {
    switch (options.format) {
    case OutputFormat::Csv:
        return std::make_unique<CsvOutput>(out);
    case OutputFormat::Json:
        return std::make_unique<JsonOutput>(out, summary);
    case OutputFormat::Report:
        break;
    }
    return std::make_unique<ReportOutput>(out);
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

// Each directory the walk could not read, as find(1) tells one.
void tellUnreadableDirectories(const std::string& name, const SearchTally& tally,
                               std::ostream& err) {
    for (const UnreadableDirectory& directory : tally.unreadableDirectories)
        err << name << ": cannot read the directory " << escapedName(directory.path) << ": "
            << directory.reason << "\n";
}

// --plot: the drift charts of the rows written.
std::string writePlot(const drift::DriftAnalysis& analysis, const std::string& title,
                      const std::string& path) {
#ifdef VARNEX_WITH_PLOT
    return writePlotThroughModule(analysis, title, path);
#else
    (void)analysis;
    (void)title;
    return cannotWrite(path, "this varnex-cli was built without Qt Charts");
#endif
}

} // namespace

int runSearch(ProgramState& program, const CliOptions& options, std::ostream& out,
              std::ostream& err) {
    const std::string& name = program.config.files.ExecutableName;
    if (const std::string problem = applySearchOptions(program.config, program.session, options);
        !problem.empty()) {
        printUsageError(err, name, problem);
        return kExitUsage;
    }
    program.session.index = indexChoice(options);

    OutputCheck check(out);
    const bool analyse = options.summary || !options.plot.empty();
    drift::DriftAnalysis analysis; // --summary, --plot: made when the search ends
    std::unique_ptr<SearchObserver> output;
    std::unique_ptr<SearchObserver> ordered;
    std::unique_ptr<DriftCollector> drift;
    std::unique_ptr<ProgressLine> progress;
    SearchTally tally;
    int interruptedBy = 0; // the signal that cancelled the search
    try {
        output = makeOutput(options, out, options.summary ? &analysis : nullptr);
        if (options.order == RowOrder::Time)
            ordered = std::make_unique<TimeOrderedOutput>(*output);
        if (!options.quiet && isTerminalStandardError(err))
            progress = std::make_unique<ProgressLine>(err, out);
        SearchObserver& written = ordered ? *ordered : *output;
        if (analyse)
            drift = std::make_unique<DriftCollector>(written, options, analysis);
        CliSearchObserver observer(drift ? *drift : written, check, options, progress.get(), err,
                                   name);
        {
            InterruptCancels interruptCancels(program.session.CancelRequested);
            CliStatusWindow status(program.session, check);
            CommandSearchClick(program.failure, program.config, program.log, program.session,
                               status, &observer);
            IODumpLog(program.log); // the window's next timer tick
            interruptedBy = interruptingSignal();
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
    tellUnreadableDirectories(name, tally, err);
    if (!tally.started) {
        hintAtRecurse(program, tally, err);
        return kExitSearchFailed;
    }
    if (options.summary && options.format != OutputFormat::Json)
        err << driftSummaryTable(analysis);
    if (!options.plot.empty())
        if (const std::string problem = writePlot(analysis, drift->title(), options.plot);
            !problem.empty()) {
            err << name << ": " << problem << "\n";
            return kExitOutputFailed;
        }
    const bool complete =
        tally.outcome == SearchOutcome::Completed && tally.unreadableDirectories.empty();
    if (!options.quiet || !complete)
        err << name << ": "
            << closingLine(tally, interruptedBy != 0, options.since || options.before) << "\n";
    if (complete)
        return kExitOk;
    // As the shell reports a command a signal ended: 130 for Ctrl-C, 143, 129.
    return tally.outcome == SearchOutcome::Cancelled && interruptedBy != 0 ? 128 + interruptedBy
                                                                           : kExitSearchFailed;
}

} // namespace varnex::cli
