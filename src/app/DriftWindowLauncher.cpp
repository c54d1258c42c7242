/*
 * Builds Drift windows from search rows and ties them to the main window. One opener serves both
 * the main window's hook, which feeds it the last search, and any caller that has rows of its own.
 * The copies of the opener share one save folder through a shared pointer: each new window starts
 * with it, and a window where another folder is chosen updates it.
 */
#include "app/DriftWindowLauncher.h"

#include "app/CoreBridge.h"
#include "app/FormMain.h"
#include "app/HelpWindow.h"
#include "commandline/SearchDriftRows.h"
#include "driftview/DriftWindow.h"

#include <memory>

namespace varnex::app {

DriftWindowOpener installDriftWindow(FormMain& window, CoreBridge& core) {
    // The folder last saved into, for the next Drift window's save dialogs.
    auto saveFolder = std::make_shared<QString>();
    DriftWindowOpener open = [&window, saveFolder](const DriftSource& source) {
        driftview::DriftWindowSetup setup;
        setup.title = QString::fromStdString(cli::searchTitle(source.criteria));
        setup.criteriaKey = QString::fromStdString(cli::searchCriteriaKey(source.criteria));
        setup.fileStem = QString::fromStdString(cli::searchFileStem(source.criteria));
        setup.criteriaColumns = cli::searchCriteriaColumns(source.criteria);
        setup.saveFolder = *saveFolder;
        setup.zeroBeamRows = source.zeroBeamRows;
        setup.incompleteness = QString::fromStdString(source.incompleteness);
        auto* drift = new driftview::DriftWindow(cli::searchDriftRows(source.rows), setup, &window);
        drift->setWindowFlag(Qt::Window);
        // The main window owns each Drift window as its child; this attribute frees it as soon as
        // it is closed instead of at the end.
        drift->setAttribute(Qt::WA_DeleteOnClose);
        if (source.inLog)
            QObject::connect(drift, &driftview::DriftWindow::reportLineChosen, &window,
                             [&window](int line) {
                                 // A negative line is dropped before the cast, which would turn it
                                 // into a huge index.
                                 if (line >= 0)
                                     window.selectReportLine(static_cast<std::size_t>(line));
                             });
        installHelpKey(*drift, QStringLiteral("Drift"), [] { return 0; });
        QObject::connect(drift, &driftview::DriftWindow::saveFolderChosen, &window,
                         [saveFolder](const QString& folder) { *saveFolder = folder; });
        drift->show();
    };
    // The criteria and reach are read from the core when the hook is called, so they belong to the
    // search whose rows are passed in. The final true marks those rows as present in the log.
    window.setDriftHook([&core, open](const std::vector<SearchReportRow>& rows) {
        const LastSearch& last = core.lastSearch();
        open({last.criteria, rows, last.zeroBeamRows, incompletenessText(last.reach), true});
    });
    return open;
}

} // namespace varnex::app
