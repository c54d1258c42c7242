/*
 * Shows the result of one survey and saves what is shown. SeriesTableModel holds the rows,
 * SeriesFilterModel narrows and sorts them for the table, and the status buttons and the filter
 * box act on the filter model, whose signals keep the count of shown rows right. Rows that come
 * from the table are the filter model's and go through mapToSource() before they lead to a series.
 * Both saves start from shownSeries() and leave their outcome in message_.
 */
#include "surveyview/SurveyWindow.h"

#include "platform/ReplacedFile.h"
#include "reportpdf/ReportPdf.h"
#include "survey/SurveyCsv.h"
#include "surveyview/SeriesFilterModel.h"
#include "surveyview/SeriesTableModel.h"
#include "surveyview/SparklineDelegate.h"
#include "surveyview/StatusLook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace varnex::surveyview {

namespace {

using survey::SurveyOutcome;

// A report drawn faster than this shows no progress dialog.
constexpr int kProgressAfterMs = 500;

std::size_t filesWith(const survey::SurveyResult& result, SearchFileStatus status) {
    std::size_t count = 0;
    for (const survey::SurveyFile& file : result.files)
        count += file.status == status ? 1 : 0;
    return count;
}

// What the header says of the survey beyond its series: why it is not
// complete, the rows it could not group.
QString surveyNotes(const survey::SurveyResult& result) {
    const std::size_t files = result.files.size();
    QStringList notes;
    switch (result.outcome) {
    case SurveyOutcome::Completed:
        break;
    case SurveyOutcome::Incomplete:
        // Each arg() fills the lowest marker still left, so the calls must keep the order of the
        // numbers in the text.
        notes << QStringLiteral("Incomplete: %1 of %2 databases could not be read, and %3 "
                                "directories not listed; the series lack their rows.")
                     .arg(filesWith(result, SearchFileStatus::Unreadable))
                     .arg(files)
                     .arg(result.unreadableDirectories.size());
        break;
    case SurveyOutcome::Refused:
        notes << QStringLiteral("Nothing surveyed: ") + QString::fromStdString(result.refusal);
        break;
    case SurveyOutcome::Cancelled:
        // Counts the files not marked NotSearched: with 4 of 10 left over it says "Cancelled after
        // 6 of 10". A file that was reached but could not be read is counted among the 6.
        notes << QStringLiteral("Cancelled after %1 of %2 databases: the series hold only "
                                "the rows of those.")
                     .arg(files - filesWith(result, SearchFileStatus::NotSearched))
                     .arg(files);
        break;
    }
    // Independent of the outcome: a completed survey can have stray rows too. With neither note
    // the text is empty, and the header then gets no second line.
    if (result.strayRows > 0)
        notes << QStringLiteral("%1 rows of standards that no search can ask for are left out.")
                     .arg(result.strayRows);
    return notes.join(QLatin1Char(' '));
}

} // namespace

