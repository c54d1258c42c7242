#include "AppHarness.h"
#include "DialogAnswerer.h"
#include "app/DriftWindowLauncher.h"
#include "app/FormStatus.h"
#include "app/SearchEndNotes.h"
#include "driftview/DriftWindow.h"
#include "support/ChildProcesses.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <set>

namespace varnex::test {

namespace fs = std::filesystem;

namespace {

// Notes a message box asked for off the GUI thread, where no window may be made.
class ThreadCheckingUserInterface : public RecordingUserInterface {
  public:
    void showMessage(MessageIcon icon, const std::string& text, const std::string& title) override {
        offGuiThread = offGuiThread || QThread::currentThread() != qApp->thread();
        RecordingUserInterface::showMessage(icon, text, title);
    }
    void setBusyPointer(bool busy) override {
        offGuiThread = offGuiThread || QThread::currentThread() != qApp->thread();
        RecordingUserInterface::setBusyPointer(busy);
    }
    bool offGuiThread = false;
};

cli::CliOptions recurse() {
    cli::CliOptions options;
    options.recurse = true;
    return options;
}

// Where each cell of a tab-separated line of the log ends, and where the next
// one starts, as the box lays them out.
struct CellEdges {
    std::vector<qreal> ends, starts;
};

CellEdges cellEdges(QTextEdit& log, const QTextBlock& block) {
    log.document()->documentLayout()->blockBoundingRect(block); // lays it out
    const QTextLine line = block.layout()->lineAt(0);
    CellEdges edges;
    const QString text = block.text();
    for (qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0;
         tab = text.indexOf(QLatin1Char('\t'), tab + 1)) {
        edges.ends.push_back(line.cursorToX(int(tab)));
        edges.starts.push_back(line.cursorToX(int(tab + 1)));
    }
    edges.ends.push_back(line.cursorToX(int(text.size())));
    return edges;
}

template <class Ui> QString logText(const AppHarness<Ui>& app) {
    return app.template find<QTextEdit>("TextLog")->toPlainText();
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aSearchWritesTheReportIntoTheLogAndShowsTheSummary() {
        AppHarness<ThreadCheckingUserInterface> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        std::size_t driftRows = 0;
        app.window->setDriftHook(
            [&driftRows](const std::vector<SearchReportRow>& rows) { driftRows = rows.size(); });
        // The start-up's banner reaches the log with the timer's first tick.
        QVERIFY(QTest::qWaitFor([&] { return !logText(app).isEmpty(); }));
        app.ui.messages.clear();
        QVERIFY(app.search());
        QVERIFY(!app.ui.offGuiThread);
        QCOMPARE(app.ui.messages.size(), std::size_t{1});
        QCOMPARE(app.ui.messages[0],
                 (RecordedMessage{MessageIcon::Information,
                                  " 227 intensities matching the conditions specified were found",
                                  "VarnexSearch"}));
        QVERIFY(!app.window->statusWindow().isVisible());
        // The last lines arrive with the log timer's next tick.
        QVERIFY(QTest::qWaitFor([&] { return logText(app).count(QLatin1Char('\n')) >= 228; }));
        const QStringList lines = logText(app).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 228);
        QVERIFY(lines[0].startsWith(QStringLiteral("DateTime              \tSym-Xray")));
        QVERIFY(lines[1].contains(QStringLiteral("\t Si ka\t 1 TAP\t 15.00\t    14\t")));
        auto* drift = app.find<QPushButton>("CommandDrift");
        QVERIFY(drift->isEnabled());
        QTest::mouseClick(drift, Qt::LeftButton);
        QCOMPARE(driftRows, std::size_t{227});
        // The windows are the GUI thread's again: the about box opens and closes.
        DialogAnswerer about([](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); },
                             QStringLiteral("FormABOUT"));
        app.window->findChild<QAction*>(QStringLiteral("menuHelpAbout"))->trigger();
        QVERIFY(about.answered());
    }

