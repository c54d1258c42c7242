#pragma once
// The desktop program's one way into the core: the windows call these
// methods and never a routine of the core themselves. It owns the program's
// state, runs the start-up sequence on the first activation, and turns the
// end of the program (ProgramEnded) into the onProgramEnded call.

#include "commandline/CliOptions.h"
#include "search/SearchObserver.h"
#include "startup/ProgramState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnex {
class LogControl;
class StatusWindow;
} // namespace varnex

namespace varnex::app {

// What the last search found, for the Drift window.
struct LastSearch {
    SearchCriteria criteria;
    std::vector<SearchReportRow> rows;
    std::size_t zeroBeamRows = 0; // rows of searched files left out for a zero beam
};

class CoreBridge {
  public:
    // options pre-set the search boxes once start-up has filled them.
    CoreBridge(UserInterface& ui, StartupRequest request, cli::CliOptions options = {});
    ~CoreBridge();
    CoreBridge(const CoreBridge&) = delete;
    CoreBridge& operator=(const CoreBridge&) = delete;

    // Told once when the program ends at once (a start-up failure, a failing
    // handler statement in debug mode): the front end closes its windows.
    std::function<void()> onProgramEnded;
    bool ended() const { return ended_; }

    SearchControls& controls() { return state_.session.controls; }
    const Configuration& config() const { return state_.config; }
    UserInterface& ui() { return state_.failure.ui; }

    // The main window's activation: the start-up sequence until it has
    // completed once, then the command line's search options. True once complete.
    bool activate();
    bool startupComplete() const { return state_.startup.complete(); }

    // A window event handler's own statement: skipped on failure unless
    // debug mode is on, when the failure is shown and the program ends.
    void statement(const std::function<void()>& body);

    void setLogControl(LogControl* control);
    void dumpLog();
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

    // The Search button. The observer, when given, hears the run too.
    void search(StatusWindow& status, SearchObserver* observer = nullptr);
    void requestCancel() { state_.session.CancelRequested = true; }
    bool cancelRequested() const { return state_.session.CancelRequested; }
    // The rows the last search reported.
    const std::vector<SearchReportRow>& lastRows() const { return lastSearch_.rows; }
    const LastSearch& lastSearch() const { return lastSearch_; }

    // A window's help context number; before start-up the executable's (or
    // the requested program) directory holds the help context file.
    int helpContext(const std::string& windowKey);
    std::string programName() const;    // "Varnex"
    std::string executableName() const; // as the platform reports it, without extension
    float programVersion() const;

  private:
    // Runs body; ProgramEnded becomes the onProgramEnded call.
    void guarded(const std::function<void()>& body);

    ProgramState state_;
    cli::CliOptions options_;
    StartupRequest request_;
    bool optionsApplied_ = false;
    bool extendedFormat_ = false;
    bool ended_ = false;
    LastSearch lastSearch_;
};

} // namespace varnex::app
