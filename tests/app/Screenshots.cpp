// Renders the main window after the demo search, the status window during it,
// the Drift window over its rows (its statistics, then its table of rows) and
// the Survey window of the demo to PNG files: screenshots OUTPUT_DIR DEMO_COPY
// (scripts/screenshots.sh).
#include "DialogAnswerer.h"
#include "app/CoreBridge.h"
#include "app/DriftWindowLauncher.h"
#include "app/FormAbout.h"
#include "app/FormMain.h"
#include "app/FormStatus.h"
#include "app/QtUserInterface.h"
#include "app/SurveyWindowLauncher.h"
#include "driftview/DriftWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <iostream>

namespace {

// Grabs the status window once the search is well under way (the search's
// pauses reach the GUI thread here).
class GrabbingUserInterface : public varnex::app::QtUserInterface {
  public:
    void processEvents() override {
        QtUserInterface::processEvents();
        if (++calls_ == 20 && status)
            status->grab().save(output + QStringLiteral("/status-window.png"));
    }
    QWidget* status = nullptr;
    QString output;

  private:
    int calls_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: screenshots OUTPUT_DIR DEMO_COPY\n";
        return 2;
    }
    GrabbingUserInterface ui;
    ui.output = QString::fromLocal8Bit(argv[1]);
    varnex::StartupRequest request;
    request.RequestedProgramDirectory = argv[2];
    varnex::cli::CliOptions options;
    options.recurse = true;
    varnex::app::CoreBridge core(ui, std::move(request), options);
    varnex::app::FormMain window(core);
    varnex::app::installSurveyWindow(window, core, varnex::app::installDriftWindow(window, core));
    ui.status = &window.statusWindow();
    window.show();
    window.activateWindow();
    if (!QTest::qWaitFor([&] { return core.startupComplete(); }, 10000))
        return 1;
    QTest::qWait(700); // the banner's flush
    varnex::test::DialogAnswerer summary(
        [&](QDialog& box) {
            box.grab().save(ui.output + QStringLiteral("/summary.png"));
            static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
        },
        QStringLiteral("MessageBox"));
    window.findChild<QPushButton*>(QStringLiteral("CommandSearch"))->click();
    if (!QTest::qWaitFor([&] { return !core.searching(); }, 60000))
        return 1;
    QTest::qWait(700); // the last lines' flush
    window.grab().save(ui.output + QStringLiteral("/main-window.png"));
    varnex::app::FormAbout about(core, &window);
    about.show();
    QTest::qWait(100);
    about.grab().save(ui.output + QStringLiteral("/about-box.png"));
    about.close();
    window.findChild<QPushButton*>(QStringLiteral("CommandDrift"))->click();
    auto* drift = window.findChild<QWidget*>(QStringLiteral("driftWindow"));
    if (!drift)
        return 1;
    drift->resize(1280, 760);
    QTest::qWait(300);
    drift->grab().save(ui.output + QStringLiteral("/drift-window.png"));
    // The rows beside the charts, the latest selected and so marked in both.
    drift->findChild<QTabWidget*>(QStringLiteral("driftTables"))->setCurrentIndex(1);
    auto* rows = drift->findChild<QTableView*>(QStringLiteral("driftRowTable"));
    rows->selectRow(rows->model()->rowCount() - 1);
    QTest::qWait(300);
    drift->grab().save(ui.output + QStringLiteral("/drift-rows.png"));
    drift->close();
    window.findChild<QPushButton*>(QStringLiteral("CommandSurvey"))->click();
    if (!QTest::qWaitFor([&] { return !core.searching(); }, 60000))
        return 1;
    auto* survey = window.findChild<QWidget*>(QStringLiteral("surveyWindow"));
    if (!survey)
        return 1;
    survey->findChild<QTableView*>(QStringLiteral("surveyTable"))->selectRow(2);
    QTest::qWait(300);
    survey->grab().save(ui.output + QStringLiteral("/survey-window.png"));
    return summary.answered() ? 0 : 1;
}
