#pragma once
// The desktop program's one way into the core: the windows call these
// methods and never a routine of the core themselves. It owns the program's
// state, runs the start-up sequence, runs each search on a worker thread of
// its own, and turns the end of the program (ProgramEnded) into the
// programEnded signal.

#include "app/GuiThreadUserInterface.h"
#include "app/SearchEndNotes.h"
#include "commandline/CliOptions.h"
#include "search/SearchObserver.h"
#include "startup/ProgramState.h"
#include "survey/SurveyRun.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace varnex {
class LogControl;
class StatusWindow;
} // namespace varnex

namespace varnex::app {

class GuiThreadLogControl;

// What the last search found, for the Drift window.
struct LastSearch {
    SearchCriteria criteria;
    std::vector<SearchReportRow> rows;
    std::size_t zeroBeamRows = 0; // rows of searched files left out for a zero beam
    SearchReach reach;            // whether the rows are all the search could find
};

class CoreBridge : public QObject {
    Q_OBJECT

  public:
    // options pre-set the search boxes once start-up has filled them. ui
    // answers on the GUI thread, where the bridge is made.
    CoreBridge(UserInterface& ui, StartupRequest request, cli::CliOptions options = {});
    ~CoreBridge() override;
    CoreBridge(const CoreBridge&) = delete;
    CoreBridge& operator=(const CoreBridge&) = delete;

    bool ended() const { return ended_; }

    // The search state: the GUI thread leaves it alone while searching().
    SearchControls& controls() { return state_.session.controls; }
    const Configuration& config() const { return state_.config; }
    UserInterface& ui() { return ui_; }

    // Sets the search boxes as a user typing the options' texts would, in the
    // order of CliOptions (the Survey window's chosen series); a refusal is
    // left to the Search button to tell. Not while searching().
    void setSearchBoxes(const cli::CliOptions& boxes);

    // The start-up sequence until it has completed once, then the command
    // line's search options. True once complete.
    bool startUp();
    bool startupComplete() const { return state_.startup.complete(); }

    // A window event handler's own statement: skipped on failure unless
    // debug mode is on, when the failure is shown and the program ends.
    void statement(const std::function<void()>& body);

    // The log box, on the GUI thread; the search's writes reach it there.
    void setLogControl(LogControl* control);
    // The log timer: flushes the log, or has the running search flush it.
    void dumpLog();
    // A key typed into the log; while a search runs it waits for the search's end.
    void sendKey(int keyCode);
    void logFont();
    void toggleDiskLog(); // opens or closes the disk log
    void viewDiskLog();
    bool diskLogOpen() const { return state_.log.DiskLogOpen; }
    bool debugMode() const { return state_.log.DebugMode; }
    void setDebugMode(bool on) { state_.log.DebugMode = on; }
    // The Extended Format mark: toggled by its menu item, read by nothing else.
    bool extendedFormat() const { return extendedFormat_; }
    void setExtendedFormat(bool on) { extendedFormat_ = on; }
    bool statusAlwaysOnTop() const { return state_.config.settings.software.StatusAlwaysOnTop; }

    // The Search button: starts the search on the worker thread and returns;
    // searchFinished tells its end. status and the observer, when given, are
    // called on the worker and must outlive the search.
    void search(StatusWindow& status, SearchObserver* observer = nullptr);
    bool searching() const { return searching_; }
    // The Survey button: the survey of the directory in the search boxes
    // (with their sub-directory and deadtime choices and the search's
    // readers) on the worker thread, which it holds as a search does:
    // searching() is true and searchStarted and searchFinished are told, then
    // surveyFinished. Cancel stops it as it stops a search. status and the
    // observer are called on the worker and must outlive the survey.
    void survey(StatusWindow& status, survey::SurveyObserver* observer = nullptr);
    // What the last survey found; empty before one. Shared, not copied, by
    // the window that shows it.
    const survey::SurveyResult& lastSurvey() const { return *lastSurvey_; }
    std::shared_ptr<const survey::SurveyResult> sharedLastSurvey() const { return lastSurvey_; }
    // How the last survey was made (its directory, walk and rules), for its report.
    const survey::SurveySettings& lastSurveySettings() const { return lastSurveySettings_; }
    // Any thread: the running search stops after its current database.
    void requestCancel() { state_.session.CancelRequested = true; }
    bool cancelRequested() const { return state_.session.CancelRequested; }
    // Stops a running search and waits for its end without asking the user
    // anything more: the windows are going away.
    void abandonSearch();
    // The rows the last search reported.
    const std::vector<SearchReportRow>& lastRows() const { return lastSearch_.rows; }
    const LastSearch& lastSearch() const { return lastSearch_; }

    // A window's help context number; before start-up the executable's (or
    // the requested program) directory holds the help context file.
    int helpContext(const std::string& windowKey);
    std::string programName() const;    // "Varnex"
    std::string executableName() const; // as the platform reports it, without extension
    float programVersion() const;

  Q_SIGNALS:
    void searchStarted();
    // The rows and the log are the GUI thread's again.
    void searchFinished();
    // After searchFinished: lastSurvey() holds the survey's result. Not told
    // of a survey abandoned (abandonSearch) or ended by the program's end.
    void surveyFinished();
    // Told once when the program ends at once (a start-up failure, a failing
    // handler statement in debug mode): the front end closes its windows.
    void programEnded();

  private:
    // Runs body; ProgramEnded becomes the programEnded signal.
    void guarded(const std::function<void()>& body);
    void endProgram();
    // On the worker: what the search does while it waits or lets events run.
    void searchPaused();
    void finishSearch(bool programEnds);

    GuiThreadUserInterface ui_;
    ProgramState state_;
    std::unique_ptr<GuiThreadLogControl> logControl_;
    cli::CliOptions options_;
    StartupRequest request_;
    bool optionsApplied_ = false;
    bool extendedFormat_ = false;
    bool ended_ = false;
    LastSearch lastSearch_;
    std::shared_ptr<const survey::SurveyResult> lastSurvey_ =
        std::make_shared<const survey::SurveyResult>();
    survey::SurveySettings lastSurveySettings_;
    std::jthread worker_;
    bool searching_ = false;
    bool abandoning_ = false; // abandonSearch waits for the worker's end
    std::atomic<bool> flushRequested_ = false;
    std::vector<int> keysDuringSearch_;
};

} // namespace varnex::app
