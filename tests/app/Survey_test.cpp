// The Survey window of the desktop program on a copy of the demo
// installation: the menu item and button, the survey on the worker thread
// with the status window, the table, and a chosen series' Drift window.
#include "AppHarness.h"
#include "DialogAnswerer.h"
#include "app/DriftWindowLauncher.h"
#include "app/FormStatus.h"
#include "app/StatusWindowFeed.h"
#include "app/SurveyWindowLauncher.h"
#include "driftview/DriftWindow.h"
#include "survey/SurveyReportRows.h"
#include "surveyview/SeriesTableModel.h"
#include "surveyview/SurveyWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <atomic>

namespace varnex::test {

namespace {

using surveyview::SeriesTableModel;

// Default options with only recurse switched on. SurveyApp passes them to its harness; the test of
// the menu item and button builds its harness without them.
cli::CliOptions recurse() {
    cli::CliOptions options;
    options.recurse = true;
    return options;
}

// The demo installation with the Drift and Survey windows installed, started.
struct SurveyApp : AppHarness<> {
    // The constructor installs the windows but does not call start(): each test calls it and
    // checks its result.
    SurveyApp() : AppHarness<>(VARNEX_DEMO_DIR, recurse()) {
        // installDriftWindow runs first because its result is an argument of installSurveyWindow.
        // That hand-over is what lets a series picked in the Survey window open in the Drift
        // window.
        app::installSurveyWindow(*window, *core, app::installDriftWindow(*window, *core));
    }

    // Runs start (a survey) and waits for the survey's end; an event loop of
    // its own, as AppHarness::search has.
    bool survey(const std::function<void()>& start) {
        // Connected before start() runs, so the end of the survey cannot slip by between starting
        // it and waiting for it.
        QEventLoop untilEnd;
        QObject::connect(core.get(), &app::CoreBridge::surveyFinished, &untilEnd,
                         &QEventLoop::quit);
        // A survey that hangs ends the wait after 60 seconds; searching() is then still true and
        // the method returns false.
        QTimer::singleShot(60000, &untilEnd, &QEventLoop::quit);
        start();
        // If start() began nothing, or the survey is already over, no surveyFinished will come to
        // end the loop, and exec() would sit out the whole minute.
        if (core->searching())
            untilEnd.exec();
        // Also true when start() never began a survey, so callers still have to check the result
        // or what happened inside start.
        return !core->searching();
    }
    bool pressSurvey() {
        return survey(
            [this] { QTest::mouseClick(find<QPushButton>("CommandSurvey"), Qt::LeftButton); });
    }

    // Looks the window up by object name and gives null while there is none, which the closing
    // test relies on. The object tree of the main window owns the result.
    surveyview::SurveyWindow* surveyWindow() const {
        return window->findChild<surveyview::SurveyWindow*>(QStringLiteral("surveyWindow"));
    }
};

QTableView* tableOf(const surveyview::SurveyWindow& window) {
    return window.findChild<QTableView*>(QStringLiteral("surveyTable"));
}

// Reads the view's own model from top to bottom, so the texts come in the order shown and without
// the rows filtered out. The sorting and filter checks depend on that.
QStringList column(const QTableView& table, int column) {
    QStringList texts;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        texts << table.model()->index(row, column).data().toString();
    return texts;
}

// Cancels the survey when its first database is done, noting whether any
// call came on the GUI thread.
class CancellingObserver : public survey::SurveyObserver {
  public:
    // Keeps a reference, so the core has to outlive the observer.
    explicit CancellingObserver(app::CoreBridge& core) : core_(core) {}
    void filesFound(const PathList&) override { note(); }
    // The cancel is requested from inside the callback, while the survey is still running, and
    // again for any further file that finishes.
    void fileFinished(std::size_t, const survey::SurveyFile&) override {
        note();
        core_.requestCancel();
    }
    // Atomic because the survey's callbacks write these on the worker thread while the test reads
    // them on the GUI thread.
    std::atomic<bool> onGuiThread = false;
    std::atomic<int> calls = 0;

