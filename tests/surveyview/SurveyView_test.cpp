// The Survey window's table on a survey made by hand: the model's columns
// and roles, the sort, the filter, and the CSV of what the table shows.
#include "survey/SurveyResult.h"
#include "surveyview/SeriesFilterModel.h"
#include "surveyview/SeriesTableModel.h"
#include "surveyview/StatusLook.h"
#include "surveyview/SurveyWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace varnex::test {

namespace {

using survey::SeriesStatus;
using surveyview::SeriesFilterModel;
using surveyview::SeriesTableModel;

constexpr double kFirstDay = 46000; // 2025-12-09 as DriftRow::day counts it

// What a test needs to choose about a series. The spectrometer is not part of the key, and an
// empty one stands for a motor the installation could not match.
struct Made {
    const char* element;
    const char* xray;
    std::int16_t motor;
    const char* spectrometer;
    const char* crystal;
    float kv;
    std::int16_t standard;
    SeriesStatus status;
    int rows; // one a day, the intensity rising by 1 from 100
    const char* reason = "";
};

// Status and reasons are set by hand, so the table's tests do not depend on the status rules,
// while the figures come from the real drift analysis of the made rows. rowsFound is left as it
// is, which is why the CSV below shows 0 for it.
survey::SurveySeries makeSeries(const Made& m) {
    survey::SurveySeries s;
    s.key = {m.element, m.xray, m.motor, m.crystal, m.kv, m.standard};
    s.spectrometer = m.spectrometer;
    s.reason = m.reason;
    s.judgement.status = m.status;
    // Even the ok series gets these reasons, which gives the filter test a word that must not
    // match. Both texts hold a comma, so the CSV has to quote the field, and they must be joined
    // by something else.
    if (m.status != SeriesStatus::Unknown)
        s.judgement.reasons = {"beyond 3 sigma, above", "a break, suggested"};
    std::vector<drift::DriftRow> rows;
    for (int i = 0; i < m.rows; ++i) {
        drift::DriftRow row;
        row.day = kFirstDay + i;
        row.intensity = 100 + i;
        row.file = "run.mdb";
        row.reportLine = static_cast<std::size_t>(i);
        rows.push_back(row);
        // One empty entry for each drift row keeps both lists the same length, with reportLine i
        // as the position in this one.
        s.rows.emplace_back();
    }
    // Without suggested breaks nothing cuts the steady rise, so mean and slope cover the whole
    // series: ten rows give 104.5.
    drift::DriftSettings settings;
    settings.suggestBreaks = false;
    s.drift = drift::analyseDrift(std::move(rows), settings);
    return s;
}

// Five series, one of each status, in the survey's (key) order.
std::shared_ptr<const survey::SurveyResult> handMadeSurvey() {
    auto result = std::make_shared<survey::SurveyResult>();
    result->outcome = survey::SurveyOutcome::Completed;
    // The tests address these series by their row, 0 to 4, so a change of order or a new entry
    // changes what they expect. The two Si series share standard 14 and differ in motor, crystal,
    // voltage and status.
    for (const Made& m : std::initializer_list<Made>{
             {"Al", "ka", 1, "SP1", "TAP", 15, 13, SeriesStatus::Ok, 100},
             {"Fe", "ka", 3, "SP3", "LIF", 20, 26, SeriesStatus::Warn, 9},
             {"Si", "ka", 1, "SP1", "TAP", 15, 14, SeriesStatus::Out, 10},
             {"Si", "ka", 2, "", "PET", 15.5F, 14, SeriesStatus::Unknown, 0,
              "spectrometer 2 does not carry PET, in this configuration"},
             {"Zn", "la", 1, "SP1", "TAP", 15, 30, SeriesStatus::TooFew, 3}})
        result->series.push_back(makeSeries(m));
    return result;
}

// Blank-separated words as a list.
QStringList texts(const char* words) {
    // Skipping empty parts makes texts("") an empty list, which is what a filter that matches
    // nothing must produce.
    return QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Reads through whichever model it is given, so with a filter model the texts come in the sorted
// order and without the hidden rows.
QStringList columnTexts(const QAbstractItemModel& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

// The test runner calls the private slots, and a slot whose name ends in _data supplies the rows
// for the one without it. The helpers at the end are no slots, so they are not run as tests.
class SurveyViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachSeriesIsARowWithItsFiguresAndStatusWordAndIcon() {
        SeriesTableModel model(handMadeSurvey());
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), int{SeriesTableModel::ColumnCount});
        QCOMPARE(model.headerData(SeriesTableModel::Rsd, Qt::Horizontal).toString(),
                 QStringLiteral("RSD %"));
        const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model.index(row, column).data(role);
        };
        // Si on SP1: ten rows, 100 to 109, from 2025-12-09.
        QCOMPARE(cell(2, SeriesTableModel::Status).toString(), QStringLiteral("out"));
        QCOMPARE(cell(2, SeriesTableModel::Spectrometer).toString(), QStringLiteral("SP1"));
        QCOMPARE(cell(2, SeriesTableModel::Kilovolts).toString(), QStringLiteral("15"));
        QCOMPARE(cell(2, SeriesTableModel::Rows).toString(), QStringLiteral("10"));
        QCOMPARE(cell(2, SeriesTableModel::First).toString(), QStringLiteral("2025-12-09"));
        // Ten daily rows end nine days after the first: 46000 + 9 is 2025-12-18.
        QCOMPARE(cell(2, SeriesTableModel::Last).toString(), QStringLiteral("2025-12-18"));
        QCOMPARE(cell(2, SeriesTableModel::Latest).toString(), QStringLiteral("109.000"));
        QCOMPARE(cell(2, SeriesTableModel::Mean).toString(), QStringLiteral("104.500"));
        // One a day on a mean of 104.5: 30.4375 / 104.5 % a month, exactly.
        QCOMPARE(cell(2, SeriesTableModel::Slope).toString(), QStringLiteral("29.127 ± 0.000"));
        QCOMPARE(cell(2, SeriesTableModel::Reasons).toString(),
                 QStringLiteral("beyond 3 sigma, above; a break, suggested"));
        // The sparkline gets its points as numbers through a role of its own, not as display text.
        QCOMPARE(cell(2, SeriesTableModel::Trend, SeriesTableModel::kTrendRole)
                     .value<QList<double>>()
                     .size(),
                 10);
        // The long series' sparkline has its latest points only.
        const QList<double> trend =
            cell(0, SeriesTableModel::Trend, SeriesTableModel::kTrendRole).value<QList<double>>();
        QCOMPARE(trend.size(), SeriesTableModel::kTrendPoints);
        // The hundredth row is 100 + 99, so the list ends with the latest row; taking the first
        // points instead would fail here.
        QCOMPARE(trend.back(), 199.0);
        // A series the installation does not know: its reason, no figures,
        // the motor for a spectrometer.
        QCOMPARE(cell(3, SeriesTableModel::Status).toString(), QStringLiteral("unknown"));
        // With no spectrometer name the cell falls back to the motor number from the key.
        QCOMPARE(cell(3, SeriesTableModel::Spectrometer).toString(), QStringLiteral("motor 2"));
        QCOMPARE(cell(3, SeriesTableModel::Kilovolts).toString(), QStringLiteral("15.5"));
        // An empty cell and not a zero, which would read as a measured mean.
        QCOMPARE(cell(3, SeriesTableModel::Mean).toString(), QString());
        QCOMPARE(cell(3, SeriesTableModel::Reasons).toString(),
                 QStringLiteral("spectrometer 2 does not carry PET, in this configuration"));
        QCOMPARE(cell(4, SeriesTableModel::Status).toString(), QStringLiteral("too few"));
        // Every status has its word and an icon; no other column has one.
        for (int row = 0; row < model.rowCount(); ++row) {
            QVERIFY(!cell(row, SeriesTableModel::Status).toString().isEmpty());
            QVERIFY(
                !cell(row, SeriesTableModel::Status, Qt::DecorationRole).value<QIcon>().isNull());
            // An invalid QVariant tells the view that there is no decoration; the Element column
            // stands for the others here.
            QVERIFY(!cell(row, SeriesTableModel::Element, Qt::DecorationRole).isValid());
        }
        // The icons differ in what they draw, not only in colour: each in grey differs.
        QSet<QByteArray> shapes;
        // The grey pixels of each icon go into a set as raw bytes. Two icons that differ in hue
        // alone could end up as the same bytes, and the set would then be smaller than the number
        // of statuses.
        for (const SeriesStatus status : surveyview::kStatuses) {
            QImage image = surveyview::statusIcon(status).pixmap(16, 16).toImage();
            image = image.convertToFormat(QImage::Format_Grayscale8);
            shapes.insert(
                QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(shapes.size(), int{surveyview::kStatuses.size()});
    }

    void columnsSortAsTheirValuesDo_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        // The expected order is given by element, so the two Si series look alike in it; their
        // places are told by the values of the sorted column.
        QTest::addColumn<QStringList>("elements");
        // Most worrying first: out, warn, unknown, too few, ok.
        QTest::newRow("status") << int{SeriesTableModel::Status} << Qt::AscendingOrder
                                << texts("Si Fe Si Zn Al");
        // 3, 9, 10, 100 rows as numbers, not as text ("10" < "9"); no rows is a number too.
        QTest::newRow("rows") << int{SeriesTableModel::Rows} << Qt::AscendingOrder
                              << texts("Si Zn Fe Si Al");
        // The exact reverse of the case before, since no two series have the same number of rows.
        QTest::newRow("rows, descending")
            << int{SeriesTableModel::Rows} << Qt::DescendingOrder << texts("Al Si Fe Zn Si");
        // Means 101, 104, 104.5, 149.5; the series without one last.
        QTest::newRow("mean") << int{SeriesTableModel::Mean} << Qt::AscendingOrder
                              << texts("Zn Fe Si Al Si");
        // Fe has 20 and the unknown Si 15.5; the other three share 15 and keep their key order,
        // Al, Si, Zn, although the sort is descending.
        QTest::newRow("kV") << int{SeriesTableModel::Kilovolts} << Qt::DescendingOrder
                            << texts("Fe Si Al Si Zn");
        // By number: 13, 14, 14, 26, 30.
        QTest::newRow("standard") << int{SeriesTableModel::Standard} << Qt::AscendingOrder
                                  << texts("Al Si Si Fe Zn");
        QTest::newRow("element, text")
            << int{SeriesTableModel::Element} << Qt::DescendingOrder << texts("Zn Si Si Fe Al");
    }

