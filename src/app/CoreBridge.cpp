#include "app/CoreBridge.h"

#include "commandline/SearchOptions.h"
#include "failure/HandlerStatement.h"
#include "io/DiskLog.h"
#include "io/DiskLogCommands.h"
#include "io/HelpContext.h"
#include "io/LogFont.h"
#include "platform/ProgramLocation.h"
#include "search/VarnexSearch.h"
#include "version/Version.h"

#include <filesystem>

namespace varnex::app {

namespace {

// Keeps what the Drift window needs of the run, and passes everything on.
class RowKeeper : public SearchObserver {
  public:
    RowKeeper(LastSearch& last, SearchObserver* next) : last_(last), next_(next) {}
    void searchStarted(const SearchCriteria& criteria, bool deadtime) override {
        last_ = LastSearch{};
        last_.criteria = criteria;
        if (next_)
            next_->searchStarted(criteria, deadtime);
    }
    void filesFound(const PathList& files) override {
        if (next_)
            next_->filesFound(files);
    }
    void theoreticalPosition(float position) override {
        if (next_)
            next_->theoreticalPosition(position);
    }
    void fileStarted(std::size_t index, const std::string& path) override {
        rowsOfFile_ = 0;
        if (next_)
            next_->fileStarted(index, path);
    }
    void fileFinished(std::size_t index, SearchFileStatus status, std::int32_t count) override {
        // The record count counts every row of the query, reported or not; a
        // file that stopped the run has no count to compare with.
        if (status == SearchFileStatus::Searched && count > 0 &&
            static_cast<std::size_t>(count) > rowsOfFile_)
            last_.zeroBeamRows += static_cast<std::size_t>(count) - rowsOfFile_;
        if (next_)
            next_->fileFinished(index, status, count);
    }
    void rowReported(const SearchReportRow& row) override {
        last_.rows.push_back(row);
        ++rowsOfFile_;
        if (next_)
            next_->rowReported(row);
    }
    void searchEnded(SearchOutcome outcome, std::int32_t lineCount) override {
        if (next_)
            next_->searchEnded(outcome, lineCount);
    }

  private:
    LastSearch& last_;
    SearchObserver* next_;
    std::size_t rowsOfFile_ = 0;
};

std::string executablePathOf(const StartupRequest& request) {
    return request.ExecutablePath.empty() ? executablePath() : request.ExecutablePath;
}

} // namespace

CoreBridge::CoreBridge(UserInterface& ui, StartupRequest request, cli::CliOptions options)
    : state_(ui, request), options_(std::move(options)), request_(std::move(request)) {}

CoreBridge::~CoreBridge() {
    state_.log.control = nullptr;
    closeDiskLog(state_.log);
}

void CoreBridge::guarded(const std::function<void()>& body) {
    if (ended_)
        return;
    try {
        body();
    } catch (const ProgramEnded&) {
        ended_ = true;
        if (onProgramEnded)
            onProgramEnded();
    }
}

bool CoreBridge::activate() {
    guarded([&] {
        if (!state_.startup.activate() || optionsApplied_)
            return;
        optionsApplied_ = true;
        extendedFormat_ = state_.config.settings.software.ExtendedFormat;
        const std::string problem =
            cli::applySearchOptions(state_.failure, state_.config, state_.session, options_);
        if (!problem.empty())
            ui().showMessage(MessageIcon::Warning, problem, programName());
    });
    return !ended_ && state_.startup.complete();
}

void CoreBridge::statement(const std::function<void()>& body) {
    guarded([&] { handlerStatement(state_.failure, state_.log.DebugMode, programName(), body); });
}

void CoreBridge::setLogControl(LogControl* control) {
    state_.log.control = control;
}

void CoreBridge::dumpLog() {
    guarded([&] { IODumpLog(state_.log); });
}

void CoreBridge::sendKey(int keyCode) {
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
    guarded([&] {
        RowKeeper keeper(lastSearch_, observer);
        CommandSearchClick(state_.failure, state_.config, state_.log, state_.session, status,
                           &keeper);
    });
}

int CoreBridge::helpContext(const std::string& windowKey) {
    int number = 1;
    guarded([&] {
        HelpContextSource source = helpContextSource(state_.config.files);
        if (source.ProgramDirectory.empty()) {
            // Before start-up: where InitFiles will look.
            const std::filesystem::path exe(executablePathOf(request_));
            const std::string dir = request_.RequestedProgramDirectory.empty()
                                        ? exe.parent_path().string()
                                        : request_.RequestedProgramDirectory;
            source = {dir + "/", exe.stem().string()};
        }
        number = IOGetHelpContextID(state_.failure, source, windowKey);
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
    return std::filesystem::path(executablePathOf(request_)).stem().string();
}

float CoreBridge::programVersion() const {
    return kProgramVersion;
}

} // namespace varnex::app