  private:
    // Once set, onGuiThread stays set, so a single call on the application object's thread is
    // remembered however many others follow.
    void note() {
        ++calls;
        onGuiThread = onGuiThread || QThread::currentThread() == qApp->thread();
    }
    app::CoreBridge& core_;
};

} // namespace

class SurveyTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Goes through three states: no Survey window installed, installed but not started, and
    // started. Only the last enables the button and the menu item.
    void theOutputMenuItemAndTheButtonBesideDriftWaitForTheInstallation() {
        // A plain AppHarness, since SurveyApp would install the windows at once and the first
        // state could not be seen.
        AppHarness<> app(VARNEX_DEMO_DIR);
        auto* button = app.find<QPushButton>("CommandSurvey");
        auto* item = app.window->findChild<QAction*>(QStringLiteral("menuOutputSurvey"));
        QVERIFY(button && item);
        QCOMPARE(button->text(), QStringLiteral("S&urvey"));
        QCOMPARE(item->text(), QStringLiteral("S&urvey..."));
        QVERIFY(
            app.window->findChild<QMenu*>(QStringLiteral("menuOutput"))->actions().contains(item));
        // Beside Drift, whose caption stays.
        auto* drift = app.find<QPushButton>("CommandDrift");
        QCOMPARE(drift->text(), QStringLiteral("&Drift"));
        // The same y puts both buttons on one row; an x beyond Drift's right edge means they do
        // not overlap.
        QCOMPARE(button->y(), drift->y());
        QVERIFY(button->x() > drift->geometry().right());
        // Nothing to show a survey in, then no installation yet: disabled.
        QVERIFY(!button->isEnabled() && !item->isEnabled());
        app::installSurveyWindow(*app.window, *app.core,
                                 app::installDriftWindow(*app.window, *app.core));
        QVERIFY(!button->isEnabled() && !item->isEnabled());
        QVERIFY(app.start());
        QVERIFY(button->isEnabled() && item->isEnabled());
        QVERIFY(!drift->isEnabled()); // Drift still waits for a search
    }

    // Starts the survey from the menu item, where the other tests press the button or call the
    // core, then checks the window against the core's own result.
    void aSurveyOfTheDemoShowsEverySeriesSortedAndFiltered() {
        SurveyApp app;
        QVERIFY(app.start());
        auto* progress =
            app.window->statusWindow().findChild<QProgressBar*>(QStringLiteral("ProgressSearch"));
        // A QVERIFY that fails inside the lambda leaves only the lambda: the failure is recorded,
        // but the wait and the checks after it still run.
        QVERIFY(app.survey([&] {
            app.window->findChild<QAction*>(QStringLiteral("menuOutputSurvey"))->trigger();
            // The pass runs on the worker: the main window waits, the status window shows.
            QVERIFY(app.core->searching());
            QVERIFY(!app.find<QPushButton>("CommandSearch")->isEnabled());
            QVERIFY(!app.find<QPushButton>("CommandSurvey")->isEnabled());
        }));
        const survey::SurveyResult& result = app.core->lastSurvey();
        QCOMPARE(result.outcome, survey::SurveyOutcome::Completed);
        // The bar counts databases: its maximum is the number of files in the result, and a
        // completed survey leaves it full.
        QCOMPARE(std::size_t(progress->maximum()), result.files.size());
        QCOMPARE(progress->value(), progress->maximum());
        QVERIFY(!app.window->statusWindow().isVisible());
        QVERIFY(app.find<QPushButton>("CommandSurvey")->isEnabled());

        surveyview::SurveyWindow* window = app.surveyWindow();
        QVERIFY(window && window->isVisible());
        QTableView* table = tableOf(*window);
        const int series = int(result.series.size());
        // With no series at all, the count and order checks below would pass without testing
        // anything.
        QVERIFY(series >= 8);
        QCOMPARE(table->model()->rowCount(), series);
        // The counts of the statuses add up to the series.
        int counted = 0;
        // Takes the text before the first space as the number, so a caption starting "3 " adds 3.
        // The name prefix keeps other tool buttons out of the sum.
        for (const QToolButton* status : window->findChildren<QToolButton*>())
            if (status->objectName().startsWith(QStringLiteral("surveyStatus_")))
                counted += status->text().section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(counted, series);
        // Most worrying first.
        QStringList ranks;
        // The expected order comes from the core's result, not from the table: status numbers
        // ascending, the lowest being the most worrying. They are sorted as text, which matches
        // number order while each has one digit.
        for (const survey::SurveySeries& s : result.series)
            ranks << QString::number(int(s.judgement.status));
        ranks.sort();
        QStringList shown;
        // kSortRole gives the status number behind the displayed text, in the order the table
        // shows its rows.
        for (int row = 0; row < series; ++row)
            shown << QString::number(table->model()
                                         ->index(row, SeriesTableModel::Status)
                                         .data(SeriesTableModel::kSortRole)
                                         .toInt());
        QCOMPARE(shown, ranks);

        // A click on the Rows heading sorts by the number of rows, both ways.
        QHeaderView* header = table->horizontalHeader();
        // The section's position is its left edge in the header's viewport, so five pixels right
        // and down is inside the Rows heading. The click goes to the viewport for the same reason.
        const QPoint rowsHeading(header->sectionViewportPosition(SeriesTableModel::Rows) + 5, 5);
        // The order is read back from the sort indicator, so the test does not presume which
        // direction the first click gives.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, rowsHeading);
            QCOMPARE(header->sortIndicatorSection(), int{SeriesTableModel::Rows});
            // Compared as numbers: as text, "10" would come before "9". Equal neighbours pass in
            // both directions.
            const QStringList rows = column(*table, SeriesTableModel::Rows);
            for (int row = 1; row < rows.size(); ++row)
                QVERIFY(header->sortIndicatorOrder() == Qt::AscendingOrder
                            ? rows[row - 1].toInt() <= rows[row].toInt()
                            : rows[row - 1].toInt() >= rows[row].toInt());
        }

