// The Drift window on the demo installation's rows of standard 14, driven by
// its controls' object names, offscreen.

#include "driftview/DriftCharts.h"
#include "driftview/DriftWindow.h"
#include "driftview/StandardWindowSetup.h"
#include "driftview/WindowPlacement.h"
#include "support/DriftDemoRows.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLegendMarker>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

using namespace varnex;
using namespace varnex::driftview;

// Each test opens windows of its own and reads results back from widgets, files or `analysis()`,
// so the only state the tests share is `dir_` with the `drift.ini` in it. `init()` clears that one
// file between tests; pictures and CSV files saved there stay until the directory goes, so a test
// that saves should use file names of its own.
class DriftWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // `zeroBeamRows` is a number handed to the window, not something counted in the rows. The
    // header therefore says "2 with a zero beam left out" even in the test that opens the window
    // without rows.
    DriftWindowSetup setup() const {
        DriftWindowSetup s = standardWindowSetup(dir_.filePath(QStringLiteral("drift.ini")));
        s.zeroBeamRows = 2;
        return s;
    }

    // Shows the window at its design size, which the small offscreen screen
    // cuts, so that one session's points stand apart from the next one's;
    // its intensity chart, or nullptr when the chart did not grow.
    static QChartView* shownAtDesignSize(DriftWindow& w) {
        // The function returns a value, so it can't use QVERIFY, which returns nothing on failure.
        // It answers nullptr instead, and the caller checks that with a QVERIFY of its own.
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return nullptr;
        auto* view = w.findChild<QChartView*>(QStringLiteral("driftIntensityChart"));
        // The width before the resize is the yardstick for the wait below. `resize()` alone
        // doesn't prove that the chart has been laid out again, and point positions taken too
        // early would belong to the old layout.
        const qreal cutWidth = view->chart()->plotArea().width();
        w.resize(1400, 820);
        const bool grown =
            QTest::qWaitFor([&] { return view->chart()->plotArea().width() > cutWidth; });
        return grown ? view : nullptr;
    }

    // Where the first point within the limits is drawn, in the view's viewport.
    static QPoint firstPointInControl(QChartView* view) {
        // The series is found by its legend name, and its point 0 goes through three mappings:
        // values to chart coordinates, chart to scene, scene to viewport pixels. The series must
        // hold a point. Without a series of that name the result is (0, 0).
        for (QAbstractSeries* s : view->chart()->series())
            if (s->name() == QStringLiteral("In control")) {
                auto* points = qobject_cast<QScatterSeries*>(s);
                return view->mapFromScene(
                    view->chart()->mapToScene(view->chart()->mapToPosition(points->at(0), points)));
            }
        return {};
    }

    // The rows as a search over databases found out of time order hands them over.
    static std::vector<drift::DriftRow> rows() {
        std::vector<drift::DriftRow> r = test::driftDemoRows();
        std::rotate(r.begin(), r.begin() + 150, r.end());
        return r;
    }

    static QTableWidget* table(const DriftWindow& w) {
        return w.findChild<QTableWidget*>(QStringLiteral("driftStatisticsTable"));
    }

    // The statistics table's cell of a statistic (a row heading) and a segment.
    static QString cell(const DriftWindow& w, const QString& heading, int segment) {
        // `segment` is the table's column, counted from 0, and must have an item, since `item()`
        // gives null otherwise. An unknown heading yields a null string, which QCOMPARE treats as
        // equal to an empty one: a comparison with `QString()` holds for a missing row and for an
        // empty cell alike.
        QTableWidget* t = table(w);
        for (int row = 0; row < t->rowCount(); ++row)
            if (t->verticalHeaderItem(row)->text() == heading)
                return t->item(row, segment)->text();
        return {};
    }

    static void click(const DriftWindow& w, const char* name) {
        QPushButton* b = w.findChild<QPushButton*>(QLatin1String(name));
        // A failed QVERIFY2 returns from this helper only. The test is marked as failed but runs
        // on after the call.
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

  private Q_SLOTS:
    void init() {
        // QtTest calls this before each test function and each data row. The result is ignored
        // because there is often nothing to remove. Removing by name also clears the FIFO that one
        // of the tests puts in the file's place.
        QFile::remove(dir_.filePath(QStringLiteral("drift.ini")));
    } // no breaks remembered

    void opensWithEveryPointAndTheSuggestedSegments() {
        DriftWindow w(rows(), setup());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With the variable set to a path, the window is also saved there as a picture. No check
        // depends on it.
        if (qEnvironmentVariableIsSet("VARNEX_DRIFT_SCREENSHOT"))
            w.grab().save(qEnvironmentVariable("VARNEX_DRIFT_SCREENSHOT"));
        QCOMPARE(w.findChild<DriftCharts*>(QStringLiteral("driftCharts"))->pointCount(), 227);
        QCOMPARE(table(w)->columnCount(), 2);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftCountsLabel"))->text(),
                 QStringLiteral("227 rows in 2 segments; 2 with a zero beam left out"));
        // The suggested date lies midway between the sessions on either side: 11 days after
        // 2026-02-04 and 11 days before 2026-02-26. The two cells below check that those sessions
        // end and begin the segments.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftSuggestedLabel"))->text(),
                 QStringLiteral("Suggested: 2026-02-15"));
        QCOMPARE(cell(w, QStringLiteral("Last date"), 0), QStringLiteral("2026-02-04"));
        QCOMPARE(cell(w, QStringLiteral("First date"), 1), QStringLiteral("2026-02-26"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Drift - ") + setup().title);
    }

    void theWindowIsCutToTheScreenCentredOnItsParent_data() {
        QTest::addColumn<QSize>("design");
        QTest::addColumn<QRect>("parent");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected"); // the outer geometry
        const QSize design(1400, 820);
        // The frame adds 4 + 4 to the width and 30 + 4 to the height, so the design of 1400x820
        // needs 1408x854 on the outside. The expected rectangles below follow from these two
        // numbers. The test function has the same margins again, and the two must agree.
        const QMargins frame(4, 30, 4, 4);
        // 2560x1600 at 200 %: 1280x800, less a 32-pixel panel.
        QTest::newRow("200 %, cut to the screen")
            << design << QRect(200, 150, 900, 500) << QRect(0, 32, 1280, 768)
            << QRect(0, 32, 1280, 768);
        // 1920x1080 at 125 %: 1536x864, less a 40-pixel panel.
        QTest::newRow("125 %, cut in height, centred across")
            << design << QRect(300, 100, 900, 500) << QRect(0, 40, 1536, 824)
            << QRect(46, 40, 1408, 824);
        // The parent's centre is (600 + 400, 400 + 300) = (1000, 700). Half of the outer size, 704
        // and 427, taken from it gives the corner (296, 273). In the 125 % row the same sum across
        // is 750 - 704 = 46.
        QTest::newRow("100 %, centred on the parent")
            << design << QRect(600, 400, 800, 600) << QRect(0, 0, 2560, 1560)
            << QRect(QPoint(), design.grownBy(frame)).translated(296, 273);
        // Centring alone would put the corner at (2400 - 704, 1450 - 427) = (1696, 1023), past the
        // right and lower edges. It is pulled back to the last position that fits, (1152, 706).
        QTest::newRow("a parent at the edge: kept on the screen")
            << design << QRect(2200, 1300, 400, 300) << QRect(0, 0, 2560, 1560)
            << QRect(QPoint(), design.grownBy(frame)).translated(2560 - 1408, 1560 - 854);
        // An empty parent rectangle stands for no parent, and the window is centred on the
        // available area: (1920 - 1408) / 2 = 256 and (1050 - 854) / 2 = 98. The 2560 is the
        // screen's own left edge, which must not be lost.
        QTest::newRow("a second screen")
            << design << QRect() << QRect(2560, 0, 1920, 1050)
            << QRect(QPoint(), design.grownBy(frame)).translated(2560 + 256, 98);
    }

    void theWindowIsCutToTheScreenCentredOnItsParent() {
        QFETCH(QSize, design);
        QFETCH(QRect, parent);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QMargins frame(4, 30, 4, 4);
        // `placedWindow` answers the geometry inside the frame. The margins are added again here
        // because the outer rectangle is what has to fit the screen.
        const QRect outer = placedWindow(design, frame, parent, available).marginsAdded(frame);
        QCOMPARE(outer, expected);
        QVERIFY(available.contains(outer));
    }

    void opensOnTheScreenOverItsParentAndClosesWithEscape() {
        QWidget parent;
        parent.setGeometry(100, 80, 320, 240);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto* w = new DriftWindow(rows(), setup(), &parent);
        // The flag makes a widget with a parent a top-level window, where a plain child would be
        // drawn inside the parent. Setting it hides the widget, so it has to come before `show()`.
        w->setWindowFlag(Qt::Window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The offscreen screen is smaller than the window's design: every button stays on it.
        const QRect available = parent.screen()->availableGeometry();
        // Guards the test's own premise: on a screen that held the whole design nothing would be
        // cut, and the checks below would show little.
        QVERIFY(available.width() < 1400 || available.height() < 820);
        QVERIFY(available.contains(w->frameGeometry()));
        for (const char* name : {"driftClose", "driftSaveCsv", "driftAddBreak"}) {
            const QWidget* b = w->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(available.contains(QRect(b->mapToGlobal(QPoint()), b->size())), name);
        }
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // The parent owns the window and would delete it when a check above returns early.
        // Deleting it here first takes it off the parent's list of children, so it isn't deleted
        // twice.
        delete w;
    }

    void aSearchWithoutRowsOpensAnEmptyWindow() {
        DriftWindow w({}, setup());
        w.show();
        QCOMPARE(w.findChild<DriftCharts*>(QStringLiteral("driftCharts"))->pointCount(), 0);
        QCOMPARE(table(w)->columnCount(), 0);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftCountsLabel"))->text(),
                 QStringLiteral("0 rows in 0 segments; 2 with a zero beam left out"));
        // Without rows a break has nothing to split, so the table stays at 0 columns, but the date
        // is still taken into the list.
        w.findChild<QDateEdit*>(QStringLiteral("driftBreakDate"))->setDate(QDate(2025, 9, 15));
        click(w, "driftAddBreak");
        QCOMPARE(table(w)->columnCount(), 0);
        QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("driftBreakList"))->count(), 1);
    }

    // A date typed over the whole field is taken whole, whichever part of it
    // was selected: the year too.
    void aTypedDateIsTakenWhole() {
        DriftWindow w(rows(), setup());
        w.show();
        auto* date = w.findChild<QDateEdit*>(QStringLiteral("driftBreakDate"));
        date->setFocus();
        // The three dates differ in year, so a year left over from the date before fails the
        // comparison. The last one has a month and a day of one digit, which the format `yyyy-M-d`
        // reads as well as the padded ones.
        for (const char* typed : {"2025-09-15", "2024-01-02", "2023-9-5"}) {
            date->selectAll();
            QTest::keyClicks(date, QLatin1String(typed));
            QCOMPARE(date->date(),
                     QDate::fromString(QLatin1String(typed), QStringLiteral("yyyy-M-d")));
        }
    }

    void anIncompleteSearchIsMarkedInTheHeader() {
        DriftWindowSetup s = setup();
        s.incompleteness = QStringLiteral("incomplete: cancelled after 2 of 55 files");
        DriftWindow w(rows(), s);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftCountsLabel"))->text(),
                 QStringLiteral("227 rows in 2 segments; 2 with a zero beam left out; "
                                "incomplete: cancelled after 2 of 55 files"));
    }

    void duplicatesAreLeftOutAndTheirFilesNamedInTheHeader() {
        // The rows of a search that also found a backup copy of two databases.
        std::vector<drift::DriftRow> found = test::driftDemoRows();
        // Gives each row a stored measurement made from its own values. The raw count is the
        // intensity times the beam of 20, so an intensity of 950 is stored as 19000, and 19000 /
        // 20 gives 950 again. Copies made afterwards carry the same stored values.
        for (drift::DriftRow& r : found) {
            drift::StoredMeasurement m;
            m.dateTime = r.day;
            m.onCountRaw = static_cast<float>(r.intensity * 20);
            m.beam = 20;
            m.onPeak = static_cast<float>(r.offset);
            r.stored = m;
        }
        // The size is taken before the loop appends to the vector. With `found.size()` as the
        // bound, the loop would reach the copies, whose file names end the same way, and copy them
        // again without end.
        const std::size_t original = found.size();
        for (std::size_t i = 0; i < original; ++i)
            if (found[i].file.ends_with("2025-01-06_run.mdb") ||
                found[i].file.ends_with("2025-01-15_run.mdb")) {
                // A copy by value, because the `push_back` below may move the vector's storage and
                // leave a reference into it dangling.
                drift::DriftRow copy = found[i];
                // One backup folder's name holds a line break and markup.
                const bool second = found[i].file.ends_with("2025-01-15_run.mdb");
                // Keeps the name after the last slash and puts it under the backup folder, giving
                // for example "backup/2025-01-06_run.mdb". For a path without a slash `rfind`
                // gives npos, and npos + 1 wraps to 0, so the whole name is kept.
                copy.file = (second ? "<b>back\nup/" : "backup/") +
                            copy.file.substr(copy.file.rfind('/') + 1);
                // The size before the append is the index the copy is about to get, so its report
                // line differs from its original's.
                copy.reportLine = found.size();
                found.push_back(copy);
            }
        const std::size_t copies = found.size() - original;
        // If the demo's files were renamed, nothing would be copied, and the test would no longer
        // be about duplicates.
        QVERIFY(copies > 0);
        DriftWindow w(found, setup());
        QCOMPARE(w.findChild<DriftCharts*>(QStringLiteral("driftCharts"))->pointCount(), 227);
        // The line break in the folder name must appear as a backslash and an n, which keeps the
        // header on its line. The `<b>` stays as it is, and the check of the text format below
        // makes sure that the label shows it as text, not as bold type.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftCountsLabel"))->text(),
                 QStringLiteral("227 rows in 2 segments; 2 with a zero beam left out; %1 "
                                "duplicates left out (measurements found before) from "
                                "backup/2025-01-06_run.mdb, <b>back\\nup/2025-01-15_run.mdb")
                     .arg(copies));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftCountsLabel"))->textFormat(),
                 Qt::PlainText);
        QCOMPARE(cell(w, QStringLiteral("Moving-range σ"), 1), QStringLiteral("3.020"));
    }

    void pointsOfTheRunRulesAreRingedAndInTheLegend() {
        DriftWindow w(rows(), setup());
        w.show();
        const drift::DriftAnalysis& a = w.analysis();
        // Counts points, not broken rules: a point that breaks rules 2 and 4 has two bits set but
        // adds 1, in keeping with one ring per point in the comparison below.
        int flagged = 0;
        for (drift::RunRules rules : a.runRules)
            flagged += (rules & drift::kRulesTwoToFour) != 0;
        QVERIFY(flagged > 0); // the demo's first segment holds a run of 8 below its trend
        QChart* chart = w.findChild<DriftCharts*>(QStringLiteral("driftCharts"))->intensityChart();
        QScatterSeries* rings = nullptr;
        for (QAbstractSeries* s : chart->series())
            if (s->name() == QStringLiteral("Run rule 2-4"))
                rings = qobject_cast<QScatterSeries*>(s);
        QVERIFY(rings);
        QCOMPARE(rings->count(), flagged);
        QCOMPARE(chart->legend()->markers(rings).size(), 1);
        QVERIFY(chart->legend()->markers(rings).at(0)->isVisible());
        QCOMPARE(cell(w, QStringLiteral("Rule 4: 8 on one side"), 0),
                 QString::number(a.segments[0].eightOnOneSide));

        // Without flagged points the series must be missing altogether. An empty one would still
        // bring an entry into the legend.
        DriftWindow empty({}, setup());
        for (QAbstractSeries* s : empty.findChild<DriftCharts*>(QStringLiteral("driftCharts"))
                                      ->intensityChart()
                                      ->series())
            QVERIFY(s->name() != QStringLiteral("Run rule 2-4"));
    }

    void aBreakSplitsTheStatisticsAndIsRememberedForTheCriteria() {
        {
            // This window is gone at the end of the block, so the next one can know the break only
            // from what was stored.
            DriftWindow w(rows(), setup());
            w.show();
            w.findChild<QDateEdit*>(QStringLiteral("driftBreakDate"))->setDate(QDate(2025, 9, 15));
            click(w, "driftAddBreak");
            // The added break and the suggested 2026-02-15 make three segments. 2025-09-15 falls
            // between the sessions of 2025-09-08 and 2025-10-10, and the sum of the three row
            // counts shows that no row is lost or counted twice at a break.
            QCOMPARE(table(w)->columnCount(), 3);
            QCOMPARE(cell(w, QStringLiteral("Last date"), 0), QStringLiteral("2025-09-08"));
            QCOMPARE(cell(w, QStringLiteral("First date"), 1), QStringLiteral("2025-10-10"));
            QCOMPARE(cell(w, QStringLiteral("Rows"), 0).toInt() +
                         cell(w, QStringLiteral("Rows"), 1).toInt() +
                         cell(w, QStringLiteral("Rows"), 2).toInt(),
                     227);
            QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("driftBreakList"))->count(), 1);
        }
        DriftWindow again(rows(), setup());
        QCOMPARE(table(again)->columnCount(), 3);
        // Breaks are remembered per `criteriaKey`. Under another key only the suggested break is
        // left, hence two columns, although the settings file is the same.
        DriftWindowSetup other = setup();
        other.criteriaKey = QStringLiteral("Fe ka 2 LIF 15 kV standard 26");
        QCOMPARE(table(DriftWindow(rows(), other))->columnCount(), 2);

        again.show();
        auto* list = again.findChild<QListWidget*>(QStringLiteral("driftBreakList"));
        list->setCurrentRow(0);
        click(again, "driftRemoveBreak");
        QCOMPARE(table(again)->columnCount(), 2);
        QCOMPARE(list->count(), 0);
        // `again` is still open here, so the removal must have been stored at the click and not
        // only when the window closes.
        QCOMPARE(table(DriftWindow(rows(), setup()))->columnCount(), 2);
    }

    // The break memory is the window's own file: a FIFO in its place is
    // neither read nor written, and remembered dates outside the rows are
    // listed but not drawn.
    void aBreakMemoryThatIsNoRegularFileIsLeftAlone() {
        const QByteArray path = QFile::encodeName(dir_.filePath(QStringLiteral("drift.ini")));
        // `mkfifo` fails if the name is taken, so this relies on `init()` having removed the file.
        // Opening a FIFO for reading normally blocks until a writer comes, so a window that did
        // open it could hang here instead of failing a check.
        QCOMPARE(mkfifo(path.constData(), 0600), 0);
        DriftWindow w(rows(), setup());
        w.show();
        QCOMPARE(w.findChild<QListWidget*>(QStringLiteral("driftBreakList"))->count(), 0);
        w.findChild<QDateEdit*>(QStringLiteral("driftBreakDate"))->setDate(QDate(2025, 9, 15));
        click(w, "driftAddBreak");
        // The break still works in this window, though it can't be remembered. A save that renamed
        // a new file over the FIFO would leave a regular file, which the next check rules out.
        QCOMPARE(table(w)->columnCount(), 3);
        QVERIFY(!QFileInfo(dir_.filePath(QStringLiteral("drift.ini"))).isFile());
    }

    void onlyBreaksAmongTheRowsAreDrawn() {
        // Writes the dates under the key the window reads, then opens a window on them. The inner
        // block matters: QSettings writes its changes out when it is destroyed, which must happen
        // before the window reads. A second call replaces the dates of the first.
        const auto windowWith = [this](const QStringList& dates) {
            {
                QSettings memory(dir_.filePath(QStringLiteral("drift.ini")), QSettings::IniFormat);
                memory.setValue(QStringLiteral("breaks/") + setup().criteriaKey, dates);
            }
            return std::make_unique<DriftWindow>(rows(), setup());
        };
        const auto seriesCount = [](const DriftWindow& w) {
            return w.findChild<DriftCharts*>(QStringLiteral("driftCharts"))
                ->intensityChart()
                ->series()
                .size();
        };
        // The chart with one break among the rows is the measure for the second window.
        const qsizetype inside = seriesCount(*windowWith({QStringLiteral("2025-09-15")}));
        QStringList dates;
        // The 2000 days run from 1990-01-01 to 1995-06-23, long before the first session in
        // January 2025. With the one date among the rows the list holds 2001 entries, but the
        // chart may have no more series than before.
        for (int day = 0; day < 2000; ++day)
            dates << QDate(1990, 1, 1).addDays(day).toString(Qt::ISODate);
        dates << QStringLiteral("2025-09-15");
        const auto w = windowWith(dates);
        QCOMPARE(w->findChild<QListWidget*>(QStringLiteral("driftBreakList"))->count(), 2001);
        QCOMPARE(seriesCount(*w), inside);
    }

    void withoutSuggestionsOneSegment() {
        DriftWindow w(rows(), setup());
        w.show();
        // A check box reacts only on its indicator and text, and the default click in the middle
        // can miss both when the layout stretches the widget. A point near the left edge hits the
        // indicator.
        QTest::mouseClick(w.findChild<QCheckBox*>(QStringLiteral("driftSuggestBreaks")),
                          Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(table(w)->columnCount(), 1);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftSuggestedLabel"))->text(),
                 QStringLiteral("No break suggested."));
    }

    void hoverTellsTheRowAndAClickChoosesItsReportLine() {
        DriftWindow w(rows(), setup());
        QChartView* view = shownAtDesignSize(w);
        QVERIFY(view);
        // The first point drawn is a row of the first session, 2025-01-06, whose
        // six rows (report lines 0 to 5) lie within minutes of each other.
        const QPoint at = firstPointInControl(view);
        // The spy has to exist before the click, since it records only signals sent after it was
        // made.
        QSignalSpy chosen(&w, &DriftWindow::reportLineChosen);
        auto* hover = w.findChild<QLabel*>(QStringLiteral("driftHoverLabel"));
        QTest::mouseMove(view->viewport(), at);
        // The row's columns in the order and with the captions of the search's CSV.
        static const QRegularExpression row(QStringLiteral(
            "^File \\S*demo/UserData/2025/01/2025-01-06_run\\.mdb   DateTime 2025-01-06 "
            "\\d\\d:\\d\\d:\\d\\d   OnCount/Beam 9\\d\\d\\.\\d{3}   Offset \\d+\\.\\d{4}$"));
        QTRY_VERIFY2(row.match(hover->text()).hasMatch(), qPrintable(hover->text()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(chosen.count(), 1);
        // The six points nearly coincide on the chart, so the click may pick any of them, and each
        // line from 0 to 5 is accepted.
        QVERIFY(chosen.at(0).at(0).toInt() >= 0 && chosen.at(0).at(0).toInt() <= 5);
    }

    // Per session mean: one point per session of the demo (45), its hover
    // and its click those of the session; the header, the chart's title, the
    // table and the statistics CSV say so, and back per row all is as before.
    void thePointsChoiceReanalysesPerSessionMean() {
        DriftWindow w(rows(), setup());
        QChartView* view = shownAtDesignSize(w);
        QVERIFY(view);
        auto* unit = w.findChild<QComboBox*>(QStringLiteral("driftUnit"));
        QVERIFY(unit);
        QCOMPARE(unit->currentText(), QStringLiteral("Per row"));
        auto* charts = w.findChild<DriftCharts*>(QStringLiteral("driftCharts"));
        auto* counts = w.findChild<QLabel*>(QStringLiteral("driftCountsLabel"));
        const QString rowTitle = view->chart()->title();

        // `findText` gives -1 for a missing entry, which would clear the choice, and the checks
        // that follow would fail.
        unit->setCurrentIndex(unit->findText(QStringLiteral("Per session mean")));
        QCOMPARE(w.analysis().unit, drift::DriftUnit::SessionMean);
        QCOMPARE(charts->pointCount(), 45);
        QCOMPARE(counts->text(),
                 QStringLiteral("45 session means of 227 rows in 2 segments; 2 with "
                                "a zero beam left out"));
        QCOMPARE(view->chart()->title(), setup().title + QStringLiteral(", session means"));
        QCOMPARE(cell(w, QStringLiteral("Sessions"), 0).toInt() +
                     cell(w, QStringLiteral("Sessions"), 1).toInt(),
                 45);
        QCOMPARE(cell(w, QStringLiteral("Rows"), 0), QString());
        QCOMPARE(w.saveStatistics(dir_.filePath(QStringLiteral("sessions.csv"))), QString());
        QFile csv(dir_.filePath(QStringLiteral("sessions.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QVERIFY2(lines[0].startsWith("since,until,breaks,unit,segment,"), lines[0].constData());
        // The first three fields, `since`, `until` and `breaks`, are empty: the suggested break
        // isn't listed there, although it makes two segments. Segments count from 1 in the CSV,
        // while `cell()` counts columns from 0.
        QVERIFY2(lines[1].startsWith(",,,session,1,,,2025-01-06,"), lines[1].constData());

        // The first session, 2025-01-06, six rows: report lines 0 to 5.
        const QPoint at = firstPointInControl(view);
        QSignalSpy chosen(&w, &DriftWindow::reportLineChosen);
        auto* hover = w.findChild<QLabel*>(QStringLiteral("driftHoverLabel"));
        // From elsewhere first: a move to where the pointer already is moves nothing.
        QTest::mouseMove(view->viewport(), QPoint(1, 1));
        QTest::mouseMove(view->viewport(), at);
        QTRY_VERIFY2(hover->text().startsWith(QStringLiteral("File ")) &&
                         hover->text().endsWith(QStringLiteral("Session mean of 6 rows")),
                     qPrintable(hover->text()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(chosen.count(), 1);
        // Here the line is exact, unlike in the test per row: a session's point stands for six
        // rows, and a click on it reports the first one's line.
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);

        unit->setCurrentIndex(unit->findText(QStringLiteral("Per row")));
        QCOMPARE(charts->pointCount(), 227);
        QCOMPARE(view->chart()->title(), rowTitle);
        QCOMPARE(counts->text(),
                 QStringLiteral("227 rows in 2 segments; 2 with a zero beam left out"));
        QVERIFY(!cell(w, QStringLiteral("Rows"), 0).isEmpty());
    }

    void savesPicturesAndStatistics() {
        DriftWindow w(rows(), setup());
        w.show();
        // The save methods return an empty string on success and the message on failure, so a
        // failed comparison prints the reason.
        QCOMPARE(w.savePicture(dir_.filePath(QStringLiteral("drift.png"))), QString());
        QCOMPARE(w.savePicture(dir_.filePath(QStringLiteral("drift.svg"))), QString());
        QCOMPARE(w.saveStatistics(dir_.filePath(QStringLiteral("drift.csv"))), QString());
        QImage picture(dir_.filePath(QStringLiteral("drift.png")));
        QVERIFY(picture.width() > 300);
        QFile svg(dir_.filePath(QStringLiteral("drift.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
        QFile csv(dir_.filePath(QStringLiteral("drift.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // One heading line and one line for each of the two segments.
        QCOMPARE(csv.readAll().count('\n'), 3);
        // The directory doesn't exist and isn't created. The message comes back to the caller and
        // is also shown in the hover label.
        QVERIFY(w.saveStatistics(dir_.filePath(QStringLiteral("missing/drift.csv")))
                    .startsWith(QStringLiteral("cannot write")));
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("driftHoverLabel"))
                    ->text()
                    .startsWith(QStringLiteral("cannot write")));
    }

    // A save replaces the file whole, keeping its permissions; one that
    // fails names the file escaped, as every message does, and says why.
    void savesReplaceWholeOrTellWhyNot() {
        DriftWindow w(rows(), setup());
        w.show();
        const QString csv = dir_.filePath(QStringLiteral("kept.csv"));
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content has no line break, so the three counted after the save can only come
        // from the new statistics.
        old.write(QByteArray(100000, 'x'));
        old.close();
        // 0604 is a mode that a newly created file would hardly get by itself, so finding it after
        // the save shows that it was carried over. The mask 07777 below drops the file type bits
        // from `st_mode`.
        QCOMPARE(chmod(QFile::encodeName(csv).constData(), 0604), 0);
        QCOMPARE(w.saveStatistics(csv), QString());
        QFile saved(csv);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().count('\n'), 3);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(csv).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, 0604u);

        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        // `/dev/full` can be opened, but writing to it fails with ENOSPC. This covers an error
        // that comes only with the data, where the missing directory below covers one that comes
        // before it.
        QCOMPARE(w.saveStatistics(QStringLiteral("/dev/full")),
                 QStringLiteral("cannot write /dev/full: ") + reason);
        QCOMPARE(w.savePicture(QStringLiteral("/dev/full")),
                 QStringLiteral("cannot write /dev/full: ") + reason);
        const QString missing = dir_.filePath(QStringLiteral("new\nline/drift.svg"));
        // The two-argument `arg` fills both places in one pass, so a percent sign in the path is
        // not taken for a place to fill.
        QCOMPARE(w.savePicture(missing),
                 QStringLiteral("cannot write %1: %2")
                     .arg(dir_.path() + QStringLiteral("/new\\nline/drift.svg"),
                          QString::fromLocal8Bit(std::strerror(ENOENT))));
        // No temporary file (".kept.csv.XXXXXX") left beside.
        QCOMPARE(
            QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".kept")),
            QStringList());
    }
};

// The test class is declared in a .cpp file, so the code moc makes for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(DriftWindowTest)
#include "DriftWindow_test.moc"
