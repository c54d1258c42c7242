/*
 * Carries the windows' requests into the core and brings results back to the GUI thread. Short
 * actions run at once inside guarded, while a search or a survey runs on worker_, and one flag,
 * searching_, lets only one of them run at a time. The worker ends by queueing a call to
 * finishSearch, which joins it, frees the state and tells the windows. Log flushes and keys that
 * arrive meanwhile are put aside: searchPaused serves the flushes on the worker, finishSearch
 * replays the keys.
 */
#include "app/CoreBridge.h"

#include "app/GuiThreadLogControl.h"
#include "commandline/SearchOptions.h"
#include "failure/HandlerStatement.h"
#include "index/RunIndex.h"
#include "io/DiskLog.h"
#include "io/DiskLogCommands.h"
#include "io/HelpContext.h"
#include "io/LogFont.h"
#include "misc/Numbers.h"
#include "platform/EscapedText.h"
#include "platform/ProgramLocation.h"
#include "search/SearchObserverRelay.h"
#include "search/StatusWindow.h"
#include "search/VarnexSearch.h"
#include "version/Version.h"

#include <QEventLoop>

#include <filesystem>

namespace varnex::app {

namespace {

// The end of a chain that wants nothing more.
SearchObserver& noObserver() {
    // One shared object that does nothing, so the relay has something to refer to when the caller
    // gives no observer.
    static SearchObserver none;
    return none;
}

// Keeps what the Drift window and the log's closing notes need of the run,
// and passes everything on.
class RowKeeper : public SearchObserverRelay {
  public:
    RowKeeper(LastSearch& last, SearchObserver* next)
        : SearchObserverRelay(next ? *next : noObserver()), last_(last) {}
    void searchStarted(const SearchCriteria& criteria, bool deadtime) override {
        // Starts from an empty record, so that rows, counts and reader limits of the previous
        // search cannot mix with this one's.
        last_ = LastSearch{};
        last_.criteria = criteria;
        SearchObserverRelay::searchStarted(criteria, deadtime);
    }
    void filesFound(const PathList& files) override {
        last_.reach.files = files.size();
        SearchObserverRelay::filesFound(files);
    }
    void directoriesUnreadable(const std::vector<UnreadableDirectory>& directories) override {
        last_.reach.unreadableDirectories = directories;
        SearchObserverRelay::directoriesUnreadable(directories);
    }
    void fileFinished(std::size_t index, const SearchFileResult& file) override {
        // Counted apart from reach.files, so a search that stopped early shows as fewer files
        // finished than found.
        ++last_.reach.filesFinished;
        SearchObserverRelay::fileFinished(index, file);
    }
    void rowReported(const SearchReportRow& row) override {
        last_.rows.push_back(row);
        SearchObserverRelay::rowReported(row);
    }
    void readersLimited(std::size_t working, std::size_t asked,
                        const std::string& reason) override {
        last_.reach.readers = SearchReach::Readers{working, asked, reason};
        SearchObserverRelay::readersLimited(working, asked, reason);
    }
    void searchEnded(SearchOutcome outcome, const SearchTotals& totals) override {
        last_.zeroBeamRows = static_cast<std::size_t>(totals.zeroBeamRows);
        last_.reach.outcome = outcome;
        SearchObserverRelay::searchEnded(outcome, totals);
    }

  private:
    LastSearch& last_;
};

// Tells the status window which database the survey has read, and passes
// everything on.
class SurveyStatus : public survey::SurveyObserver {
  public:
    SurveyStatus(StatusWindow& status, UserInterface& ui, survey::SurveyObserver* next)
        : status_(status), ui_(ui), next_(next ? *next : none_) {}
    void filesFound(const PathList& files) override { next_.filesFound(files); }
    void fileFinished(std::size_t index, const survey::SurveyFile& file) override {
        status_.setLabel("File : " + escapedName(file.path) + " (contains " +
                         NumberText(static_cast<int>(file.rows)) + " standard intensities)...");
        next_.fileFinished(index, file);
    }
    void waiting() override { next_.waiting(); }
    void readersLimited(std::size_t working, std::size_t asked,
                        const std::string& reason) override {
        next_.readersLimited(working, asked, reason);
    }
    // Told as the search tells it.
    void indexNotice(const std::string& text) override {
        ui_.showMessage(MessageIcon::Information, text, index::IndexMessageTitle);
        next_.indexNotice(text);
    }