        // F1 tells about the window, with no topic of the suite's help file.
        QString help;
        // Made before the key press so that it is ready when the help box opens. It copies the
        // text out first and then closes the box with reject().
        DialogAnswerer answer(
            [&help](QDialog& box) {
                help = box.findChild<QLabel*>(QStringLiteral("HelpText"))->text();
                box.reject();
            },
            QStringLiteral("HelpWindow"));
        QApplication::setActiveWindow(window); // the offscreen platform activates none itself
        QTest::keyClick(window, Qt::Key_F1);
        QVERIFY(answer.answered());
        QVERIFY(help.contains(QStringLiteral("The <b>Survey</b> window")));
        QVERIFY(!help.contains(QStringLiteral("Topic")));

        // The filter box keeps the series on TAP.
        QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("surveyFilter")),
                         QStringLiteral("tap"));
        const QStringList crystals = column(*table, SeriesTableModel::Crystal);
        // Not empty and fewer than all series: the filter kept something and removed something.
        // The typed text is lower case, so the match has to ignore case.
        QVERIFY(!crystals.isEmpty() && crystals.size() < series);
        for (const QString& crystal : crystals)
            QCOMPARE(crystal.toUpper(), QStringLiteral("TAP"));
    }

    // Follows one series from the table through the search boxes to the Drift window, then
    // searches with those boxes to show that they describe the same rows.
    void doubleClickingASeriesSetsTheSearchBoxesAndOpensItsDriftWindow() {
        SurveyApp app;
        QVERIFY(app.start());
        QVERIFY(app.pressSurvey());
        const survey::SurveyResult& result = app.core->lastSurvey();
        // A series the boxes do not show yet (start-up set Si ka ... standard 14).
        auto chosen = std::find_if(
            result.series.begin(), result.series.end(), [](const survey::SurveySeries& s) {
                // Element and motor both have to differ from the start-up boxes, or a double-click
                // that changed nothing could pass. A series without rows would leave nothing to
                // compare.
                return !s.rows.empty() && s.key.element != "Si" && s.key.motor != 1;
            });
        QVERIFY(chosen != result.series.end());
        QTableView* table = tableOf(*app.surveyWindow());
        int row = 0;
        // The table is sorted, so the series' position in the result is not its row. The first row
        // agreeing in standard, element and crystal is taken; running off the end fails the test.
        while (table->model()->index(row, SeriesTableModel::Standard).data().toString() !=
                   QString::number(chosen->key.standard) ||
               table->model()->index(row, SeriesTableModel::Element).data().toString() !=
                   QString::fromStdString(chosen->key.element) ||
               table->model()->index(row, SeriesTableModel::Crystal).data().toString() !=
                   QString::fromStdString(chosen->key.crystal))
            QVERIFY(++row < table->model()->rowCount());
        // visualRect is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the table itself.
        const QRect cell = table->visualRect(table->model()->index(row, SeriesTableModel::Element));
        // A double-click: the first click's press and release, then the second's.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());

        QCOMPARE(app.comboText("ComboElement"), QString::fromStdString(chosen->key.element));
        QCOMPARE(app.comboText("ComboXRay"), QString::fromStdString(chosen->key.xray));
        // The motor box shows the series' spectrometer text, not the motor number of its key.
        QCOMPARE(app.comboText("ComboMotor"), QString::fromStdString(chosen->spectrometer));
        QCOMPARE(app.comboText("ComboCrystal"), QString::fromStdString(chosen->key.crystal));
        QCOMPARE(app.lineText("TextKeV").toFloat(), chosen->key.kilovolts);
        QCOMPARE(app.lineText("TextStandard").toInt(), int{chosen->key.standard});

        auto* drift = app.window->findChild<driftview::DriftWindow*>(QStringLiteral("driftWindow"));
        QVERIFY(drift && drift->isVisible());
        QVERIFY(drift->windowTitle().contains(QStringLiteral("Standard %1: %2 %3")
                                                  .arg(chosen->key.standard)
                                                  .arg(QString::fromStdString(chosen->key.element),
                                                       QString::fromStdString(chosen->key.xray))));
        QCOMPARE(drift->analysis().rows.size(), chosen->drift.rows.size());
        // The survey keeps rows with a zero beam in two counts, one in the drift analysis and one
        // in the series; 1 and 2 there have to appear as 3 in the Drift window.
        QCOMPARE(drift->analysis().zeroBeamRows,
                 chosen->drift.zeroBeamRows + std::size_t(chosen->zeroBeamRows));

        // The boxes now search for exactly the series' rows.
        const std::vector<SearchReportRow> rows = survey::reportRows(result, *chosen);
        QVERIFY(app.search());
        QCOMPARE(app.core->lastRows().size(), rows.size());
        // Compared line by line, so the order of the rows has to agree as well as their number.
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(app.core->lastRows()[i].reportLine, rows[i].reportLine);
    }

    void closingTheMainWindowDuringASurveyCancelsItAndShowsNothing() {
        SurveyApp app;
        QVERIFY(app.start());
        QVERIFY(app.survey([&] {
            // Pressing the button and closing the window within one start function puts the close
            // in the middle of the survey.
            QTest::mouseClick(app.find<QPushButton>("CommandSurvey"), Qt::LeftButton);
            // The survey's end can only arrive once this returns to the event loop.
            QVERIFY(!app.window->close());
            QVERIFY(app.core->cancelRequested());
        }));
        // The window goes only after the survey has ended, at some later turn of the event loop,
        // so this polls instead of checking once.
        QTRY_VERIFY(!app.window->isVisible());
        QCOMPARE(app.core->lastSurvey().outcome, survey::SurveyOutcome::Cancelled);
        // The cancelled survey must not even have created its window.
        QCOMPARE(app.surveyWindow(), nullptr);
    }

    void cancelStopsTheSurveyWhichNeverRunsOnTheGuiThread() {
        SurveyApp app;
        QVERIFY(app.start());
        // The feed and the observer live on this stack frame and are used during the survey;
        // app.survey() waits for its end before they go.
        app::StatusWindowFeed feed;
        CancellingObserver observer(*app.core);
        // Calls the core directly because the button offers no way to pass an observer.
        QVERIFY(app.survey([&] { app.core->survey(feed, &observer); }));
        // Without any calls, the check that none came on the GUI thread would prove nothing.
        QVERIFY(observer.calls > 1);
        QVERIFY(!observer.onGuiThread);
        QCOMPARE(app.core->lastSurvey().outcome, survey::SurveyOutcome::Cancelled);
        // Unlike after closing the main window, a survey that is merely cancelled still shows its
        // window, with a header that says so.
        const QString header =
            app.surveyWindow()->findChild<QLabel*>(QStringLiteral("surveyHeader"))->text();
        QVERIFY2(header.contains(QStringLiteral("Cancelled after")), qPrintable(header));
        // A search after it is not cancelled by the survey's Cancel.
        QVERIFY(app.search());
        // 227 is the full count of the demo's rows; a cancel request left over from the survey
        // would cut the search short.
        QCOMPARE(app.core->lastRows().size(), std::size_t{227});
    }
};

// The test program's main function calls this for the argument "Survey" and owns the returned
// object, so the class itself can stay in this file.
std::unique_ptr<QObject> makeSurveyTest() {
    return std::make_unique<SurveyTest>();
}

} // namespace varnex::test

#include "Survey_test.moc"