// The parameters are moved into the members, so the body must read result_ and setup_, not result
// and setup. The order of the steps matters as well: models, then the table on them, then the
// connections to the table's selection model.
SurveyWindow::SurveyWindow(std::shared_ptr<const survey::SurveyResult> result,
                           SurveyWindowSetup setup, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("surveyWindow"));
    setWindowTitle(QStringLiteral("Survey: ") + setup_.directory);

    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("surveyHeader"));
    // Directory names and refusals are shown as they are; a label left to guess could take them
    // for rich text.
    header->setTextFormat(Qt::PlainText);
    header->setWordWrap(true);
    const QString notes = surveyNotes(*result_);
    // Only databases that were searched are counted here; the notes speak of the others. The
    // directory is filled in last, so that a "%1" in its name is not taken for a marker.
    header->setText(QStringLiteral("%1 series of standard counts in %2 databases below %3.")
                        .arg(result_->series.size())
                        .arg(filesWith(*result_, SearchFileStatus::Searched))
                        .arg(QDir::toNativeSeparators(setup_.directory)) +
                    (notes.isEmpty() ? QString() : QStringLiteral("\n") + notes));

    model_ = new SeriesTableModel(result_, this);
    filter_ = new SeriesFilterModel(this);
    filter_->setSourceModel(model_);

    filterBox_ = new QLineEdit(this);
    filterBox_->setObjectName(QStringLiteral("surveyFilter"));
    filterBox_->setPlaceholderText(
        QStringLiteral("Filter: element, line, spectrometer, crystal, kV, standard, status"));
    filterBox_->setClearButtonEnabled(true);
    connect(filterBox_, &QLineEdit::textChanged, filter_, &SeriesFilterModel::setFilterWords);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("surveyTable"));
    // Setting the model gives the table a new selection model, so the connection to
    // selectionModel() below has to come after this.
    table_->setModel(filter_);
    // A view does not own its delegate; having the table as parent is what deletes it.
    table_->setItemDelegateForColumn(SeriesTableModel::Trend, new SparklineDelegate(table_));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // A line of text a row, to see many series at once.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(SeriesTableModel::Status, Qt::AscendingOrder); // most worrying first
    // Comes after the model and the delegate are set, as the widths are taken from the size hints
    // of the cells.
    fitColumns();
    // The signal carries the row in the survey's result, so the receiver need not know how the
    // table is sorted or filtered.
    connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
        Q_EMIT seriesChosen(filter_->mapToSource(index).row());
    });

    // The chosen series' reasons in full: the table's column is narrow.
    reasons_ = new QLabel(this);
    reasons_->setObjectName(QStringLiteral("surveyReasons"));
    reasons_->setTextFormat(Qt::PlainText);
    reasons_->setWordWrap(true);
    // Follows the current row rather than clicks, so moving with the arrow keys changes the
    // reasons too.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showReasons(current); });

    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("surveyShown"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("surveyMessage"));
    message_->setTextFormat(Qt::PlainText);
    auto* save = new QPushButton(QStringLiteral("Save &CSV..."), this);
    save->setObjectName(QStringLiteral("surveySaveCsv"));
    save->setToolTip(QStringLiteral("Save the series the table shows, in its order"));
    // Both save buttons go through chooseFileAndSave() and differ in the texts, the file name and
    // the member function that writes the file.
    connect(save, &QPushButton::clicked, this, [this] {
        chooseFileAndSave(QStringLiteral("Save CSV"), QStringLiteral("CSV files (*.csv)"),
                          QStringLiteral("survey.csv"), QStringLiteral(".csv"),
                          &SurveyWindow::saveCsv);
    });
    auto* report = new QPushButton(QStringLiteral("Save &Report PDF..."), this);
    report->setObjectName(QStringLiteral("surveySaveReport"));
    report->setToolTip(QStringLiteral("Save the QC report of the series the table shows: a page "
                                      "for the one selected, or for each shown"));
    connect(report, &QPushButton::clicked, this, [this] {
        chooseFileAndSave(QStringLiteral("Save Report PDF"), QStringLiteral("PDF files (*.pdf)"),
                          QStringLiteral("qc-report.pdf"), QStringLiteral(".pdf"),
                          &SurveyWindow::saveReport);
    });
    // Hiding a status or typing a word reaches the label as rows removed from or inserted into the
    // filter model. The two signals have the same type, which lets one loop connect both.
    for (const auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(filter_, change, this, &SurveyWindow::showShownCount);
    connect(filter_, &QAbstractItemModel::modelReset, this, &SurveyWindow::showShownCount);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &SurveyWindow::showShownCount);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(buildStatusSwitches());
    filterRow->addWidget(filterBox_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(shown_);
    bottom->addWidget(message_, 1);
    bottom->addWidget(save);
    bottom->addWidget(report);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(filterRow);
    layout->addWidget(table_, 1);
    layout->addWidget(reasons_);
    layout->addLayout(bottom);
    // The filter model got its rows before the connections were made, so the label needs this
    // first call.
    showShownCount();
    resize(1270, 640);
}

