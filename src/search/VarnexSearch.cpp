#include "search/VarnexSearch.h"

#include "io/Log.h"
#include "misc/Numbers.h"
#include "search/Corrections.h"
#include "search/DirectorySearch.h"
#include "search/RunDatabase.h"
#include "search/SearchCriteriaRoutines.h"
#include "search/SearchObserver.h"
#include "search/SearchReport.h"
#include "search/StatusWindow.h"
#include "search/WindowHandler.h"
#include "state/Failure.h"

#include <cstdint>
#include <filesystem>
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

// The file's directory entry is gone. Only the entry counts: a link whose
// target is missing is still there, a file that cannot be opened.
bool vanished(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() ==
           std::filesystem::file_type::not_found;
}

void clearLogBox(Program& p) {
    if (LogControl* box = p.log.control) {
        box->setSelection(0, box->textLength());
        box->replaceSelection("");
    }
}

std::string statusLabel(const std::string& path, std::size_t recordCount) {
    return "File : " + path + " (contains" + NumberText(static_cast<int>(recordCount)) +
           " matching intensities)...";
}

class SearchRun {
  public:
    SearchRun(Program& p, StatusWindow& status, SearchObserver& observer)
        : p_(p), status_(status), observer_(observer) {}

    SearchOutcome run() {
        try {
            return searchAll();
        } catch (const ProgramEnded&) {
            throw;
        } catch (const FileVanished&) {
            p_.ui.setBusyPointer(false);
            finishCurrent(SearchFileStatus::Unreadable);
            p_.ErrorFlag = true;
            return SearchOutcome::Stopped;
        } catch (const std::exception& failure) {
            p_.ui.setBusyPointer(false);
            finishCurrent(SearchFileStatus::Unreadable);
            reportRuntimeFailure(p_, failure, kRoutine);
            return SearchOutcome::Stopped;
        }
    }

    std::int32_t lineCount() const { return lineCount_; }

  private:
    SearchOutcome searchAll() {
        clearLogBox(p_);
        const bool recurse = p_.controls.CheckRecurse.checked();
        std::int32_t count = 0;
        DirectorySearch(p_, "*.mdb", p_.controls.Dir1.path(), recurse, count, files_);
        if (p_.ErrorFlag)
            return SearchOutcome::Refused;
        files_.resize(static_cast<std::size_t>(count > 0 ? count : 0));
        observer_.filesFound(files_);
        if (count <= 0) {
            warnAndFail(p_, "No .MDB file were found", kRoutine);
            return SearchOutcome::Refused;
        }

        const SearchCriteria& criteria = p_.searchCriteria;
        theoreticalPosition_ =
            VarnexGetTheoreticalPosition(p_, criteria.ElementSymbol, criteria.XrayLine,
                                         criteria.SpectrometerCrystal, criteria.MotorNumber);
        if (p_.ErrorFlag)
            return SearchOutcome::Refused;
        observer_.theoreticalPosition(theoreticalPosition_);

        IOWriteLog(p_, SearchHeadingLine(p_));
        if (p_.ErrorFlag)
            return SearchOutcome::Stopped;

        p_.ui.setBusyPointer(true);
        lineCount_ = 0;
        for (current_ = 0; current_ < files_.size(); ++current_) {
            const SearchFileStatus status = searchFile(files_[current_]);
            if (p_.ErrorFlag) { // a called routine refused and has said why
                p_.ui.setBusyPointer(false);
                finishCurrent(SearchFileStatus::Unreadable);
                return SearchOutcome::Stopped;
            }
            if (status != SearchFileStatus::Searched)
                continue;
            p_.ui.processEvents();
            if (p_.CancelRequested) {
                p_.ui.setBusyPointer(false);
                status_.hide();
                p_.ErrorFlag = true;
                return SearchOutcome::Cancelled;
            }
        }

        p_.ui.showMessage(MessageIcon::Information,
                          NumberText(lineCount_) +
                              " intensities matching the conditions specified were found",
                          kRoutine);
        p_.ui.setBusyPointer(false);
        return SearchOutcome::Completed;
    }

