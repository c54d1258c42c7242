/*
 * Runs the survey command from parsed options to exit status. runSurveyCommand first checks the
 * options and the report path, then copies the session's settings into SurveySettings and runs the
 * survey with a Progress observer and an object that lets a signal cancel it. Afterwards it
 * reports unread directories and files, filters and sorts the series, writes them in the chosen
 * format and, if asked, writes the report document. The filtered list of pointers feeds both
 * outputs. Messages go to err, so out holds just the document.
 */
#include "cli/CliSurvey.h"

#include "cli/CliSearchProgress.h"
#include "cli/InterruptCancels.h"
#include "cli/PlotModuleLoader.h"
#include "cli/SurveyDocuments.h"
#include "cli/SurveyTable.h"
#include "commandline/ExitStatus.h"
#include "commandline/OutputCheck.h"
#include "commandline/SearchOptions.h"
#include "index/RunIndex.h"
#include "platform/ConsoleUserInterface.h"
#include "platform/EscapedText.h"
#include "platform/ReplacedFile.h"
#include "startup/ProgramState.h"
#include "survey/SurveyRun.h"
#include "surveyreport/SurveyReport.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unistd.h>

namespace varnex::cli {

namespace {

using survey::SeriesStatus;
using survey::SurveySeries;

// The statuses an option (--status, --report-series) names, or a usage error.
std::string statusFilter(const std::optional<std::string>& list, const std::string& option,
                         std::set<SeriesStatus>& wanted) {
    if (!list)
        return {};
    std::istringstream words(*list);
    // "out,warn" gives two words and the set merges repeats; an empty list gives no word at all
    // and is caught by the check after the loop.
    for (std::string word; std::getline(words, word, ',');) {
        const std::optional<SeriesStatus> status = survey::seriesStatusNamed(word);
        if (!status)
            return std::string("option '")
                .append(option)
                .append("' takes statuses of out, warn, unknown, too-few and ok, separated by "
                        "commas, not '")
                .append(word)
                .append("'");
        wanted.insert(*status);
    }
    if (wanted.empty())
        return "option '" + option + "' needs a value";
    return {};
}

// Why the report plainly cannot be written, before the survey runs; empty when it may be.
std::string reportProblem(const std::string& path) {
#ifdef VARNEX_WITH_PLOT
    const std::string problem = replaceProblem(path);
    return problem.empty() ? problem : cannotWrite(path, problem);
#else
    return cannotWrite(path, "this varnex-cli was built without Qt Charts");
#endif
}

// Turns survey events into the progress line and notices. line_ is null when no line is to be
// shown, and the object does not own it.
class Progress : public survey::SurveyObserver {
  public:
    Progress(ProgressLine* line, std::ostream& err, bool quiet)
        : line_(line), err_(err), quiet_(quiet) {}
    void filesFound(const PathList& files) override { total_ = files.size(); }
    void fileFinished(std::size_t index, const survey::SurveyFile& file) override {
        // Nothing is shown after the last file: with 3 files, the line reads 1/3, then 2/3, and
        // then stays as it is.
        if (line_ && index + 1 < total_)
            line_->show(index + 1, total_, file.path);
    }
    // As the search tells it: an information message.
    void indexNotice(const std::string& text) override {
        if (line_)
            line_->erase();
        if (!quiet_)
            ConsoleUserInterface(err_).showMessage(MessageIcon::Information, text,
                                                   index::IndexMessageTitle);
    }