// Makes a button for each status, in the order of kStatuses. The counts are of the whole result,
// so they stay as they are when the filter hides rows.
QWidget* SurveyWindow::buildStatusSwitches() {
    std::map<survey::SeriesStatus, int> counts;
    for (const survey::SurveySeries& s : result_->series)
        ++counts[s.judgement.status];
    auto* switches = new QWidget(this);
    auto* row = new QHBoxLayout(switches);
    row->setContentsMargins(0, 0, 0, 0);
    for (const survey::SeriesStatus status : kStatuses) {
        auto* button = new QToolButton(switches);
        // Named by seriesStatusName() and not by statusWord(), whose "too few" has a blank in it.
        button->setObjectName(QStringLiteral("surveyStatus_") +
                              QString::fromLatin1(survey::seriesStatusName(status)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(statusIcon(status));
        // A status without series reads 0, because operator[] adds a missing entry with that
        // count.
        button->setText(QStringLiteral("%1 %2").arg(counts[status]).arg(statusWord(status)));
        button->setToolTip(QStringLiteral("Show or hide the series whose status is ") +
                           statusWord(status));
        button->setCheckable(true);
        // Agrees with the filter model, which hides no status at first. It is set before toggled
        // is connected, so it does not call showStatus().
        button->setChecked(true);
        button->setAutoRaise(true);
        connect(button, &QToolButton::toggled, this,
                [this, status](bool shown) { filter_->showStatus(status, shown); });
        row->addWidget(button);
    }
    return switches;
}

void SurveyWindow::fitColumns() {
    // As wide as the cells and the heading's text; the heading's room for a
    // sort mark, which only one column shows, would widen the table by a third.
    const QHeaderView* header = table_->horizontalHeader();
    const QAbstractItemView* view = table_; // where the cells' width hint is public
    const QFontMetrics metrics(header->font());
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString heading = model_->headerData(column, Qt::Horizontal).toString();
        // The heading gets a margin of its own, and then the wider of the two gets one more: with
        // cells 40 wide, a heading of 50 and a margin of 8 the column is max(40, 58) + 8 = 66
        // wide.
        table_->setColumnWidth(column, std::max(view->sizeHintForColumn(column),
                                                metrics.horizontalAdvance(heading) + margin) +
                                           margin);
    }
}

// Fills the label below the table for the current row, or clears it when there is none, as when
// the filter leaves no row.
void SurveyWindow::showReasons(const QModelIndex& current) {
    if (!current.isValid()) {
        reasons_->clear();
        return;
    }
    const QModelIndex row = filter_->mapToSource(current);
    // Reads the model's display texts, so the label words each value as the table does.
    const auto cell = [&](int column) { return row.siblingAtColumn(column).data().toString(); };
    const QString reasons = cell(SeriesTableModel::Reasons);
    // One arg() call takes all the texts together, so that a "%1" inside a reason or a name is not
    // filled in by a later one.
    reasons_->setText(QStringLiteral("Standard %1: %2 %3, spectrometer %4, %5, %6 kV: %7%8")
                          .arg(cell(SeriesTableModel::Standard), cell(SeriesTableModel::Element),
                               cell(SeriesTableModel::Line), cell(SeriesTableModel::Spectrometer),
                               cell(SeriesTableModel::Crystal), cell(SeriesTableModel::Kilovolts),
                               cell(SeriesTableModel::Status),
                               reasons.isEmpty() ? QString() : QStringLiteral(": ") + reasons));
}

void SurveyWindow::showShownCount() {
    shown_->setText(QStringLiteral("%1 of %2 series shown. Double-click one to open its Drift "
                                   "window and set the search boxes to it.")
                        .arg(filter_->rowCount())
                        .arg(model_->rowCount()));
}

// The shown series from top to bottom, as now filtered and sorted. The pointers lead into
// *result_, which the window shares, so they need no freeing and hold while the result does.
std::vector<const survey::SurveySeries*> SurveyWindow::shownSeries() const {
    std::vector<const survey::SurveySeries*> shown;
    for (int row = 0; row < filter_->rowCount(); ++row)
        shown.push_back(&model_->series(filter_->mapToSource(filter_->index(row, 0)).row()));
    return shown;
}

// Writes the shown series in the table's order. The text returned is also put in message_: empty
// on success, which clears the message of an earlier save, else what went wrong.
QString SurveyWindow::saveCsv(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    const std::string problem = replaceFile(file, survey::surveyCsv(shownSeries()));
    QString told = problem.empty() ? QString() : QString::fromStdString(cannotWrite(file, problem));
    message_->setText(told);
    return told;
}

// The report lists each shown series. With 40 shown and one selected it lists 40 and gives a page
// to that one; with none selected, each of the 40 gets a page. The text from writeReportPdf() goes
// to message_ and is returned.
QString SurveyWindow::saveReport(const QString& path) {
    const std::vector<const survey::SurveySeries*> shown = shownSeries();
    std::vector<const survey::SurveySeries*> paged;
    // The selection's rows are the filter model's, so they are mapped before they name a series.
    for (const QModelIndex& row : table_->selectionModel()->selectedRows())
        paged.push_back(&model_->series(filter_->mapToSource(row).row()));
    if (paged.empty())
        paged = shown;
    // The time goes into a copy: each report bears the moment it was saved, while setup_.origin
    // stays as it was given.
    survey::ReportOrigin origin = setup_.origin;
    origin.madeAt = survey::madeAtNow();
    const std::string file = QFile::encodeName(path).toStdString();
    // Each page takes a moment: a dialog counts them, and Cancel stops.
    QProgressDialog progress(QStringLiteral("Drawing the QC report..."), QStringLiteral("Cancel"),
                             0, 1, this);
    progress.setObjectName(QStringLiteral("surveyReportProgress"));
    progress.setWindowTitle(QStringLiteral("Save Report PDF"));
    // Once the dialog shows, the window behind it takes no input, so no second save can be started
    // there while this one is drawing.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    const std::string told = reportpdf::writeReportPdf(
        survey::surveyReport(*result_, setup_.settings, shown, paged, origin,
                             qcreport::localePaper()),
        file, [&progress](int drawn, int pages) {
            // The maximum goes in before the value: the dialog starts with a maximum of 1, and by
            // default it resets and hides itself when the value reaches the maximum.
            progress.setMaximum(pages);
            progress.setLabelText(
                QStringLiteral("Drawing the QC report: page %1 of %2").arg(drawn).arg(pages));
            progress.setValue(drawn);
            // The window is painted meanwhile; until the dialog shows, it takes no input.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !progress.wasCanceled();
        });
    message_->setText(QString::fromStdString(told));
    return message_->text();
}

// Asks for a file and passes its path to save, one of this window's member functions. When the
// file dialog is cancelled the path is empty, and folder and message stay as they were.
void SurveyWindow::chooseFileAndSave(const QString& title, const QString& filter,
                                     const QString& name, const QString& extension,
                                     QString (SurveyWindow::*save)(const QString&)) {
    const QString proposed = QDir(setup_.saveFolder).filePath(name);
    QString path = QFileDialog::getSaveFileName(this, title, proposed, filter);
    if (path.isEmpty())
        return;
    // Kept for the next save of either kind, which then starts in this folder, whether or not this
    // one succeeds.
    setup_.saveFolder = QFileInfo(path).absolutePath();
    // "qc" becomes "qc.pdf" and "qc.txt" becomes "qc.txt.pdf", while "qc.PDF" stays as typed.
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    (this->*save)(path);
}

// Escape without a modifier closes the window. A key comes here only when the child with the focus
// has not taken it, and the other keys go on to QWidget.
void SurveyWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace varnex::surveyview
