#include "app/DesktopApplication.h"

#include "app/CoreBridge.h"
#include "app/DriftWindowLauncher.h"
#include "app/FormMain.h"
#include "app/QtUserInterface.h"
#include "app/SingleInstance.h"
#include "commandline/CliOptions.h"
#include "commandline/DirectoryOptions.h"
#include "platform/ProgramLocation.h"

#include <QApplication>
#include <QMessageBox>

#include <filesystem>
#include <iostream>
#include <sstream>

namespace varnex::app {

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitStartupEnded = 3;

} // namespace

int runDesktop(int argc, char** argv, const std::function<void(FormMain&)>& extend) {
    const std::string executable = invokedExecutablePath(argc > 0 ? argv[0] : nullptr);
    const std::string name = std::filesystem::path(executable).filename().string();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const cli::CliParse parse = cli::parseCliOptions(args);
    if (parse.options.help || parse.options.version) {
        std::cout << (parse.options.help ? cli::cliHelpText(name) : cli::cliVersionText(name));
        return 0;
    }
    const std::string problem =
        parse.error.empty() ? cli::checkDirectoryOptions(parse.options) : parse.error;
    if (!problem.empty()) {
        std::ostringstream text;
        cli::printUsageError(text, name, problem);
        std::cerr << text.str();
        QMessageBox::warning(nullptr, QStringLiteral("Varnex"), QString::fromStdString(text.str()));
        return kExitUsage;
    }

    QtUserInterface ui;
    SingleInstance instance;
    if (!instance.claim(ui))
        return kExitStartupEnded;
    const std::string programDirectory = parse.options.programDirectory.empty()
                                             ? defaultProgramDirectory()
                                             : parse.options.programDirectory;
    if (!cli::isProgramDirectory(programDirectory)) {
        // Start-up would make UserData/ there before it found KESTRUM.INI missing.
        ui.showMessage(MessageIcon::Warning,
                       "There is no KESTRUM.INI in " + programDirectory +
                           ": not a program directory of the suite. Name one with "
                           "--program-dir or $VARNEX_PROGRAM_DIRECTORY.",
                       "Varnex");
        return kExitStartupEnded;
    }

    StartupRequest request;
    request.ExecutablePath = executable;
    request.RequestedProgramDirectory = programDirectory;
    CoreBridge core(ui, std::move(request), parse.options);
    FormMain window(core);
    int status = 0;
    core.onProgramEnded = [&status] {
        status = kExitStartupEnded;
        QApplication::exit(status);
    };
    installDriftWindow(window, core);
    if (extend)
        extend(window);
    window.show();
    window.activateWindow();
    const int result = QApplication::exec();
    return core.ended() ? status : result;
}

} // namespace varnex::app