  private:
    ProgressLine* line_;
    std::ostream& err_;
    bool quiet_;
    std::size_t total_ = 0;
};

// isatty looks at descriptor 2, which says something about err only when err is std::cerr; another
// stream passed by the caller gets no progress line.
bool isTerminalStandardError(const std::ostream& err) {
    return &err == &std::cerr && isatty(STDERR_FILENO) == 1;
}

// "survey complete: 12 series (1 out, 2 warn, 9 ok) from 54 run databases
// of 56 files".
std::string closingLine(const survey::SurveyResult& result, std::size_t listed, bool interrupted) {
    // An ordered map, so the counts come out in the order of the SeriesStatus values, and a status
    // no series has is left out.
    std::map<SeriesStatus, std::size_t> counts;
    for (const SurveySeries& series : result.series)
        ++counts[series.judgement.status];
    std::size_t read = 0;
    for (const survey::SurveyFile& file : result.files)
        read += file.status == SearchFileStatus::Searched;
    std::ostringstream line;
    // Completed is tested first, so a signal that came too late to stop the survey does not make
    // it incomplete.
    line << "survey "
         << (result.outcome == survey::SurveyOutcome::Completed ? "complete"
             : interrupted                                      ? "interrupted, incomplete"
                                                                : "incomplete")
         << ": " << result.series.size() << " series (";
    const char* separator = "";
    for (const auto& [status, count] : counts) {
        line << separator << count << " " << survey::seriesStatusName(status);
        separator = ", ";
    }
    line << ") from " << read << " run databases of " << result.files.size() << " files";
    // With 12 series and 5 listed, this adds "; 7 series not listed".
    if (listed < result.series.size())
        line << "; " << result.series.size() - listed << " series not listed";
    if (result.strayRows > 0)
        line << "; " << result.strayRows << " rows no search can ask for left out";
    return line.str();
}

} // namespace

int runSurveyCommand(ProgramState& program, const CliOptions& options, std::ostream& out,
                     std::ostream& err) {
    const std::string& name = program.config.files.ExecutableName;
    std::set<SeriesStatus> wanted;
    std::set<SeriesStatus> paged;
    // Each check runs only if the ones before found nothing, so one problem is reported, and
    // applySearchOptions does not touch config or session when a status list is wrong.
    std::string problem = statusFilter(options.statuses, "--status", wanted);
    if (problem.empty())
        problem = statusFilter(options.reportSeries, "--report-series", paged);
    if (problem.empty())
        problem = applySearchOptions(program.config, program.session, options);
    if (!problem.empty()) {
        printUsageError(err, name, problem);
        return kExitUsage;
    }
    if (!options.report.empty())
        if (const std::string unwritable = reportProblem(options.report); !unwritable.empty()) {
            err << name << ": " << unwritable << "\n";
            return kExitOutputFailed;
        }

    const SearchSession& session = program.session;
    survey::SurveySettings settings;
    settings.directory = session.controls.Dir1.path();
    settings.recurse = session.controls.CheckRecurse.checked();
    settings.links = session.links;
    settings.useDeadtimeCorrection = session.controls.CheckUseDeadtimeCorrection.checked();
    settings.readers = session.readers;
    settings.index = indexChoice(options);
    settings.since = options.since;
    settings.before = options.before;
    if (options.warnSlope)
        settings.rules.warnSlopePercentPerMonth = *options.warnSlope;
    settings.drift.breaks = options.breaks;
    if (options.perSession)
        settings.drift.unit = drift::DriftUnit::SessionMean;
    // The settings keep a pointer to this flag and are used until the report is written, so the
    // flag lives at function scope and not in the block below.
    std::atomic<bool> cancel = false;
    settings.cancel = &cancel;

    survey::SurveyResult result;
    int interruptedBy = 0;
    {
        // This block ends before the messages below: InterruptCancels goes first, then the
        // observer, then the progress line, which erases itself and gives the streams back. The
        // signal number is read while InterruptCancels still exists.
        std::unique_ptr<ProgressLine> line;
        if (!options.quiet && isTerminalStandardError(err))
            line = std::make_unique<ProgressLine>(err, out);
        Progress progress(line.get(), err, options.quiet);
        InterruptCancels interruptCancels(cancel);
        result = survey::runSurvey(program.config, settings, &progress);
        interruptedBy = interruptingSignal();
    }
    for (const UnreadableDirectory& directory : result.unreadableDirectories)
        err << name << ": cannot read the directory " << escapedName(directory.path) << ": "
            << directory.reason << "\n";
    if (result.outcome == survey::SurveyOutcome::Refused) {
        err << name << ": " << escapedControls(result.refusal) << "\n";
        return kExitSearchFailed;
    }
    for (const survey::SurveyFile& file : result.files)
        if (file.status == SearchFileStatus::Unreadable)
            err << name << ": " << escapedName(file.path)
                << " not read: " << escapedControls(file.message) << "\n";

    // These point into result.series, so result must not be changed or moved while listed is in
    // use.
    std::vector<const SurveySeries*> listed;
    for (const SurveySeries& series : result.series)
        if ((!options.minRows || static_cast<long>(series.rows.size()) >= *options.minRows) &&
            (wanted.empty() || wanted.contains(series.judgement.status)))
            listed.push_back(&series);
    // The order of the SeriesStatus values is the ranking; stability keeps series of equal status
    // in the order the survey gave them.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const SurveySeries* a, const SurveySeries* b) {
                         return a->judgement.status < b->judgement.status;
                     });

    // Made before the writing and asked after it; a failed write ends the command before the
    // report is started.
    OutputCheck check(out);
    switch (options.format) {
    case OutputFormat::Csv:
        writeSurveyCsv(out, listed);
        break;
    case OutputFormat::Json:
        writeSurveyJson(out, result, listed, settings);
        break;
    case OutputFormat::Report:
        out << surveyTable(listed);
        break;
    }
    if (check.toldFailure(err, name))
        return kExitOutputFailed;
    if (!options.report.empty()) {
        // The series for --report-series are chosen from listed, not from result.series, so the
        // option cannot bring back one that --status or the row minimum dropped.
        const qcreport::QcReport report = survey::surveyReport(
            result, settings, listed, survey::seriesOfStatuses(listed, paged),
            survey::reportOrigin(program.config), options.paper.value_or(qcreport::localePaper()));
        if (const std::string told = writeReportThroughModule(report, options.report);
            !told.empty()) {
            err << name << ": " << told << "\n";
            return kExitOutputFailed;
        }
    }
    const bool complete = result.outcome == survey::SurveyOutcome::Completed;
    if (!options.quiet || !complete)
        err << name << ": " << closingLine(result, listed.size(), interruptedBy != 0) << "\n";
    if (complete)
        return kExitOk;
    // Ctrl-C is signal 2, so the status is 128 + 2 = 130. A cancel without a signal counts as a
    // failed search.
    return result.outcome == survey::SurveyOutcome::Cancelled && interruptedBy != 0
               ? 128 + interruptedBy
               : kExitSearchFailed;
}

} // namespace varnex::cli
