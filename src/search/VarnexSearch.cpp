#include "search/VarnexSearch.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "failure/HandlerStatement.h"
#include "index/IndexedReaders.h"
#include "io/Log.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/RuntimeFailure.h"
#include "rundb/DatabaseDamage.h"
#include "rundb/DatabaseTableCheck.h"
#include "rundb/RunDatabase.h"
#include "search/DirectorySearch.h"
#include "search/SearchObserver.h"
#include "search/SearchReport.h"
#include "search/SearchRowRules.h"
#include "search/SearchSession.h"
#include "search/StatusWindow.h"
#include "search/TheoreticalPosition.h"
#include "search/VarnexSave.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

namespace {

constexpr const char* kRoutine = "VarnexSearch";

// A file of the walk that is gone when the run comes to open it. The run
// ends without a message, as for any file that cannot be found.
class FileVanished : public std::exception {
  public:
    const char* what() const noexcept override { return "File not found"; }
};

void clearLogBox(Log& log) {
    if (LogControl* box = log.control) {
        box->setSelection(0, box->textLength());
        box->replaceSelection("");
    }
}

std::string statusLabel(const std::string& path, std::size_t recordCount) {
    return "File : " + escapedName(path) + " (contains " +
           NumberText(static_cast<int>(recordCount)) + " matching intensities)...";
}

// The damage the reader found, raised again as it was raised there.
DatabaseDamage damageOf(const ReaderAnswer& answer) {
    return DatabaseDamage(answer.damage.path, answer.damage.table, answer.damage.description);
}

class SearchRun {
  public:
    SearchRun(FailureReporter& failure, const Configuration& config, Log& log,
              SearchSession& session, StatusWindow& status, SearchObserver& observer)
        : failure_(failure), config_(config), log_(log), session_(session), status_(status),
          observer_(observer) {}

    SearchOutcome run() {
        try {
            return searchAll();
        } catch (const ProgramEnded&) {
            throw;
        } catch (const FileVanished&) {
            failure_.ui.setBusyPointer(false);
            finishCurrent(SearchFileStatus::Unreadable);
            failure_.ErrorFlag = true;
            return SearchOutcome::Stopped;
        } catch (const std::exception& failure) {
            failure_.ui.setBusyPointer(false);
            finishCurrent(SearchFileStatus::Unreadable);
            reportRuntimeFailure(failure_, failure, kRoutine);
            return SearchOutcome::Stopped;
        }
    }

    SearchTotals totals() const { return {lineCount_, zeroBeamRows_}; }

  private:
    SearchOutcome searchAll() {
        clearLogBox(log_);
        const bool recurse = session_.controls.CheckRecurse.checked();
        std::vector<UnreadableDirectory> unreadable;
        DirectorySearch(failure_, "*.mdb", session_.controls.Dir1.path(), recurse, files_,
                        session_.links, &unreadable);
        if (failure_.ErrorFlag)
            return SearchOutcome::Refused;
        observer_.filesFound(files_);
        if (!unreadable.empty())
            observer_.directoriesUnreadable(unreadable);
        if (files_.empty()) {
            warnAndFail(failure_, "No .MDB file were found", kRoutine);
            return SearchOutcome::Refused;
        }

        const SearchCriteria& criteria = session_.criteria;
        theoreticalPosition_ = VarnexGetTheoreticalPosition(
            failure_, config_, criteria.ElementSymbol, criteria.XrayLine,
            criteria.SpectrometerCrystal, criteria.MotorNumber);
        if (failure_.ErrorFlag)
            return SearchOutcome::Refused;
        const std::string heading = SearchHeadingLine(config_.files);
        observer_.reportStarted(heading, theoreticalPosition_);

        IOWriteLog(log_, heading);
        if (failure_.ErrorFlag)
            return SearchOutcome::Stopped;

        failure_.ui.setBusyPointer(true);
        lineCount_ = 0;
        // Ends the readers however the run ends: nothing more is read. A
        // Cancel stops the wait for a reader too.
        index::IndexedReaders readers(
            session_.index, walkedTree(recurse, unreadable), session_.readers,
            ReaderRequestKind::Criteria, criteria, files_, [this] { failure_.ui.keepResponsive(); },
            &session_.CancelRequested,
            [this](const std::string& notice) {
                failure_.ui.showMessage(MessageIcon::Information, notice, index::IndexMessageTitle);
            });
        for (current_ = 0; current_ < files_.size(); ++current_) {
            const SearchFileStatus status = searchFile(readers);
            if (failure_.ErrorFlag) { // a called routine refused and has said why
                failure_.ui.setBusyPointer(false);
                finishCurrent(SearchFileStatus::Unreadable);
                return SearchOutcome::Stopped;
            }
            if (status == SearchFileStatus::Searched)
                failure_.ui.processEvents();
            // A Cancel counts after any file, searched or not; once the last
            // file is done the run is complete, whenever the Cancel came.
            const bool cancelled = status == SearchFileStatus::NotSearched ||
                                   (session_.CancelRequested && current_ + 1 < files_.size());
            if (cancelled) {
                failure_.ui.setBusyPointer(false);
                status_.hide();
                failure_.ErrorFlag = true;
                return SearchOutcome::Cancelled;
            }
        }

        failure_.ui.showMessage(MessageIcon::Information,
                                NumberText(lineCount_) +
                                    " intensities matching the conditions specified were found",
                                kRoutine);
        failure_.ui.setBusyPointer(false);
        return SearchOutcome::Completed;
    }

    index::WalkedTree walkedTree(bool recurse,
                                 const std::vector<UnreadableDirectory>& unreadable) const {
        index::WalkedTree walk{session_.controls.Dir1.path(), recurse, {}};
        for (const UnreadableDirectory& directory : unreadable)
            walk.unreadable.push_back(directory.path);
        return walk;
    }