    // Recognises and queries one file; reports its status to the observer.
    SearchFileStatus searchFile(const std::string& path) {
        observer_.fileStarted(current_, path);
        if (vanished(path))
            throw FileVanished();

        if (!MiscCheckDatabaseTable(p_, "File", path)) {
            // An unreadable file has shown its message; the run goes on.
            const SearchFileStatus status =
                p_.ErrorFlag ? SearchFileStatus::Unreadable : SearchFileStatus::Skipped;
            p_.ErrorFlag = false;
            observer_.fileFinished(current_, status, 0);
            return status;
        }

        std::vector<RunQueryRow> rows;
        {
            RunDatabase database = openDatabase(path);
            if (!database.isRunDatabase()) {
                observer_.fileFinished(current_, SearchFileStatus::Skipped, 0);
                return SearchFileStatus::Skipped;
            }
            if (p_.DebugMode) {
                IOWriteLog(p_, path);
                if (p_.ErrorFlag)
                    return SearchFileStatus::Unreadable;
            }
            rows = database.query(p_.searchCriteria);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                reportRow(path, rows[i], i + 1);
                if (p_.ErrorFlag)
                    return SearchFileStatus::Unreadable;
            }
            status_.setLabel(statusLabel(path, rows.size()));
        }
        observer_.fileFinished(current_, SearchFileStatus::Searched,
                               static_cast<std::int32_t>(rows.size()));
        return SearchFileStatus::Searched;
    }

    RunDatabase openDatabase(const std::string& path) {
        try {
            return RunDatabase(path);
        } catch (const RuntimeFailure&) {
            if (vanished(path))
                throw FileVanished();
            throw;
        }
    }

    void reportRow(const std::string& path, const RunQueryRow& row, std::size_t rowNumber) {
        if (!row.OnCount)
            throw RuntimeFailure(path + ": result row" + NumberText(static_cast<int>(rowNumber)) +
                                 " has no OnCount value");
        const float raw = ToSingle(*row.OnCount);
        float value = raw;
        std::optional<float> deadtime;
        if (p_.UseDeadtimeCorrection) {
            if (!row.Deadtime)
                throw RuntimeFailure(path + ": result row" +
                                     NumberText(static_cast<int>(rowNumber)) +
                                     " has no Deadtime value");
            deadtime = ToSingle(*row.Deadtime);
            VarnexCorrectDataDeadTime(p_, value, *deadtime);
            if (p_.ErrorFlag)
                return;
        }
        if (!(row.OnBeamCount.value_or(0.0) > 0.0))
            return; // counted in the record count, not reported
        SearchReportRow reported =
            SearchBuildReportRow(p_, path, row, value, raw, deadtime, theoreticalPosition_);
        IOWriteLog(p_, reported.reportLine);
        if (p_.ErrorFlag)
            return;
        ++lineCount_;
        observer_.rowReported(reported);
    }

    void finishCurrent(SearchFileStatus status) {
        if (current_ < files_.size())
            observer_.fileFinished(current_, status, 0);
    }

    Program& p_;
    StatusWindow& status_;
    SearchObserver& observer_;
    std::vector<std::string> files_;
    std::size_t current_ = SIZE_MAX;
    float theoreticalPosition_ = 0;
    std::int32_t lineCount_ = 0;
};

} // namespace

void VarnexSearch(Program& p, StatusWindow& status, SearchObserver* observer) {
    SearchObserver silent;
    SearchObserver& listener = observer ? *observer : silent;
    p.ErrorFlag = false;
    listener.searchStarted(p.searchCriteria, p.UseDeadtimeCorrection);
    SearchRun run(p, status, listener);
    const SearchOutcome outcome = run.run();
    listener.searchEnded(outcome, run.lineCount());
}

void CommandSearchClick(Program& p, StatusWindow& status, SearchObserver* observer) {
    VarnexSave(p);
    if (p.ErrorFlag) {
        if (observer) {
            observer->searchStarted(p.searchCriteria, p.UseDeadtimeCorrection);
            observer->searchEnded(SearchOutcome::Refused, 0);
        }
        return;
    }
    handlerStatement(p, [&] {
        status.show();
        p.CancelRequested = false; // showing activates the window: every run starts uncancelled
    });
    handlerStatement(p, [&] { p.ui.processEvents(); });
    VarnexSearch(p, status, observer);
    const bool failed = p.ErrorFlag;
    handlerStatement(p, [&] { status.hide(); });
    handlerStatement(p, [&] { p.ui.processEvents(); });
    p.ErrorFlag = failed;
}

} // namespace varnex