  private:
    StatusWindow& status_;
    UserInterface& ui_;
    // Stands in for a missing observer, so the forwarding methods need no null check. next_ may
    // refer to this member, so a copied SurveyStatus would point into the original.
    survey::SurveyObserver none_;
    survey::SurveyObserver& next_;
};

std::string executablePathOf(const StartupRequest& request) {
    return request.ExecutablePath.empty() ? executablePath() : request.ExecutablePath;
}

} // namespace

// Members are initialised in the order of their declaration: state_ copies or reads request before
// request_ takes it by move. Moving request_ above state_ in the class would hand state_ an
// emptied request.
CoreBridge::CoreBridge(UserInterface& ui, StartupRequest request, cli::CliOptions options)
    : ui_(ui, [this] { searchPaused(); }), state_(ui_, request), options_(std::move(options)),
      request_(std::move(request)) {}

// The worker uses state_ and the log, so it has to end first. The log's pointer is cleared before
// the disk log closes, because logControl_ is destroyed before state_ and would leave it dangling.
CoreBridge::~CoreBridge() {
    abandonSearch();
    state_.log.control = nullptr;
    closeDiskLog(state_.log);
}

// Once the program has ended, body is skipped without a word, so callers that return a value need
// a default for that case.
void CoreBridge::guarded(const std::function<void()>& body) {
    if (ended_)
        return;
    try {
        body();
    } catch (const ProgramEnded&) {
        endProgram();
    }
}

void CoreBridge::endProgram() {
    // Set before the signal, so a slot that calls back into the bridge already finds it ended.
    ended_ = true;
    Q_EMIT programEnded();
}

bool CoreBridge::startUp() {
    guarded([&] {
        if (!state_.startup.activate() || optionsApplied_)
            return;
        // Marked before the options are applied, so a further startUp call does not apply them
        // again over what the user has entered since.
        optionsApplied_ = true;
        extendedFormat_ = state_.config.settings.software.ExtendedFormat;
        const std::string problem =
            cli::applySearchOptions(state_.config, state_.session, options_);
        state_.session.index = cli::indexChoice(options_);
        if (!problem.empty())
            ui().showMessage(MessageIcon::Warning, problem, programName());
    });
    return !ended_ && state_.startup.complete();
}

void CoreBridge::setSearchBoxes(const cli::CliOptions& boxes) {
    if (searching_)
        return;
    statement([&] { cli::applySearchOptions(state_.config, state_.session, boxes); });
}

void CoreBridge::statement(const std::function<void()>& body) {
    // Two layers: handlerStatement deals with the failure flag and debug mode, and guarded around
    // it catches the ProgramEnded that may come out.
    guarded([&] { handlerStatement(state_.failure, state_.log.DebugMode, programName(), body); });
}

void CoreBridge::setLogControl(LogControl* control) {
    // The bridge owns this wrapper, and the log only borrows the pointer to it; a null control
    // detaches the log box.
    logControl_ = control ? std::make_unique<GuiThreadLogControl>(*control) : nullptr;
    state_.log.control = logControl_.get();
}

void CoreBridge::dumpLog() {
    if (searching_)
        flushRequested_ = true; // the search owns the log until it ends
    else
        guarded([&] { IODumpLog(state_.log); });
}

void CoreBridge::sendKey(int keyCode) {
    if (searching_)
        keysDuringSearch_.push_back(keyCode);
    else
        guarded([&] { IOSendLog(state_.log, static_cast<std::int16_t>(keyCode)); });
}

void CoreBridge::logFont() {
    guarded([&] { IOLogFont(state_.log); });
}

void CoreBridge::toggleDiskLog() {
    guarded([&] {
        if (state_.log.DiskLogOpen)
            IOCloseOUTFile(state_.log);
        else
            IOOpenOUTFile(state_.log, state_.config.settings.software.UserDataDirectory);
    });
}

void CoreBridge::viewDiskLog() {
    guarded([&] {
        IOViewLog(state_.log, {state_.config.settings.general.FileViewer,
                               state_.config.settings.software.UserDataDirectory});
    });
}

void CoreBridge::search(StatusWindow& status, SearchObserver* observer) {
    if (searching_ || ended_)
        return;
    // Set on the calling thread before the worker exists, so a second click is refused even if the
    // worker has not begun.
    searching_ = true;
    Q_EMIT searchStarted();
    worker_ = std::jthread([this, &status, observer] {
        bool programEnds = false;
        try {
            // The keeper writes straight into lastSearch_ from the worker without a lock, so the
            // GUI thread must not read it before searchFinished.
            RowKeeper keeper(lastSearch_, observer);
            CommandSearchClick(state_.failure, state_.config, state_.log, state_.session, status,
                               &keeper);
            // After the report: what it may lack.
            for (const std::string& note : searchEndNotes(lastSearch_.reach))
                IOWriteLog(state_.log, note);
        } catch (const ProgramEnded&) {
            // An exception that left the thread's function would terminate the process, so the end
            // of the program travels as a flag to finishSearch.
            programEnds = true;
        }
        // Posted after everything the search posted: the GUI thread has
        // taken all of it when the end arrives.
        QMetaObject::invokeMethod(
            this, [this, programEnds] { finishSearch(programEnds); }, Qt::QueuedConnection);
    });
}

void CoreBridge::survey(StatusWindow& status, survey::SurveyObserver* observer) {
    if (searching_ || ended_)
        return;
    searching_ = true;
    Q_EMIT searchStarted();
    // The boxes are read here, on the GUI thread, and the worker gets its own copy of the
    // settings.
    const SearchControls& c = state_.session.controls;
    survey::SurveySettings settings;
    settings.directory = c.Dir1.path();
    settings.recurse = c.CheckRecurse.checked();
    settings.useDeadtimeCorrection = c.CheckUseDeadtimeCorrection.checked();
    settings.links = state_.session.links;
    settings.readers = state_.session.readers;
    settings.index = state_.session.index;
    // Kept before cancel is filled in, so the stored settings do not carry the pointer to the
    // flag.
    lastSurveySettings_ = settings;
    // Cleared before the worker starts: a cancel left from an earlier run must not stop this one,
    // and one requested after the start must not be wiped out.
    state_.session.CancelRequested = false;
    settings.cancel = &state_.session.CancelRequested;
    worker_ = std::jthread([this, &status, observer, settings] {
        status.show();
        SurveyStatus feed(status, state_.failure.ui, observer);
        // Handed over on the GUI thread, which may still show the last one.
        auto result = std::make_shared<survey::SurveyResult>();
        bool programEnds = false;
        try {
            *result = survey::runSurvey(state_.config, settings, &feed);
        } catch (const ProgramEnded&) {
            programEnds = true;
        }
        status.hide();
        QMetaObject::invokeMethod(
            this,
            [this, result, programEnds] {
                // Only the pointer is replaced, so a window still holding the previous result
                // keeps it intact. If the program ended during the survey, the new result is an
                // empty one.
                lastSurvey_ = result;
                // Nothing more to show when the windows are going away.
                const bool shown = !programEnds && !abandoning_;
                // Runs before surveyFinished is told, so that its slots find searching() false.
                finishSearch(programEnds);
                if (shown)
                    Q_EMIT surveyFinished();
            },
            Qt::QueuedConnection);
    });
}

void CoreBridge::searchPaused() {
    // exchange reads and clears in one step, so a request that arrives during the flush stays set
    // for the next pause.
    if (flushRequested_.exchange(false))
        IODumpLog(state_.log);
}

void CoreBridge::finishSearch(bool programEnds) {
    worker_.join(); // it has only its return left
    // Has to be cleared before the keys are replayed, or sendKey would only queue them again.
    searching_ = false;
    ui_.resume();
    if (programEnds) {
        endProgram();
    } else {
        // Replayed from a local list, since a key's handling may add to the member. If one key
        // ends the program, guarded skips those after it.
        const std::vector<int> keys = std::move(keysDuringSearch_);
        keysDuringSearch_.clear();
        for (const int key : keys)
            sendKey(key);
    }
    // Told also when the program ends, because abandonSearch's event loop waits for this signal.
    Q_EMIT searchFinished();
}

void CoreBridge::abandonSearch() {
    if (!searching_)
        return;
    ui_.abandon();
    requestCancel();
    abandoning_ = true;
    // finishSearch arrives as a queued call on this thread, so an event loop must run to deliver
    // it; just joining the worker would leave searching_ set.
    QEventLoop untilEnd;
    connect(this, &CoreBridge::searchFinished, &untilEnd, &QEventLoop::quit);
    untilEnd.exec();
    abandoning_ = false;
}

int CoreBridge::helpContext(const std::string& windowKey) {
    // The answer when guarded skips the lookup or the lookup ends the program.
    int number = 1;
    guarded([&] {
        HelpContextSource source = helpContextSource(state_.config.files);
        // A failure flag of its own: a running search owns the program's.
        FailureReporter lookup(ui_);
        if (source.ProgramDirectory.empty()) {
            // Before start-up: where InitFiles will look.
            const std::filesystem::path exe(executablePathOf(request_));
            const std::string dir = request_.RequestedProgramDirectory.empty()
                                        ? exe.parent_path().string()
                                        : request_.RequestedProgramDirectory;
            // For the executable /opt/suite/varnex and no requested directory this gives
            // /opt/suite/ and varnex. Only the directory follows the request; the name comes from
            // the executable either way.
            source = {dir + "/", exe.stem().string()};
        }
        number = IOGetHelpContextID(lookup, source, windowKey);
    });
    return number;
}

std::string CoreBridge::programName() const {
    const std::string& name = state_.config.files.ProgramName;
    return name.empty() ? "Varnex" : name;
}

std::string CoreBridge::executableName() const {
    if (!state_.config.files.ExecutableName.empty())
        return state_.config.files.ExecutableName;
    // Before start-up has filled the name in, it is derived from the path; stem drops the
    // directory and the last extension, so /opt/suite/varnex.bin gives varnex.
    return std::filesystem::path(executablePathOf(request_)).stem().string();
}

float CoreBridge::programVersion() const {
    return kProgramVersion;
}

} // namespace varnex::app
