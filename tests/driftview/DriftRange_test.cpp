// The Drift window's date range and zoom on the demo installation's rows of
// standard 14, driven by the controls' object names, offscreen. The range
// limits the rows analysed; the zoom only narrows what both charts show.

#include "driftview/DriftCharts.h"
#include "driftview/DriftWindow.h"
#include "driftview/StandardWindowSetup.h"
#include "support/DriftDemoRows.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace varnex;
using namespace varnex::driftview;

class DriftRangeTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    DriftWindowSetup setup() const {
        DriftWindowSetup s = standardWindowSetup(dir_.filePath(QStringLiteral("drift.ini")));
        s.criteriaColumns = {{"element", "Si"}, {"standard", "14"}};
        return s;
    }

    template <typename T> static T* child(const QWidget& w, const char* name) {
        T* found = w.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    static QString counts(const DriftWindow& w) {
        return child<QLabel>(w, "driftCountsLabel")->text();
    }
    static int points(const DriftWindow& w) {
        return child<DriftCharts>(w, "driftCharts")->pointCount();
    }

    // Ticks an end of the range (a click, as the user does) and sets its date.
    static void setEnd(const DriftWindow& w, const char* box, const char* date, const QDate& day) {
        if (!day.isValid())
            return;
        child<QDateEdit>(w, date)->setDate(day);
        auto* tick = child<QCheckBox>(w, box);
        if (!tick->isChecked())
            QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(5, 5));
    }

    static QDateTimeAxis* timeAxis(const QChart* chart) {
        return qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    }
    struct Shown {
        QDateTime min, max;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown(const QChart* chart) {
        return {timeAxis(chart)->min(), timeAxis(chart)->max()};
    }

    // A window at its design size, so that the plot areas are wide enough to drag across.
    static void showLarge(DriftWindow& w) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1400, 820);
        auto* view = child<QChartView>(w, "driftIntensityChart");
        QVERIFY(QTest::qWaitFor([view] { return view->chart()->plotArea().width() > 500; }));
    }

    // Drags a rubber band across a view's plot area from one fraction of its width to another.
    static void drag(QChartView* view, double from, double to) {
        const QRectF plot = view->chart()->plotArea();
        const auto at = [view, &plot](double fraction) {
            return view->mapFromScene(view->chart()->mapToScene(
                QPointF(plot.left() + plot.width() * fraction, plot.center().y())));
        };
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(from));
        QTest::mouseMove(view->viewport(), at((from + to) / 2));
        QTest::mouseMove(view->viewport(), at(to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(to));
    }

  private Q_SLOTS:
    void init() { QFile::remove(dir_.filePath(QStringLiteral("drift.ini"))); }

    void theRangeLimitsTheRowsAnalysed_data() {
        QTest::addColumn<QDate>("since"); // invalid: open
        QTest::addColumn<QDate>("until");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("header");
        QTest::newRow("open") << QDate() << QDate() << 227
                              << QStringLiteral("227 rows in 2 segments");
        QTest::newRow("cutting both segments")
            << QDate(2025, 6, 1) << QDate(2026, 6, 30) << 116
            << QStringLiteral("116 rows in 2 segments, 2025-06-01 to 2026-06-30; 111 outside it "
                              "left out");
        QTest::newRow("since only") << QDate(2026, 3, 1) << QDate() << 99
                                    << QStringLiteral("99 rows in 1 segment, from 2026-03-01; 128 "
                                                      "outside it left out");
        QTest::newRow("until only") << QDate() << QDate(2025, 12, 31) << 110
                                    << QStringLiteral("110 rows in 1 segment, until 2025-12-31; "
                                                      "117 outside it left out");
        QTest::newRow("the first day whole")
            << QDate(2025, 1, 6) << QDate(2025, 1, 6) << 6
            << QStringLiteral("6 rows in 1 segment, 2025-01-06 to 2025-01-06; 221 outside it "
                              "left out");
        QTest::newRow("no rows") << QDate(2027, 1, 1) << QDate(2027, 2, 1) << 0
                                 << QStringLiteral("No rows 2027-01-01 to 2027-02-01; the rows "
                                                   "run from 2025-01-06 to 2026-12-28");
        QTest::newRow("since after until")
            << QDate(2026, 7, 1) << QDate(2026, 6, 30) << 0
            << QStringLiteral("Since 2026-07-01 is later than Until 2026-06-30");
    }

    void theRangeLimitsTheRowsAnalysed() {
        QFETCH(QDate, since);
        QFETCH(QDate, until);
        QFETCH(int, rows);
        QFETCH(QString, header);
        DriftWindow w(test::driftDemoRows(), setup());
        w.show();
        setEnd(w, "driftSince", "driftSinceDate", since);
        setEnd(w, "driftUntil", "driftUntilDate", until);
        QCOMPARE(counts(w), header);
        QCOMPARE(points(w), rows);
        QCOMPARE(static_cast<int>(w.analysis().rows.size()), rows);
        int tabled = 0;
        auto* table = child<QTableWidget>(w, "driftStatisticsTable");
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->verticalHeaderItem(row)->text() == QStringLiteral("Rows"))
                for (int segment = 0; segment < table->columnCount(); ++segment)
                    tabled += table->item(row, segment)->text().toInt();
        QCOMPARE(tabled, rows);
        for (const drift::DriftRow& r : w.analysis().rows) {
            QVERIFY(!since.isValid() || dateOfDayForTest(*r.day) >= since);
            QVERIFY(!until.isValid() || dateOfDayForTest(*r.day) <= until);
        }
        // An empty range saves a statistics CSV of its heading alone.
        QCOMPARE(w.saveStatistics(dir_.filePath(QStringLiteral("range.csv"))), QString());

        // Open again: every row is back.
        for (const char* box : {"driftSince", "driftUntil"})
            child<QCheckBox>(w, box)->setChecked(false);
        QCOMPARE(points(w), 227);
    }

    // The statistics CSV, the chart title and the SVG's title carry the range.
    void theSavesCarryTheRange() {
        DriftWindow w(test::driftDemoRows(), setup());
        w.show();
        setEnd(w, "driftSince", "driftSinceDate", QDate(2025, 6, 1));
        setEnd(w, "driftUntil", "driftUntilDate", QDate(2026, 6, 30));
        const QString title = QStringLiteral(
            "Standard 14: Si ka, spectrometer 1, TAP, 15 kV, 2025-06-01 to 2026-06-30");
        QCOMPARE(child<DriftCharts>(w, "driftCharts")->intensityChart()->title(), title);

        QCOMPARE(w.saveStatistics(dir_.filePath(QStringLiteral("range.csv"))), QString());
        QFile csv(dir_.filePath(QStringLiteral("range.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QCOMPARE(lines.size(), 4); // the heading, two segments, the last line's end
        QVERIFY2(
            lines[0].startsWith(
                "element,standard,since,until,breaks,unit,segment,break,break_note,first_date,"),
            lines[0].constData());
        QVERIFY2(lines[1].startsWith("Si,14,2025-06-01,2026-06-30,,row,1,,,2025-06-"),
                 lines[1].constData());
        QVERIFY2(lines[2].startsWith("Si,14,2025-06-01,2026-06-30,,row,2,,,2026-02-26,2026-06-"),
                 lines[2].constData());

        QCOMPARE(w.savePicture(dir_.filePath(QStringLiteral("range.svg"))), QString());
        QFile svg(dir_.filePath(QStringLiteral("range.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<title>" + title.toUtf8() + "</title>"));
    }

    // A date typed into a range field counts once it is whole, the year too.
    void typedDatesSetTheRange() {
        DriftWindow w(test::driftDemoRows(), setup());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w); // else no field loses the focus
        QTest::mouseClick(child<QCheckBox>(w, "driftSince"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(points(w), 227); // ticked on the rows' first day
        auto* since = child<QDateEdit>(w, "driftSinceDate");
        QCOMPARE(since->date(), QDate(2025, 1, 6));
        since->setFocus();
        since->selectAll();
        QTest::keyClicks(since, QStringLiteral("2026-03-01"));
        QTest::keyClick(since, Qt::Key_Return);
        QCOMPARE(since->date(), QDate(2026, 3, 1));
        QCOMPARE(points(w), 99);

        QTest::mouseClick(child<QCheckBox>(w, "driftUntil"), Qt::LeftButton, {}, QPoint(5, 5));
        auto* until = child<QDateEdit>(w, "driftUntilDate");
        QCOMPARE(until->date(), QDate(2026, 12, 28));
        until->setFocus();
        until->selectAll();
        QTest::keyClicks(until, QStringLiteral("2026-6-30"));
        since->setFocus(); // leaving the field takes the date too
        QCOMPARE(until->date(), QDate(2026, 6, 30));
        QCOMPARE(counts(w), QStringLiteral("33 rows in 1 segment, 2026-03-01 to 2026-06-30; "
                                           "194 outside it left out"));
    }

    // A date still being typed when the window goes: taken by no half-gone window.
    void aWindowGoesWithADateHalfTyped() {
        auto* w = new DriftWindow(test::driftDemoRows(), setup());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        QTest::mouseClick(child<QCheckBox>(*w, "driftUntil"), Qt::LeftButton, {}, QPoint(5, 5));
        auto* until = child<QDateEdit>(*w, "driftUntilDate");
        until->setFocus();
        until->selectAll();
        QTest::keyClicks(until, QStringLiteral("2026-06-30"));
        QCOMPARE(points(*w), 227);
        delete w;
    }

    // Zooming either chart zooms both to the same dates; the analysis stays
    // whole; Reset Zoom and a right click show every row again.
    void aZoomOfOneChartIsAZoomOfBoth_data() {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("rightClick"); // resets with a right click, else the button
        QTest::newRow("above, reset by the button")
            << QStringLiteral("driftIntensityChart") << false;
        QTest::newRow("below, reset by a right click")
            << QStringLiteral("driftOffsetChart") << true;
        // The chart's own zoom, as a wheel or a program would zoom it.
        QTest::newRow("below through the chart, reset by the button")
            << QStringLiteral("driftOffsetChart zoomIn") << false;
    }

    void aZoomOfOneChartIsAZoomOfBoth() {
        QFETCH(QString, dragged);
        QFETCH(bool, rightClick);
        DriftWindow w(test::driftDemoRows(), setup());
        showLarge(w);
        auto* charts = child<DriftCharts>(w, "driftCharts");
        auto* reset = child<QPushButton>(w, "driftResetZoom");
        const Shown full = shown(charts->intensityChart());
        QVERIFY(!reset->isEnabled());

        auto* view = w.findChild<QChartView*>(dragged.section(QLatin1Char(' '), 0, 0));
        if (dragged.endsWith(QStringLiteral("zoomIn"))) {
            QRectF plot = view->chart()->plotArea();
            plot.setLeft(plot.left() + plot.width() / 4);
            plot.setWidth(plot.width() / 3); // a quarter of the whole
            view->chart()->zoomIn(plot);
        } else {
            drag(view, 0.25, 0.5);
        }
        const Shown zoomed = shown(charts->intensityChart());
        QVERIFY(zoomed.min > full.min && zoomed.max < full.max);
        const qint64 fullSpan = full.min.msecsTo(full.max);
        QVERIFY(qAbs(zoomed.min.msecsTo(zoomed.max) - fullSpan / 4) < fullSpan / 50);
        QCOMPARE(shown(charts->offsetChart()), zoomed);
        QVERIFY(reset->isEnabled());
        // Lined up still: a date is at one place in both charts.
        QCOMPARE(charts->intensityChart()->plotArea().left(),
                 charts->offsetChart()->plotArea().left());
        QCOMPARE(charts->intensityChart()->plotArea().width(),
                 charts->offsetChart()->plotArea().width());
        // Only a view: every row is analysed and drawn.
        QCOMPARE(charts->pointCount(), 227);
        QCOMPARE(w.analysis().segments.size(), std::size_t(2));

        if (rightClick)
            QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                              view->viewport()->rect().center());
        else
            QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(shown(charts->intensityChart()), full);
        QCOMPARE(shown(charts->offsetChart()), full);
        QVERIFY(!reset->isEnabled());
    }

    // A break keeps the zoom (the same rows); a new range ends it (other rows).
    void aZoomOutlivesABreakButNotANewRange() {
        DriftWindow w(test::driftDemoRows(), setup());
        showLarge(w);
        auto* charts = child<DriftCharts>(w, "driftCharts");
        drag(child<QChartView>(w, "driftIntensityChart"), 0.1, 0.3);
        const Shown zoomed = shown(charts->intensityChart());
        w.addBreak({dayOfDateForTest(QDate(2025, 9, 15)), ""});
        QCOMPARE(w.analysis().segments.size(), std::size_t(3));
        QCOMPARE(shown(charts->intensityChart()), zoomed);
        QCOMPARE(shown(charts->offsetChart()), zoomed);
        QVERIFY(child<QPushButton>(w, "driftResetZoom")->isEnabled());

        setEnd(w, "driftSince", "driftSinceDate", QDate(2026, 3, 1));
        QVERIFY(!child<QPushButton>(w, "driftResetZoom")->isEnabled());
        QVERIFY(shown(charts->intensityChart()).min > QDateTime(QDate(2026, 2, 20), QTime(0, 0)));
        QCOMPARE(shown(charts->offsetChart()), shown(charts->intensityChart()));
    }

    // A window without rows has nothing to zoom and takes a range.
    void aWindowWithoutRowsTakesARange() {
        DriftWindow w({}, setup());
        showLarge(w);
        setEnd(w, "driftSince", "driftSinceDate", QDate(2026, 3, 1));
        QCOMPARE(counts(w), QStringLiteral("0 rows in 0 segments, from 2026-03-01; 0 outside it "
                                           "left out"));
        drag(child<QChartView>(w, "driftIntensityChart"), 0.2, 0.6);
        QCOMPARE(points(w), 0);
    }

  private:
    static QDate dateOfDayForTest(double day) {
        return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(day)));
    }
    static double dayOfDateForTest(const QDate& date) {
        return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
    }
};

QTEST_MAIN(DriftRangeTest)
#include "DriftRange_test.moc"