    // Says once that fewer readers work than were asked for.
    void tellShortfall(index::IndexedReaders& readers) {
        if (const std::optional<ReaderShortfall> shortfall = readers.newShortfall())
            observer_.readersLimited(shortfall->working, shortfall->asked, shortfall->reason);
    }

    // Takes the reader's answer for the current file and reports it: the
    // status to the observer, the rows to the log. NotSearched: the run was
    // cancelled while the file's reader was at work; the file is left so.
    SearchFileStatus searchFile(index::IndexedReaders& readers) {
        const std::string path(files_[current_]);
        file_ = SearchFileResult{.path = path};
        observer_.fileStarted(current_, path);
        if (entryGone(path))
            throw FileVanished();

        std::optional<ReaderAnswer> taken = readers.take(current_);
        tellShortfall(readers);
        if (!taken)
            return SearchFileStatus::NotSearched; // cancelled before its reader answered
        ReaderAnswer& answer = *taken;
        if (!answer.diagnostics.empty())
            observer_.fileDiagnostics(current_, answer.diagnostics);
        switch (answer.outcome) {
        case ReaderOutcome::Skipped:
            return finishCurrent(SearchFileStatus::Skipped);
        case ReaderOutcome::CheckFailed:
        case ReaderOutcome::RecognitionDamaged:
            // Recognition could not read the file, or found it damaged: the
            // recognition's message, and the run goes on with the next file.
            failure_.ui.showMessage(MessageIcon::Critical, answer.message, kCheckTableRoutine);
            return finishCurrent(SearchFileStatus::Unreadable);
        case ReaderOutcome::OpenFailed:
            if (entryGone(path))
                throw FileVanished();
            throw RuntimeFailure(answer.message);
        case ReaderOutcome::Failed:
            throw RuntimeFailure(answer.message);
        case ReaderOutcome::QueryDamaged:
            // Damage found by the query stops the run, with the file and what is wrong.
            throw damageOf(answer);
        case ReaderOutcome::Searched:
            break;
        }

        if (log_.DebugMode) {
            // Escaped: a name holding a line break would forge a report line.
            IOWriteLog(log_, escapedName(path));
            if (failure_.ErrorFlag)
                return SearchFileStatus::Unreadable;
        }
        const std::vector<RunQueryRow>& rows = answer.rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            reportRow(path, rows[i], i + 1);
            if (failure_.ErrorFlag)
                return SearchFileStatus::Unreadable;
        }
        status_.setLabel(statusLabel(path, rows.size()));
        file_->recordCount = static_cast<std::int32_t>(rows.size());
        return finishCurrent(SearchFileStatus::Searched);
    }

    // The search's rules for the row; a row the report cannot hold stops the run.
    void reportRow(const std::string& path, const RunQueryRow& row, std::size_t rowNumber) {
        const std::optional<SearchReportRow> reported =
            SearchReportedRow(failure_, config_, session_.UseDeadtimeCorrection,
                              theoreticalPosition_, path, row, rowNumber);
        if (failure_.ErrorFlag)
            return;
        if (!reported) {
            ++file_->zeroBeamRows; // counted in the record count, not reported
            return;
        }
        IOWriteLog(log_, reported->reportLine);
        if (failure_.ErrorFlag)
            return;
        ++lineCount_;
        ++file_->rowsReported;
        observer_.rowReported(*reported);
    }

    // Tells the observer what the current file gave, once.
    SearchFileStatus finishCurrent(SearchFileStatus status) {
        if (file_) {
            file_->status = status;
            zeroBeamRows_ += file_->zeroBeamRows;
            observer_.fileFinished(current_, *file_);
            file_.reset();
        }
        return status;
    }

    FailureReporter& failure_;
    const Configuration& config_;
    Log& log_;
    SearchSession& session_;
    StatusWindow& status_;
    SearchObserver& observer_;
    PathList files_;
    std::size_t current_ = SIZE_MAX;
    std::optional<SearchFileResult> file_; // the current file's, until it is finished
    float theoreticalPosition_ = 0;
    std::int32_t lineCount_ = 0;
    std::int64_t zeroBeamRows_ = 0;
};

} // namespace

void VarnexSearch(FailureReporter& failure, const Configuration& config, Log& log,
                  SearchSession& session, StatusWindow& status, SearchObserver* observer) {
    SearchObserver silent;
    SearchObserver& listener = observer ? *observer : silent;
    failure.ErrorFlag = false;
    listener.searchStarted(session.criteria, session.UseDeadtimeCorrection);
    SearchRun run(failure, config, log, session, status, listener);
    const SearchOutcome outcome = run.run();
    listener.searchEnded(outcome, run.totals());
}

void CommandSearchClick(FailureReporter& failure, const Configuration& config, Log& log,
                        SearchSession& session, StatusWindow& status, SearchObserver* observer) {
    VarnexSave(failure, config, session);
    if (failure.ErrorFlag) {
        if (observer) {
            observer->searchStarted(session.criteria, session.UseDeadtimeCorrection);
            observer->searchEnded(SearchOutcome::Refused, {});
        }
        return;
    }
    const auto statement = [&](auto&& body) {
        handlerStatement(failure, log.DebugMode, config.files.ProgramName, body);
    };
    statement([&] {
        status.show();
        session.CancelRequested =
            false; // showing activates the window: every run starts uncancelled
    });
    statement([&] { failure.ui.processEvents(); });
    VarnexSearch(failure, config, log, session, status, observer);
    const bool failed = failure.ErrorFlag;
    statement([&] { status.hide(); });
    statement([&] { failure.ui.processEvents(); });
    failure.ErrorFlag = failed;
}

} // namespace varnex
