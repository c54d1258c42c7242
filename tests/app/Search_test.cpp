#include "AppHarness.h"
#include "FormStatus.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <set>

namespace varnex::test {

namespace {

cli::CliOptions recurse() {
    cli::CliOptions options;
    options.recurse = true;
    return options;
}

QString logText(const AppHarness<>& app) {
    return app.find<QTextEdit>("TextLog")->toPlainText();
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aSearchWritesTheReportIntoTheLogAndShowsTheSummary() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        std::size_t driftRows = 0;
        app.window->setDriftHook(
            [&driftRows](const std::vector<SearchReportRow>& rows) { driftRows = rows.size(); });
        // The start-up's banner reaches the log with the timer's first tick.
        QVERIFY(QTest::qWaitFor([&] { return !logText(app).isEmpty(); }));
        app.ui.messages.clear();
        auto* search = app.find<QPushButton>("CommandSearch");
        QTest::mouseClick(search, Qt::LeftButton);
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
        // The first time the search lets events through, the user stops it.
        app.ui.onProcessEvents = [&] {
            if (pressed || !status.isVisible())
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
        QTest::mouseClick(app.find<QPushButton>("CommandSearch"), Qt::LeftButton);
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

    void aCancelAfterARunDoesNotStopTheNext() {
        AppHarness<> app(VARNEX_DEMO_DIR, recurse());
        QVERIFY(app.start());
        app.core->requestCancel();
        app.ui.messages.clear();
        QTest::mouseClick(app.find<QPushButton>("CommandSearch"), Qt::LeftButton);
        QCOMPARE(app.ui.messages.size(), std::size_t{1});
        QCOMPARE(app.core->lastRows().size(), std::size_t{227});
    }
};

std::unique_ptr<QObject> makeSearchTest() {
    return std::make_unique<SearchTest>();
}

} // namespace varnex::test

#include "Search_test.moc"