    void theReportLinesUpUnderItsHeading_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("the installation's font") << QString() << 0;
        QTest::newRow("a proportional font chosen") << QStringLiteral("DejaVu Serif") << 15;
    }

    void theReportLinesUpUnderItsHeading() {
        QFETCH(QString, family);
        QFETCH(int, points);
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        if (!family.isEmpty()) {
            app.ui.scriptedFonts.push_back(
                FontChoice{family.toStdString(), double(points), false, false, false, false});
            app.window->findChild<QAction*>(QStringLiteral("menuOutputLogWindow"))->trigger();
        }
        // An emptied log keeps the stops.
        QVERIFY(QTest::qWaitFor([&] { return !logText(app).isEmpty(); }));
        app.window->findChild<QAction*>(QStringLiteral("menuClearAll"))->trigger();
        QVERIFY(app.search());
        // The last lines arrive with the log timer's next tick.
        QVERIFY(QTest::qWaitFor(
            [&] { return logText(app).count(QStringLiteral("\t Si ka\t")) == 227; }));
        auto* log = app.find<QTextEdit>("TextLog");
        const QTextBlock heading = log->document()->find(QStringLiteral("DateTime"), 0).block();
        QVERIFY(heading.text().startsWith(QStringLiteral("DateTime")));
        const CellEdges head = cellEdges(*log, heading);
        QCOMPARE(head.ends.size(), std::size_t{10});
        // Each column's values end where its heading does ("OnCount/Beam" is
        // wider than its numbers and than a tab), and no column runs into the next.
        int rows = 0;
        for (QTextBlock row = heading.next(); row.isValid() && rows < 227;
             row = row.next(), ++rows) {
            const CellEdges cells = cellEdges(*log, row);
            QVERIFY2(cells.ends.size() == head.ends.size(), qPrintable(row.text()));
            for (std::size_t i = 1; i < cells.ends.size(); ++i) {
                QVERIFY2(std::abs(cells.ends[i] - head.ends[i]) < 1,
                         qPrintable(row.text() + QStringLiteral(": column %1").arg(i + 1)));
                QVERIFY(cells.starts[i - 1] > cells.ends[i - 1]);
                QVERIFY(head.starts[i - 1] > head.ends[i - 1]);
            }
        }
        QCOMPARE(rows, 227);
    }

    void cancellingStopsAfterTheCurrentDatabase_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape key") << 1;
        QTest::newRow("close box") << 2;
    }

    void cancellingStopsAfterTheCurrentDatabase() {
        QFETCH(int, way);
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        app.ui.messages.clear();
        app::FormStatus& status = app.window->statusWindow();
        QString label;
        int progress = -1;
        bool pressed = false;
        // Once the first run database has been searched and shown (the search
        // lets events through after Search was pressed, then after each run
        // database), the user stops it.
        const int before = app.ui.processEventsCalls;
        app.ui.onProcessEvents = [&] {
            if (pressed || app.ui.processEventsCalls != before + 2)
                return;
            pressed = true;
            if (way == 0)
                QTest::mouseClick(status.findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&status, Qt::Key_Escape);
            else
                status.close();
        };
        app.ui.onProcessEvents = [&, press = app.ui.onProcessEvents] {
            press();
            label = status.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            progress = status.findChild<QProgressBar*>(QStringLiteral("ProgressSearch"))->value();
        };
        QVERIFY(app.search());
        QVERIFY(pressed);
        QVERIFY(app.ui.messages.empty()); // no summary
        QVERIFY(!status.isVisible());
        QVERIFY(label.startsWith(QStringLiteral("File : ")));
        QVERIFY(label.contains(QStringLiteral(" (contains  ")));
        QVERIFY(progress >= 1);
        QVERIFY(progress < status.findChild<QProgressBar*>()->maximum());
        std::set<std::string> files;
        for (const SearchReportRow& row : app.core->lastRows())
            files.insert(row.file);
        QCOMPARE(files.size(), std::size_t{1});
        QVERIFY(!app.ui.busy());
    }

    // Cancel while the reader of the next database stands still: the search
    // ends without waiting for the reader's time limit.
    void cancellingDuringAHungReaderEndsTheSearch() {
        cli::CliOptions options = recurse();
        options.jobs = 1; // one reader, a database or two ahead of the search
        AppHarness<> app(VARNEX_DEMO_DIR, options);
        QVERIFY(app.start());
        app.ui.messages.clear();
        app::FormStatus& status = app.window->statusWindow();
        const int before = app.ui.processEventsCalls;
        bool pressed = false;
        app.ui.onProcessEvents = [&] {
            if (pressed || app.ui.processEventsCalls != before + 2)
                return;
            pressed = true;
            // The first run database is done: the reader hangs where it is.
            for (const pid_t reader : childProcesses())
                kill(reader, SIGSTOP);
            // The search meanwhile takes what was read and comes to wait.
            QTimer::singleShot(200, &status, [&status] {
                QTest::mouseClick(status.findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            });
        };
        QVERIFY(app.search()); // within the harness's 60 s, not the reader's 120
        QVERIFY(pressed);
        QVERIFY(app.ui.messages.empty()); // neither the summary nor "gave no answer"
        QVERIFY(!status.isVisible());
        QVERIFY(!app.ui.busy());
        QVERIFY(childProcesses().empty()); // the readers were ended
    }

    void aCancelAfterARunDoesNotStopTheNext() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        app.core->requestCancel();
        app.ui.messages.clear();
        QVERIFY(app.search());
        QCOMPARE(app.ui.messages.size(), std::size_t{1});
        QCOMPARE(app.core->lastRows().size(), std::size_t{227});
    }

    // What the report may lack is said in the log after it: how far a
    // cancelled search got, a directory that could not be read.
    void theLogSaysWhatTheReportMayLack() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        app::FormStatus& status = app.window->statusWindow();
        app.ui.onProcessEvents = [&] {
            // Once the first run database is reported.
            if (status.findChild<QLabel*>(QStringLiteral("Label1"))
                    ->text()
                    .startsWith(QStringLiteral("File : ")))
                app.core->requestCancel();
        };
        QVERIFY(app.search());
        QVERIFY(QTest::qWaitFor([&] {
            return logText(app).endsWith(QStringLiteral("Search cancelled after 2 of 55 files.\n"));
        }));
        app.ui.onProcessEvents = nullptr;

        const fs::path runs = app.dir.path() / "UserData";
        fs::rename(runs, app.dir.path() / "moved");
        app.ui.messages.clear();
        QVERIFY(app.search());
        QCOMPARE(app.ui.messages.size(), std::size_t{1}); // No .MDB file were found
        const QString gone = QStringLiteral("Directory not read: %1 (No such file or directory).")
                                 .arg(QString::fromStdString(runs.string()));
        QVERIFY(QTest::qWaitFor([&] { return logText(app).contains(gone); }));
    }

    // The Drift window's save dialogs propose a name made of the criteria,
    // in the folder saved into last, also by an earlier Drift window.
    void theSaveDialogsProposeTheCriteriaInTheLastFolder() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        app::installDriftWindow(*app.window, *app.core);
        QVERIFY(app.start());
        QVERIFY(app.search());
        const QString folder = QString::fromStdString((app.dir.path() / "pictures").string());
        QVERIFY(QDir().mkpath(folder));
        const auto save = [&](const char* button, const QString& answer) {
            QTest::mouseClick(app.find<QPushButton>("CommandDrift"), Qt::LeftButton);
            auto* window =
                app.window->findChild<driftview::DriftWindow*>(QStringLiteral("driftWindow"));
            QString proposed;
            DialogAnswerer dialog([&](QDialog& box) {
                auto& files = static_cast<QFileDialog&>(box);
                proposed = files.selectedFiles().value(0);
                if (answer.isEmpty())
                    return box.reject();
                files.selectFile(answer);
                box.accept();
            });
            QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)),
                              Qt::LeftButton);
            window->close();
            delete window;
            return proposed;
        };
        QCOMPARE(QFileInfo(save("driftSavePng", folder + QStringLiteral("/a.png"))).fileName(),
                 QStringLiteral("Si-ka-1-TAP-15kV-std14.png"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/a.png")));
        QCOMPARE(save("driftSaveCsv", folder + QStringLiteral("/s.csv")),
                 folder + QStringLiteral("/Si-ka-1-TAP-15kV-std14.csv"));
        // The statistics say what was searched for on every line.
        QFile csv(folder + QStringLiteral("/s.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QVERIFY(lines[0].startsWith(
            "element,xray,spectrometer,crystal,kev,standard,since,until,breaks,unit,segment,"));
        // No given break starts either segment: its date and note are empty.
        QVERIFY(lines[1].startsWith("Si,ka,1,TAP,15,14,,,,row,1,,,2025-01-06,"));
        QVERIFY(lines[2].startsWith("Si,ka,1,TAP,15,14,,,,row,2,,,2026-02-26,"));
    }

    // F1 in the Drift window tells about that window, with no topic of the
    // suite's help file (the suite has no such window).
    void f1InTheDriftWindowShowsItsOwnHelp() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        app::installDriftWindow(*app.window, *app.core);
        QVERIFY(app.start());
        QVERIFY(app.search());
        QTest::mouseClick(app.find<QPushButton>("CommandDrift"), Qt::LeftButton);
        auto* window =
            app.window->findChild<driftview::DriftWindow*>(QStringLiteral("driftWindow"));
        QString text;
        DialogAnswerer answer(
            [&text](QDialog& help) {
                text = help.findChild<QLabel*>(QStringLiteral("HelpText"))->text();
                help.reject();
            },
            QStringLiteral("HelpWindow"));
        // The offscreen platform activates no window by itself.
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_F1);
        QVERIFY(answer.answered());
        QVERIFY(text.contains(QStringLiteral("The <b>Drift</b> window")));
        QVERIFY(!text.contains(QStringLiteral("Topic")));
    }

    // The notes after the report and the Drift window's mark, for each way
    // a search's rows can fall short.
    void theEndNotesSayWhatTheRowsLack_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("mark");
        QTest::newRow("complete") << 0 << QString() << QString();
        QTest::newRow("cancelled") << 1 << QStringLiteral("Search cancelled after 2 of 55 files.")
                                   << QStringLiteral("incomplete: cancelled after 2 of 55 files");
        QTest::newRow("two directories")
            << 2
            << QStringLiteral("Directory not read: /runs/a (Permission denied).|Directory not "
                              "read: /runs/b\\n (Permission denied).")
            << QStringLiteral("incomplete: 2 directories not read");
        QTest::newRow("fewer readers")
            << 3 << QStringLiteral("2 of 8 database readers could be started: Too many open files.")
            << QString();
    }
    void theEndNotesSayWhatTheRowsLack() {
        QFETCH(int, way);
        QFETCH(QString, notes);
        QFETCH(QString, mark);
        app::SearchReach reach;
        reach.outcome = way == 1 ? SearchOutcome::Cancelled : SearchOutcome::Completed;
        reach.files = 55;
        reach.filesFinished = way == 1 ? 2 : 55;
        if (way == 2)
            reach.unreadableDirectories = {{"/runs/a", "Permission denied"},
                                           {"/runs/b\n", "Permission denied"}};
        if (way == 3)
            reach.readers = app::SearchReach::Readers{2, 8, "Too many open files"};
        QStringList written;
        for (const std::string& note : app::searchEndNotes(reach))
            written << QString::fromStdString(note);
        QCOMPARE(written.join(QLatin1Char('|')), notes);
        QCOMPARE(QString::fromStdString(app::incompletenessText(reach)), mark);
    }

    void theDriftWindowShowsTheSearchAndAChosenPointSelectsItsReportLine() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        app::installDriftWindow(*app.window, *app.core);
        QVERIFY(app.start());
        auto* drift = app.find<QPushButton>("CommandDrift");
        QVERIFY(!drift->isEnabled()); // nothing searched yet
        QVERIFY(app.search());
        const std::vector<SearchReportRow>& rows = app.core->lastRows();
        QCOMPARE(rows.size(), std::size_t{227});
        // The last lines arrive with the log timer's next tick.
        QVERIFY(QTest::qWaitFor(
            [&] { return logText(app).contains(QString::fromStdString(rows.back().reportLine)); }));
        QTest::mouseClick(drift, Qt::LeftButton);
        auto* window =
            app.window->findChild<driftview::DriftWindow*>(QStringLiteral("driftWindow"));
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle().contains(QStringLiteral("Si ka")), true);
        // Two rows of the demo have a zero beam: not in the report, counted apart.
        std::size_t points = 0;
        for (const auto& segment : window->analysis().segments)
            points += segment.count();
        QCOMPARE(points, std::size_t{227});
        QCOMPARE(window->analysis().zeroBeamRows, std::size_t{2});

        for (std::size_t line : {std::size_t{0}, std::size_t{100}, rows.size() - 1}) {
            Q_EMIT window->reportLineChosen(static_cast<int>(line));
            auto* log = app.find<QTextEdit>("TextLog");
            QCOMPARE(log->textCursor().selectedText(),
                     QString::fromStdString(rows[line].reportLine));
        }
    }

    void theEventLoopNeverWaitsLongWhileLargeDatabasesAreSearched() {
        // Copies of the bench's large database (239 matching rows each) beside the demo's runs.
        constexpr int kCopies = 6;
        const auto addLargeDatabases = [](TempDir& dir) {
            const std::filesystem::path large =
                std::filesystem::path(VARNEX_DEMO_DIR) / "../bench/data/large.mdb";
            std::filesystem::create_directories(dir.path() / "UserData/large");
            for (int copy = 0; copy < kCopies; ++copy)
                std::filesystem::copy_file(large, dir.path() / "UserData/large" /
                                                      ("large" + std::to_string(copy) + ".mdb"));
        };
        AppHarness<> app(VARNEX_DEMO_DIR, recurse(), addLargeDatabases);
        QVERIFY(app.start());
        // A timer ticking every 5 ms: the longest gap between two ticks is the
        // longest the window could not repaint or take a Cancel click.
        QElapsedTimer clock;
        qint64 lastTick = -1;
        qint64 longestGap = 0;
        // Meanwhile nothing that reads or changes the search's state can be used.
        auto* search = app.find<QPushButton>("CommandSearch");
        const QWidget* element = app.find<QComboBox>("ComboElement");
        const QAction* debugMode =
            app.window->findChild<QAction*>(QStringLiteral("menuOutputDebugMode"));
        int ticksWhileSearching = 0;
        bool locked = true;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            if (lastTick >= 0)
                longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
            if (app.core->searching()) {
                ++ticksWhileSearching;
                locked = locked && !search->isEnabled() && !element->isEnabled() &&
                         !debugMode->isEnabled();
            }
        });
        clock.start();
        timer.start();
        QVERIFY(app.search());
        timer.stop();
        QCOMPARE(app.core->lastRows().size(), std::size_t{227 + kCopies * 239});
        qInfo("search %lld ms, longest gap between ticks %lld ms", clock.elapsed(), longestGap);
        QVERIFY2(longestGap < 100, "the event loop stood still for 100 ms or more");
        QVERIFY(ticksWhileSearching > 0);
        QVERIFY(locked);
        QVERIFY(search->isEnabled() && element->isEnabled() && debugMode->isEnabled());
    }

    void closingTheMainWindowDuringASearchCancelsItFirst() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        app.ui.messages.clear();
        bool stillOpen = false;
        app.ui.onProcessEvents = [&] {
            if (app.ui.processEventsCalls != 2) // the first database is done
                return;
            app.window->close();
            stillOpen = app.window->isVisible();
        };
        QVERIFY(app.search());
        QVERIFY(stillOpen);
        QVERIFY(app.ui.messages.empty()); // cancelled: no summary
        QVERIFY(QTest::qWaitFor([&] { return !app.window->isVisible(); }));
    }
};

std::unique_ptr<QObject> makeSearchTest() {
    return std::make_unique<SearchTest>();
}

} // namespace varnex::test

#include "Search_test.moc"
