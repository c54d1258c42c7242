#include "app/DriftWindowLauncher.h"

#include "app/CoreBridge.h"
#include "app/FormMain.h"
#include "app/HelpWindow.h"
#include "commandline/SearchDriftRows.h"
#include "driftview/DriftWindow.h"

#include <memory>

namespace varnex::app {

void installDriftWindow(FormMain& window, CoreBridge& core) {
    // The folder last saved into, for the next Drift window's save dialogs.
    auto saveFolder = std::make_shared<QString>();
    window.setDriftHook([&window, &core, saveFolder](const std::vector<SearchReportRow>& rows) {
        const LastSearch& last = core.lastSearch();
        driftview::DriftWindowSetup setup;
        setup.title = QString::fromStdString(cli::searchTitle(last.criteria));
        setup.criteriaKey = QString::fromStdString(cli::searchCriteriaKey(last.criteria));
        setup.fileStem = QString::fromStdString(cli::searchFileStem(last.criteria));
        setup.criteriaColumns = cli::searchCriteriaColumns(last.criteria);
        setup.saveFolder = *saveFolder;
        setup.zeroBeamRows = last.zeroBeamRows;
        setup.incompleteness = QString::fromStdString(incompletenessText(last.reach));
        // A window of its own that stays above the main window and goes with it.
        auto* drift = new driftview::DriftWindow(cli::searchDriftRows(rows), setup, &window);
        drift->setWindowFlag(Qt::Window);
        drift->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(drift, &driftview::DriftWindow::reportLineChosen, &window,
                         [&window](int line) {
                             if (line >= 0)
                                 window.selectReportLine(static_cast<std::size_t>(line));
                         });
        installHelpKey(*drift, QStringLiteral("Drift"), [] { return 0; });
        QObject::connect(drift, &driftview::DriftWindow::saveFolderChosen, &window,
                         [saveFolder](const QString& folder) { *saveFolder = folder; });
        drift->show();
    });
}

} // namespace varnex::app
