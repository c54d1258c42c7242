#include "app/DriftWindowLauncher.h"

#include "app/CoreBridge.h"
#include "app/FormMain.h"
#include "commandline/SearchDriftRows.h"
#include "driftview/DriftWindow.h"

namespace varnex::app {

void installDriftWindow(FormMain& window, CoreBridge& core) {
    window.setDriftHook([&window, &core](const std::vector<SearchReportRow>& rows) {
        const LastSearch& last = core.lastSearch();
        driftview::DriftWindowSetup setup;
        setup.title = QString::fromStdString(cli::searchTitle(last.criteria));
        setup.criteriaKey = QString::fromStdString(cli::searchCriteriaKey(last.criteria));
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
        drift->show();
    });
}

} // namespace varnex::app
