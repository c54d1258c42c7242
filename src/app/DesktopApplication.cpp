/*
 * Takes the desktop program from main()'s arguments to an exit status. The parsed command line
 * decides how far a run gets: an answered option returns before any Qt object exists, and the
 * other two stops need QApplication because they show a message box. Past those, the core and the
 * main window are built over the same request and options, and the event loop runs until the
 * window closes or the core ends the program. Each local object uses those declared above it, so
 * their order is also the reverse order of destruction.
 */
#include "app/DesktopApplication.h"

#include "app/CoreBridge.h"
#include "app/DriftWindowLauncher.h"
#include "app/FormMain.h"
#include "app/QtUserInterface.h"
#include "app/SingleInstance.h"
#include "app/SurveyWindowLauncher.h"
#include "commandline/FrontEndStart.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace varnex::app {

int runDesktop(int argc, char** argv, const std::function<void(FormMain&)>& extend) {
    using Stop = cli::FrontEndStart::Stop;
    const cli::FrontEndStart start =
        cli::startFrontEnd(cli::FrontEnd::Desktop, argc, argv, std::cout, std::cerr);
    if (start.stop == Stop::Answered) // before QApplication, which would need a display
        return start.exitStatus;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setDesktopFileName(QStringLiteral("varnex"));
    if (start.stop == Stop::UsageError) {
        QMessageBox::warning(nullptr, QStringLiteral("Varnex"),
                             QString::fromStdString(start.usageError));
        return start.exitStatus;
    }
    QtUserInterface ui;
    if (start.stop == Stop::NoProgramDirectory) {
        // Start-up would make UserData/ there before it found KESTRUM.INI missing.
        ui.showMessage(MessageIcon::Warning,
                       "There is no KESTRUM.INI in " + start.request.RequestedProgramDirectory +
                           ": not a program directory of the suite. Name one with "
                           "--program-dir or $VARNEX_PROGRAM_DIRECTORY.",
                       "Varnex");
        return start.exitStatus;
    }
    SingleInstance instance;
    if (!instance.claim(ui))
        return cli::kExitStartupEnded;

    CoreBridge core(ui, start.request, start.options);
    FormMain window(core);
    int status = cli::kExitOk;
    QObject::connect(&core, &CoreBridge::programEnded, [&status] {
        status = cli::kExitStartupEnded;
        QApplication::exit(status);
    });
    // The inner call runs first: it sets the Drift hook, and the opener it returns is passed on to
    // the Survey window.
    installSurveyWindow(window, core, installDriftWindow(window, core));
    if (extend)
        extend(window);
    window.show();
    window.activateWindow();
    const int result = QApplication::exec();
    // Once the core has ended, the status set by the handler counts, whatever exec() returned.
    return core.ended() ? status : result;
}

} // namespace varnex::app