    void columnsSortAsTheirValuesDo() {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, elements);
        SeriesTableModel model(handMadeSurvey());
        SeriesFilterModel filter;
        filter.setSourceModel(&model);
        // Nothing is hidden and no words are set, so the five series must come through and just
        // their order changes.
        filter.sort(column, order);
        QCOMPARE(columnTexts(filter, SeriesTableModel::Element), elements);
    }

    void theFilterKeepsTheChosenStatusesAndRowsHoldingEveryWord_data() {
        QTest::addColumn<QString>("words");
        // Lists the statuses to switch off, since the filter starts with every status shown. The
        // remaining rows are recognised by their standard numbers.
        QTest::addColumn<QList<SeriesStatus>>("hidden");
        QTest::addColumn<QStringList>("standards");
        QTest::newRow("everything")
            << QString() << QList<SeriesStatus>{} << texts("13 26 14 14 30");
        // The unknown Si series is on PET and Fe on LIF, so 26 and one of the two 14s drop out.
        QTest::newRow("a word in any column, any case")
            << QStringLiteral("tap") << QList<SeriesStatus>{} << texts("13 14 30");
        // The words are split at blanks, however many there are. "si" fits both Si series and
        // "TAP" just the one on SP1, so a single 14 remains.
        QTest::newRow("every word, each in some column")
            << QStringLiteral("  si   TAP ") << QList<SeriesStatus>{} << texts("14");
        QTest::newRow("a status word")
            << QStringLiteral("unknown") << QList<SeriesStatus>{} << texts("14");
        // Not the reasons: every series but one has "sigma" in them.
        QTest::newRow("not a word of the reasons")
            << QStringLiteral("sigma") << QList<SeriesStatus>{} << texts("");
        // "si" alone would find two series; "mg" is in none, and one missing word is enough to
        // drop a row.
        QTest::newRow("a word nowhere")
            << QStringLiteral("si mg") << QList<SeriesStatus>{} << texts("");
        QTest::newRow("statuses hidden")
            << QString() << QList<SeriesStatus>{SeriesStatus::Ok, SeriesStatus::TooFew}
            << texts("26 14 14");
        // Both conditions must hold: the word keeps the two Si series and the hidden status
        // removes one of them.
        QTest::newRow("statuses and words")
            << QStringLiteral("si") << QList<SeriesStatus>{SeriesStatus::Unknown} << texts("14");
    }

    void theFilterKeepsTheChosenStatusesAndRowsHoldingEveryWord() {
        QFETCH(QString, words);
        QFETCH(QList<SeriesStatus>, hidden);
        QFETCH(QStringList, standards);
        SeriesTableModel model(handMadeSurvey());
        SeriesFilterModel filter;
        filter.setSourceModel(&model);
        for (const SeriesStatus status : hidden)
            filter.showStatus(status, false);
        // Set after the statuses, so the new words must not bring hidden rows back.
        filter.setFilterWords(words);
        QCOMPARE(columnTexts(filter, SeriesTableModel::Standard), standards);
        // Shown again, every status is back.
        for (const SeriesStatus status : hidden)
            filter.showStatus(status, true);
        // Empty words match everything, so with the statuses restored the full table of five is
        // expected.
        filter.setFilterWords(QString());
        QCOMPARE(filter.rowCount(), 5);
    }

    void theWindowCountsEachStatusAndSwitchesItsSeries() {
        surveyview::SurveyWindow window(handMadeSurvey(),
                                        {QStringLiteral("/data/runs"), {}, {}, {}});
        // The widgets are found by object name. A renamed object gives a null pointer here, not a
        // failed comparison.
        auto* table = window.findChild<QTableView*>(QStringLiteral("surveyTable"));
        // The window opens sorted by status, worst first, and not in key order. The expected list
        // is split at commas because "too few" holds a blank.
        QCOMPARE(columnTexts(*table->model(), SeriesTableModel::Status),
                 (QStringLiteral("out,warn,unknown,too few,ok").split(QLatin1Char(','))));
        auto* warn = window.findChild<QToolButton*>(QStringLiteral("surveyStatus_warn"));
        QCOMPARE(warn->text(), QStringLiteral("1 warn"));
        // The button is a switch that starts on, so one click hides the warn series.
        warn->click();
        QCOMPARE(columnTexts(*table->model(), SeriesTableModel::Status),
                 (QStringLiteral("out,unknown,too few,ok").split(QLatin1Char(','))));
        // The unknown series drops out because its spectrometer cell reads "motor 2"; Fe on SP3 is
        // already hidden with its status.
        window.findChild<QLineEdit*>(QStringLiteral("surveyFilter"))
            ->setText(QStringLiteral("SP1"));
        QCOMPARE(columnTexts(*table->model(), SeriesTableModel::Status),
                 (QStringLiteral("out,too few,ok").split(QLatin1Char(','))));
        // The chosen series' reasons in full, below the table.
        table->selectRow(0);
        // View row 0 is the out series, Si on SP1, which is row 2 in the survey. The selection has
        // to be mapped back through sort and filter to find its reasons.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("surveyReasons"))->text(),
                 QStringLiteral("Standard 14: Si ka, spectrometer SP1, TAP, 15 kV: out: beyond 3 "
                                "sigma, above; a break, suggested"));
    }

    void saveCsvWritesTheSeriesTheTableShowsInItsOrder() {
        surveyview::SurveyWindow window(handMadeSurvey(),
                                        {QStringLiteral("/data/runs"), {}, {}, {}});
        window.findChild<QToolButton*>(QStringLiteral("surveyStatus_ok"))->click();
        // Without the ok series the descending row counts are 10, 9, 3 and 0, which gives the
        // order Si, Fe, Zn, Si in the file.
        window.findChild<QTableView*>(QStringLiteral("surveyTable"))
            ->sortByColumn(SeriesTableModel::Rows, Qt::DescendingOrder);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("survey.csv"));
        // An empty string means success; otherwise the return value is the text of the problem.
        QCOMPARE(window.saveCsv(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lines end in CR LF. The split would leave an empty part after the last one, which is
        // skipped.
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading and the four series still shown.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("element,xray,spectrometer,crystal,kev,standard,rows,"
                                          "rows_found,first,last,latest,mean,rsd_percent,"
                                          "slope_percent_per_month,slope_error,last_break,status,"
                                          "reasons"));
        // The CSV carries plain numbers, 109 and 104.5, where the table pads them to 109.000 and
        // 104.500.
        QVERIFY(lines[1].startsWith(
            QStringLiteral("Si,ka,SP1,TAP,15,14,10,0,2025-12-09,2025-12-18,109,104.5,")));
        // The reasons hold commas, so the field must be quoted to stay one column.
        QVERIFY(lines[1].endsWith(
            QStringLiteral(",out,\"beyond 3 sigma, above; a break, suggested\"")));
        QVERIFY(lines[2].startsWith(QStringLiteral("Fe,ka,SP3,LIF,20,26,9,")));
        QVERIFY(lines[3].startsWith(QStringLiteral("Zn,la,SP1,TAP,15,30,3,")));
        // The spectrometer column has the bare motor number 2, not the table's "motor 2". The
        // columns from first to last_break are empty, while the two row counts are written as 0.
        QCOMPARE(lines[4], QStringLiteral("Si,ka,2,PET,15.5,14,0,0,,,,,,,,,unknown,\"spectrometer "
                                          "2 does not carry PET, in this configuration\""));
        // A file that cannot be written: told, and nothing left behind.
        const QString problem = window.saveCsv(dir.filePath(QStringLiteral("no/such/survey.csv")));
        QVERIFY(problem.startsWith(QStringLiteral("cannot write")));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no/such/survey.csv"))));
    }

    // Save Report PDF: page 1 lists the series shown; a page follows for the
    // one selected, or for each shown when none is (pdfinfo, pdftotext).
    void saveReportWritesTheShownSeriesWithAPageForTheSelected() {
        QTemporaryDir dir;
        survey::SurveySettings settings;
        settings.directory = "/data/runs";
        surveyview::SurveyWindow window(handMadeSurvey(),
                                        {QStringLiteral("/data/runs"), dir.path(), settings, {}});
        window.show();
        window.findChild<QToolButton*>(QStringLiteral("surveyStatus_ok"))->click();
        auto* table = window.findChild<QTableView*>(QStringLiteral("surveyTable"));
        table->selectRow(1); // Fe, warn
        QString proposed;
        // Must be queued before the click. The click does not return until the file dialog closes,
        // so the timer can fire just in the dialog's own event loop.
        QTimer::singleShot(0, &window, [&] {
            // The dialog may not be the active modal widget yet when the timer fires, so this
            // keeps trying for a while.
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Copied out while the dialog exists and compared after the click has returned.
            proposed = dialog->selectedFiles().value(0);
            // Typed without a suffix: the report must be found as typed.pdf below.
            dialog->selectFile(dir.filePath(QStringLiteral("typed")));
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
        });
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("surveySaveReport")),
                          Qt::LeftButton);
        QCOMPARE(proposed, dir.filePath(QStringLiteral("qc-report.pdf")));
        const QString selected = dir.filePath(QStringLiteral("typed.pdf"));
        // The list on page 1 and one page for the selected Fe series.
        QCOMPARE(pages(selected), 2);
        const QString first = pageText(selected, 1);
        // The list names the unknown series by its motor, "2", as the CSV does. It contains the
        // four shown series although just one is selected.
        for (const char* listed :
             {"Si ka SP1 TAP", "Fe ka SP3 LIF", "Zn la SP1 TAP", "Si ka 2 PET"})
            QVERIFY2(first.contains(QLatin1String(listed)), qPrintable(first));
        QVERIFY2(first.contains(QStringLiteral("Searched directory /data/runs")),
                 qPrintable(first));
        QVERIFY2(!first.contains(QStringLiteral("Al ka")), "the ok series are hidden");
        QVERIFY2(
            pageText(selected, 2)
                .contains(QStringLiteral("warn Fe ka, spectrometer SP3, LIF, 20 kV, standard 26")),
            qPrintable(pageText(selected, 2)));

        table->clearSelection();
        const QString shown = dir.filePath(QStringLiteral("shown.pdf"));
        // Called directly with a path, so no file dialog opens and no timer is needed.
        QCOMPARE(window.saveReport(shown), QString());
        // The list plus one page for each of the four shown series.
        QCOMPARE(pages(shown), 5); // out, warn, unknown (why), too few
        // Pages follow the table's order after the list: out on 2, warn on 3, unknown on 4. A
        // series without figures still gets its page, with the reason on it.
        QVERIFY(pageText(shown, 4).contains(
            QStringLiteral("spectrometer 2 does not carry PET, in this configuration")));

        const QString problem = window.saveReport(dir.filePath(QStringLiteral("no/such/qc.pdf")));
        QVERIFY2(problem.startsWith(QStringLiteral("cannot write ")), qPrintable(problem));
        // The same text is returned to the caller and shown in the window.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("surveyMessage"))->text(), problem);
    }

    // Cancel in the report's progress dialog: told, and no file written.
    void saveReportCanBeCancelledWithNothingWritten() {
        QTemporaryDir dir;
        surveyview::SurveyWindow window(handMadeSurvey(),
                                        {QStringLiteral("/data/runs"), dir.path(), {}, {}});
        window.show();
        bool found = false;
        // saveReport runs to its end before it returns, so the cancel has to be queued first and
        // is carried out when the report lets events through.
        QTimer::singleShot(0, &window, [&] {
            auto* progress =
                window.findChild<QProgressDialog*>(QStringLiteral("surveyReportProgress"));
            // Remembered and checked outside, so a run in which the dialog never appeared fails on
            // found and not just on the message.
            found = progress != nullptr;
            if (progress)
                progress->cancel();
        });
        const QString path = dir.filePath(QStringLiteral("cancelled.pdf"));
        const QString told = window.saveReport(path);
        QVERIFY(found);
        QCOMPARE(told, path + QStringLiteral(" was not written: cancelled"));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("surveyMessage"))->text(), told);
    }

  private:
    // Returns what the program prints, with line breaks and runs of blanks reduced to single
    // blanks, so that phrases can be looked up regardless of padding. If the program does not
    // start or takes longer than a minute, the result is empty and the check using it fails.
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput()).simplified();
    }
    // The text reads like "Pages: 5 Encrypted: no" by now. Skipping the 7 characters of "Pages: "
    // and cutting at the next blank leaves 5. Without that entry the result is -1, which matches
    // no expected count.
    static int pages(const QString& pdf) {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const qsizetype at = info.indexOf(QStringLiteral("Pages: "));
        return at < 0 ? -1 : info.mid(at + 7).section(QLatin1Char(' '), 0, 0).toInt();
    }
    // The same number as first and last page limits the output to one page, and the final "-"
    // sends it to standard output. With -layout the cells of a table row stay on one line, so "Si
    // ka SP1 TAP" can be found as a phrase.
    static QString pageText(const QString& pdf, int page) {
        const QString number = QString::number(page);
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), number, QStringLiteral("-l"),
                    number, pdf, QStringLiteral("-")});
    }
};

} // namespace varnex::test

// Creates the QApplication that the widgets, icons and dialogs need and runs the test slots. The
// moc output is included after it because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(varnex::test::SurveyViewTest)
#include "SurveyView_test.moc"
