// The Drift window's table of rows: its columns and their sort, read-only,
// its selection marked in both charts and a chart's point selecting its
// row, and the rows CSV. Driven by object names, offscreen.

#include "drift/RowStatusText.h"
#include "driftview/DriftCharts.h"
#include "driftview/DriftRowModel.h"
#include "driftview/DriftWindow.h"
#include "driftview/StandardWindowSetup.h"
#include "support/DriftDemoRows.h"

#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace varnex;
using namespace varnex::driftview;

namespace {

constexpr double kFirstOf2026 = 46023; // 2026-01-01 as a DriftRow::day

drift::DriftRow row(double day, double intensity, double offset, const char* file,
                    std::size_t reportLine) {
    drift::DriftRow r;
    r.day = kFirstOf2026 + day;
    r.intensity = intensity;
    r.offset = offset;
    r.file = file;
    r.reportLine = reportLine;
    return r;
}

// Five rows out of time order, whose values sort otherwise as text than as
// numbers ("10.000" < "100.000" < "9.500", "-0.5000" < "-1.0000"); one file
// name holds a comma and a quote.
std::vector<drift::DriftRow> smallRows() {
    return {
        row(2.75, 10.5, 0.25, "/data/2026-01-03_run.mdb", 0),
        row(0.5, 10.0, -0.5, "/data/2026-01-01_run.mdb", 1),
        row(4.5, 100.0, 2.0, "/data/2026-01-05_run.mdb", 2),
        row(1.25, 9.5, -1.0, "/data/a,b\"c.mdb", 3),
        row(3.5, 10.0, 0.0, "/data/2026-01-04_run.mdb", 4),
    };
}

QStringList texts(const std::vector<const char*>& list) {
    QStringList t;
    for (const char* text : list)
        t << QString::fromUtf8(text);
    return t;
}

} // namespace

class DriftRowTableTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    DriftWindowSetup setup() const {
        DriftWindowSetup s = standardWindowSetup(dir_.filePath(QStringLiteral("drift.ini")));
        s.fileStem = QStringLiteral("Si-ka-1-TAP-15kV-std14");
        s.saveFolder = dir_.path();
        s.criteriaColumns = {{"element", "Si"}, {"crystal", "P,E\"T"}};
        return s;
    }

    static QTableView* view(const DriftWindow& w) {
        return w.findChild<QTableView*>(QStringLiteral("driftRowTable"));
    }
    static DriftCharts* charts(const DriftWindow& w) {
        return w.findChild<DriftCharts*>(QStringLiteral("driftCharts"));
    }

    // The column's texts from the top of the table down.
    static QStringList column(const QTableView& v, int c) {
        QStringList texts;
        for (int r = 0; r < v.model()->rowCount(); ++r)
            texts << v.model()->index(r, c).data().toString();
        return texts;
    }

    // The points the "Selected" halo marks in a chart.
    static QList<QPointF> marked(QChart* chart) {
        for (QAbstractSeries* s : chart->series())
            if (s->name() == QStringLiteral("Selected"))
                return qobject_cast<QScatterSeries*>(s)->points();
        return {};
    }

    // Clicks the table's line `line` (as shown, from 0), with the modifiers.
    static void clickLine(QTableView& v, int line, Qt::KeyboardModifiers modifiers = {}) {
        const QRect cell = v.visualRect(v.model()->index(line, DriftRowModel::Date));
        QTest::mouseClick(v.viewport(), Qt::LeftButton, modifiers, cell.center());
    }

  private Q_SLOTS:
    void init() { QFile::remove(dir_.filePath(QStringLiteral("drift.ini"))); }

    void theColumnsSortAsNumbersAndDates() {
        DriftWindow w(smallRows(), setup());
        w.show();
        QTableView* v = view(w);
        QVERIFY(v);
        QStringList headings;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            headings << v->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings,
                 texts({"Date", "OnCount/Beam", "Offset", "Segment", "Status", "Database file"}));
        // In time order at first, whatever order the rows came in.
        QCOMPARE(column(*v, DriftRowModel::Date),
                 texts({"2026-01-01 12:00:00", "2026-01-02 06:00:00", "2026-01-03 18:00:00",
                        "2026-01-04 12:00:00", "2026-01-05 12:00:00"}));
        QCOMPARE(column(*v, DriftRowModel::File).at(1), QStringLiteral("/data/a,b\"c.mdb"));
        QCOMPARE(column(*v, DriftRowModel::Segment),
                 QStringList(5, QStringLiteral("1"))); // five rows suggest no break

        struct Case {
            int column;
            Qt::SortOrder order;
            std::vector<const char*> expected;
        };
        const Case cases[] = {
            {DriftRowModel::Intensity,
             Qt::AscendingOrder,
             {"9.500", "10.000", "10.000", "10.500", "100.000"}},
            {DriftRowModel::Intensity,
             Qt::DescendingOrder,
             {"100.000", "10.500", "10.000", "10.000", "9.500"}},
            {DriftRowModel::Offset,
             Qt::AscendingOrder,
             {"-1.0000", "-0.5000", "0.0000", "0.2500", "2.0000"}},
            {DriftRowModel::Date,
             Qt::DescendingOrder,
             {"2026-01-05 12:00:00", "2026-01-04 12:00:00", "2026-01-03 18:00:00",
              "2026-01-02 06:00:00", "2026-01-01 12:00:00"}},
        };
        for (const Case& c : cases) {
            // As a click on the heading sorts.
            v->horizontalHeader()->setSortIndicator(c.column, c.order);
            QCOMPARE(column(*v, c.column), texts(c.expected));
        }
    }

    void theStatusTellsTheLimitsAndTheRunRules() {
        DriftWindow w(test::driftDemoRows(), setup());
        const drift::DriftAnalysis& a = w.analysis();
        QTableView* v = view(w);
        v->horizontalHeader()->setSortIndicator(DriftRowModel::Date, Qt::AscendingOrder);
        const QStringList status = column(*v, DriftRowModel::Status);
        std::size_t flagged = a.rows.size();
        std::size_t quiet = a.rows.size();
        for (std::size_t i = 0; i < a.rows.size(); ++i) {
            if (a.runRules[i] == drift::kEightOnOneSide &&
                a.status[i] == drift::PointStatus::InControl)
                flagged = i;
            if (a.runRules[i] == 0 && a.status[i] == drift::PointStatus::InControl)
                quiet = i;
        }
        QVERIFY(flagged < a.rows.size()); // the demo's first segment holds a run of 8
        QCOMPARE(status.at(static_cast<int>(flagged)), QStringLiteral("ok; rule 4"));
        QCOMPARE(status.at(static_cast<int>(quiet)), QStringLiteral("ok"));
        // Descending, the worst first: beyond 3σ, then beyond 2σ, then the rows the rules flag.
        v->horizontalHeader()->setSortIndicator(DriftRowModel::Status, Qt::DescendingOrder);
        const QStringList worstFirst = column(*v, DriftRowModel::Status);
        QVERIFY(!worstFirst.at(0).startsWith(QStringLiteral("ok")));
        QCOMPARE(worstFirst.last(), QStringLiteral("ok"));
        const auto rank = [](const QString& s) {
            return s.startsWith(QStringLiteral("beyond 3σ"))   ? 3
                   : s.startsWith(QStringLiteral("beyond 2σ")) ? 2
                   : s != QStringLiteral("ok")                 ? 1
                                                               : 0;
        };
        for (int i = 1; i < worstFirst.size(); ++i)
            QVERIFY2(rank(worstFirst.at(i - 1)) >= rank(worstFirst.at(i)),
                     qPrintable(worstFirst.at(i)));
    }

    void theTableIsReadOnly() {
        DriftWindow w(smallRows(), setup());
        w.show();
        QTableView* v = view(w);
        QAbstractItemModel* m = v->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            QVERIFY(!(m->flags(m->index(0, c)) & Qt::ItemIsEditable));
            QVERIFY(!m->setData(m->index(0, c), QStringLiteral("changed")));
        }
        const QRect cell = v->visualRect(m->index(0, DriftRowModel::Intensity));
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!v->findChild<QLineEdit*>());
        QCOMPARE(m->index(0, DriftRowModel::Intensity).data().toString(), QStringLiteral("10.000"));
    }

    // Sorted otherwise than the charts' time order, the lines clicked mark
    // their own rows' points in both charts; a new break keeps them marked.
    void selectedLinesAreMarkedInBothCharts() {
        DriftWindow w(smallRows(), setup());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QTabWidget*>(QStringLiteral("driftTables"))->setCurrentIndex(1);
        QTableView* v = view(w);
        v->horizontalHeader()->setSortIndicator(DriftRowModel::Intensity, Qt::DescendingOrder);
        clickLine(*v, 0); // 100.000, 2026-01-05
        const drift::DriftAnalysis& a = w.analysis();
        QCOMPARE(charts(w)->selectedRows(), std::vector<int>({4}));
        QCOMPARE(marked(charts(w)->intensityChart()).size(), 1);
        QCOMPARE(marked(charts(w)->intensityChart()).at(0).y(), 100.0);
        QCOMPARE(marked(charts(w)->offsetChart()).size(), 1);
        QCOMPARE(marked(charts(w)->offsetChart()).at(0).y(), 2.0);
        QCOMPARE(marked(charts(w)->offsetChart()).at(0).x(),
                 marked(charts(w)->intensityChart()).at(0).x());

        clickLine(*v, 4, Qt::ControlModifier); // 9.500, 2026-01-02
        QCOMPARE(charts(w)->selectedRows(), std::vector<int>({1, 4}));
        QCOMPARE(marked(charts(w)->offsetChart()).size(), 2);

        w.addBreak({kFirstOf2026 + 3, ""});
        QCOMPARE(a.segments.size(), 2u);
        QCOMPARE(charts(w)->selectedRows(), std::vector<int>({1, 4}));
        QCOMPARE(marked(charts(w)->intensityChart()).size(), 2);
        QCOMPARE(column(*v, DriftRowModel::Segment),
                 texts({"2", "1", "1", "2", "1"})); // still by OnCount/Beam, descending

        v->clearSelection();
        QCOMPARE(marked(charts(w)->intensityChart()).size(), 0);
        QCOMPARE(marked(charts(w)->offsetChart()).size(), 0);
    }

    // A point clicked in a chart selects its row and scrolls it into view,
    // and still chooses its report line.
    void aClickedPointSelectsItsRow() {
        DriftWindow w(test::driftDemoRows(), setup());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.findChild<QTabWidget*>(QStringLiteral("driftTables"))->setCurrentIndex(1);
        QTableView* v = view(w);
        const int last = static_cast<int>(w.analysis().rows.size()) - 1;
        QSignalSpy chosen(&w, &DriftWindow::reportLineChosen);
        Q_EMIT charts(w)->rowClicked(last);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toULongLong(), w.analysis().rows.back().reportLine);
        const QModelIndexList selected = v->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).data().toString(),
                 QString::fromStdString(drift::isoDateTime(*w.analysis().rows.back().day)));
        QVERIFY(v->viewport()->rect().intersects(v->visualRect(selected.at(0))));
        QCOMPARE(charts(w)->selectedRows(), std::vector<int>({last}));

        Q_EMIT charts(w)->rowClicked(0);
        QCOMPARE(v->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(charts(w)->selectedRows(), std::vector<int>({0}));
        QVERIFY(v->viewport()->rect().intersects(v->visualRect(v->currentIndex())));
    }

    // The rows' file names need room: the charts give up to half the width
    // while the Rows tab is shown, and take it back after.
    void theRowsTabTakesRoomFromTheCharts() {
        DriftWindow w(smallRows(), setup());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int wide = charts(w)->width();
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("driftTables"));
        tabs->setCurrentIndex(1);
        QTRY_VERIFY(charts(w)->width() < wide);
        QVERIFY(view(w)->width() > charts(w)->width() * 3 / 4);
        tabs->setCurrentIndex(0);
        QTRY_COMPARE(charts(w)->width(), wide);
    }

    void savesTheRowsAsCsv() {
        DriftWindow w(smallRows(), setup());
        w.show();
        const QString path = dir_.filePath(QStringLiteral("rows.csv"));
        QCOMPARE(w.saveRows(path), QString());
        // Read anew each time: a save puts a new file in the old one's place.
        const auto lines = [&path] {
            QFile saved(path);
            if (!saved.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'));
        };
        QCOMPARE(
            lines(),
            texts({
                "element,crystal,since,until,breaks,unit,datetime,oncount_per_beam,offset,segment,"
                "status,"
                "run_rules,file",
                R"(Si,"P,E""T",,,,row,2026-01-01 12:00:00,10.000,-0.5000,1,ok,,/data/2026-01-01_run.mdb)",
                R"(Si,"P,E""T",,,,row,2026-01-02 06:00:00,9.500,-1.0000,1,ok,,"/data/a,b""c.mdb")",
                R"(Si,"P,E""T",,,,row,2026-01-03 18:00:00,10.500,0.2500,1,ok,,/data/2026-01-03_run.mdb)",
                R"(Si,"P,E""T",,,,row,2026-01-04 12:00:00,10.000,0.0000,1,ok,,/data/2026-01-04_run.mdb)",
                R"(Si,"P,E""T",,,,row,2026-01-05 12:00:00,100.000,2.0000,1,beyond 3σ,,/data/2026-01-05_run.mdb)",
                "",
            }));

        w.addBreak({kFirstOf2026 + 3, ""});
        QCOMPARE(w.saveRows(path), QString());
        // The given break leads every line; the rows after it are of segment 2.
        QVERIFY2(lines().at(5).startsWith(QStringLiteral(
                     R"(Si,"P,E""T",,,2026-01-04,row,2026-01-05 12:00:00,100.000,2.0000,2,)")),
                 qPrintable(lines().at(5)));

        // A full disc: the window says why.
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QCOMPARE(w.saveRows(QStringLiteral("/dev/full")),
                 QStringLiteral("cannot write /dev/full: ") + reason);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("driftHoverLabel"))->text(),
                 QStringLiteral("cannot write /dev/full: ") + reason);
    }

    // The button's dialog proposes the criteria's name with "-rows.csv" in
    // the folder last saved into; a name typed without ".csv" gets it.
    void theSaveButtonProposesTheRowsName() {
        DriftWindow w(smallRows(), setup());
        w.show();
        QString proposed;
        QTimer::singleShot(0, &w, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(dir_.filePath(QStringLiteral("typed")));
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
        });
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("driftSaveRowsCsv")),
                          Qt::LeftButton);
        QCOMPARE(proposed, dir_.filePath(QStringLiteral("Si-ka-1-TAP-15kV-std14-rows.csv")));
        QFile typed(dir_.filePath(QStringLiteral("typed.csv")));
        QVERIFY(typed.open(QIODevice::ReadOnly));
        QVERIFY(typed.readAll().startsWith("element,crystal,since,until,breaks,unit,datetime,"));
    }
};

QTEST_MAIN(DriftRowTableTest)
#include "DriftRowTable_test.moc"
