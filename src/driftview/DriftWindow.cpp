/*
 * Joins the charts, the two tables, the date range and the break list into one window around a
 * single analysis. The rows it was given stay whole; any change of range, unit or breaks, or of
 * whether breaks are suggested, runs the analysis anew on a copy and refills every view from the
 * result. The charts and the row table keep pointers to that result, so it is handed to both each
 * time. Clicks and selections pass between them as row indices. Breaks are remembered under the
 * key of the search, and pictures and CSV files are written from the analysis currently shown.
 */
#include "driftview/DriftWindow.h"

#include "drift/DayRange.h"
#include "drift/DriftUnitText.h"
#include "drift/ReportRowColumns.h"
#include "drift/RowsCsv.h"
#include "drift/SegmentFields.h"
#include "driftview/ChartImage.h"
#include "driftview/ChartTime.h"
#include "driftview/DateRangeEdit.h"
#include "driftview/DriftCharts.h"
#include "driftview/DriftRowTable.h"
#include "driftview/StatisticsTable.h"
#include "driftview/TimeZoom.h"
#include "driftview/UnitChoice.h"
#include "driftview/WholeDateEdit.h"
#include "driftview/WindowPlacement.h"
#include "platform/EscapedText.h"
#include "platform/ReplacedFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace varnex::driftview {

namespace {

// What the window system adds around a window, as it does around w.
QMargins frameOf(const QWidget& w) {
    // With the inside starting at x 108 and the frame at 100, the left margin is 8. The same
    // differences are taken on each side, so a title bar appears in the top margin.
    const QRect inner = w.geometry();
    const QRect outer = w.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QString dateText(double day) {
    return QString::fromStdString(drift::isoDate(day));
}

// The break a user typed; the note on one line, as drift.ini keeps it.
drift::GivenBreak givenBreakOf(const QDate& date, const QString& note) {
    // simplified first turns line breaks and tabs into single spaces, and what control characters
    // remain are removed after it. The other way round, "new" and "detector" on two lines would
    // run together into one word.
    QString line = note.simplified();
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return {dayOfDate(date), line.toStdString()};
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// The memory reads its file name from the member setup_, as the parameter has been moved from by
// then, so setup_ must be declared before memory_. The widgets are filled and the first analysis
// made before the signals are connected further down.
DriftWindow::DriftWindow(std::vector<drift::DriftRow> rows, DriftWindowSetup setup, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), setup_(std::move(setup)),
      memory_(setup_.settingsFile), charts_(new DriftCharts(this)), range_(new DateRangeEdit(this)),
      table_(new QTableWidget(this)), rowTable_(new DriftRowTable(this)),
      breakDate_(new WholeDateEdit(this)), breakNote_(new QLineEdit(this)),
      breakList_(new QListWidget(this)),
      suggest_(new QCheckBox(QStringLiteral("&Suggest breaks"), this)), unit_(newUnitChoice(this)),
      counts_(new QLabel(this)), suggested_(new QLabel(this)), hover_(new QLabel(this)) {
    setObjectName(QStringLiteral("driftWindow"));
    setWindowTitle(setup_.title.isEmpty() ? QStringLiteral("Drift")
                                          : QStringLiteral("Drift - ") + setup_.title);
    charts_->setObjectName(QStringLiteral("driftCharts"));
    table_->setObjectName(QStringLiteral("driftStatisticsTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowTable_->setObjectName(QStringLiteral("driftRowTable"));
    breakDate_->setObjectName(QStringLiteral("driftBreakDate"));
    breakDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    breakDate_->setCalendarPopup(true);
    breakNote_->setObjectName(QStringLiteral("driftBreakNote"));
    breakNote_->setPlaceholderText(QStringLiteral("Note (why)"));
    breakList_->setObjectName(QStringLiteral("driftBreakList"));
    breakList_->setMaximumHeight(110);
    suggest_->setObjectName(QStringLiteral("driftSuggestBreaks"));
    suggest_->setChecked(true);
    counts_->setObjectName(QStringLiteral("driftCountsLabel"));
    counts_->setWordWrap(true);
    counts_->setTextFormat(Qt::PlainText); // file names are shown, never read as markup
    suggested_->setObjectName(QStringLiteral("driftSuggestedLabel"));
    suggested_->setWordWrap(true);
    hover_->setObjectName(QStringLiteral("driftHoverLabel"));
    hover_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* add = button(QStringLiteral("&Add Break"), "driftAddBreak", this);
    auto* remove = button(QStringLiteral("&Remove Break"), "driftRemoveBreak", this);
    auto* savePng = button(QStringLiteral("Save &PNG..."), "driftSavePng", this);
    auto* saveSvg = button(QStringLiteral("Save S&VG..."), "driftSaveSvg", this);
    auto* saveCsv = button(QStringLiteral("Save Statistics &CSV..."), "driftSaveCsv", this);
    auto* saveRowsCsv = button(QStringLiteral("Save Ro&ws CSV..."), "driftSaveRowsCsv", this);
    auto* close = button(QStringLiteral("Close"), "driftClose", this);
    auto* resetZoom = button(QStringLiteral("Reset &Zoom"), "driftResetZoom", this);
    // Disabled until the zoom tells that a chart is zoomed; the same signal disables it again.
    resetZoom->setEnabled(false);
    resetZoom->setToolTip(QStringLiteral("Drag across a chart to zoom; a right click resets too"));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(counts_);
    auto* unitRow = new QHBoxLayout;
    auto* unitLabel = new QLabel(QStringLiteral("Poi&nts:"), side);
    unitLabel->setBuddy(unit_);
    unitRow->addWidget(unitLabel);
    unitRow->addWidget(unit_, 1);
    sideLayout->addLayout(unitRow);
    sideLayout->addWidget(range_);
    auto* tables = new QTabWidget(side);
    tables->setObjectName(QStringLiteral("driftTables"));
    tables->addTab(table_, QStringLiteral("Statistics"));
    tables->addTab(rowTable_, QStringLiteral("Rows"));
    sideLayout->addWidget(tables, 1);
    auto* breakLabel =
        new QLabel(QStringLiteral("&Break date (a detector replaced, a crystal changed):"), side);
    breakLabel->setBuddy(breakDate_);
    breakLabel->setWordWrap(true);
    sideLayout->addWidget(breakLabel);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(breakDate_);
    addRow->addWidget(breakNote_, 1);
    addRow->addWidget(add);
    sideLayout->addLayout(addRow);
    sideLayout->addWidget(breakList_);
    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(suggest_);
    removeRow->addStretch(1);
    removeRow->addWidget(remove);
    sideLayout->addLayout(removeRow);
    sideLayout->addWidget(suggested_);

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("driftSplitter"));
    splitter->addWidget(charts_);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    side->setMaximumWidth(440);
    splitter->setSizes({1000, 380});
    // The rows' file names need more room than the statistics: the charts give
    // half the width while the rows are shown, and take it back after.
    connect(tables, &QTabWidget::currentChanged, this, [side, splitter](int tab) {
        // With charts at 1000 and the side at 380, the Rows tab gives both 690. A total of 700
        // would give the side 350, so it keeps 380. Going back to the statistics always returns to
        // 380.
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        const int width = tab == 1 ? std::max(380, total / 2) : 380;
        // The maximum is lifted before the sizes are set, since the splitter would otherwise hold
        // the side at 440.
        side->setMaximumWidth(tab == 1 ? QWIDGETSIZE_MAX : 440); // the user may widen the rows
        splitter->setSizes({total - width, width});
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hover_, 1);
    for (QPushButton* b : {resetZoom, savePng, saveSvg, saveCsv, saveRowsCsv, close})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(1400, 820); // the design size, cut to the screen when first shown

    // Loaded before the first analysis, so that breaks remembered for this search already cut its
    // segments.
    settings_.breaks = memory_.breaks(setup_.criteriaKey);
    if (const std::optional<drift::DayRange> days = drift::daysOfRows(rows_))
        range_->proposeDates(dateOfDay(*days->since), dateOfDay(*days->until));
    // No signal is connected to the window's analysis yet, so the fields filled above have started
    // none and this is the first.
    analyse();
    // The date field proposes the first suggested break, or the day of the last row when there is
    // none. Without rows it keeps the date it has.
    if (!analysis_.suggestedBreaks.empty())
        breakDate_->setDate(dateOfDay(analysis_.suggestedBreaks[0]));
    else if (!analysis_.rows.empty())
        breakDate_->setDate(dateOfDay(*analysis_.rows.back().day));

    connect(add, &QPushButton::clicked, this, [this] {
        addBreak(givenBreakOf(breakDate_->date(), breakNote_->text()));
        breakNote_->clear();
    });
    // The day is passed as a number, not the item: removing a break analyses again and rebuilds
    // the list, which deletes the item.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const QListWidgetItem* item = breakList_->currentItem())
            removeBreak(item->data(Qt::UserRole).toDouble());
    });
    connect(suggest_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.suggestBreaks = on;
        analyse();
    });
    connect(unit_, &QComboBox::currentIndexChanged, this, [this] {
        settings_.unit = chosenUnit(*unit_);
        analyse();
    });
    connect(savePng, &QPushButton::clicked, this, [this] {
        chooseFileAndSave(QStringLiteral("PNG pictures (*.png)"), QStringLiteral(".png"),
                          &DriftWindow::savePicture);
    });
    connect(saveSvg, &QPushButton::clicked, this, [this] {
        chooseFileAndSave(QStringLiteral("SVG drawings (*.svg)"), QStringLiteral(".svg"),
                          &DriftWindow::savePicture);
    });
    connect(saveCsv, &QPushButton::clicked, this, [this] {
        chooseFileAndSave(QStringLiteral("CSV files (*.csv)"), QStringLiteral(".csv"),
                          &DriftWindow::saveStatistics);
    });
    connect(saveRowsCsv, &QPushButton::clicked, this, [this] {
        chooseFileAndSave(QStringLiteral("CSV files (*.csv)"), QStringLiteral("-rows.csv"),
                          &DriftWindow::saveRows);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(range_, &DateRangeEdit::rangeChanged, this, &DriftWindow::analyse);
    connect(resetZoom, &QPushButton::clicked, &charts_->zoom(), &TimeZoom::reset);
    connect(&charts_->zoom(), &TimeZoom::zoomedChanged, resetZoom, &QWidget::setEnabled);
    connect(charts_, &DriftCharts::rowHovered, this, &DriftWindow::showRow);
    // The index is checked and turned into the line of the report, because listeners outside know
    // nothing of the analysis's own order.
    connect(charts_, &DriftCharts::rowClicked, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < analysis_.rows.size())
            Q_EMIT reportLineChosen(
                static_cast<int>(analysis_.rows[static_cast<std::size_t>(row)].reportLine));
    });
    // A click selects the row in the table, and the table's change then puts the halo on the
    // charts. The table so holds the selection for both, and nothing leads back from the halo to
    // the table.
    connect(charts_, &DriftCharts::rowClicked, rowTable_, &DriftRowTable::selectRow);
    connect(rowTable_, &DriftRowTable::selectedRowsChanged, charts_, &DriftCharts::setSelectedRows);
}

DriftWindow::~DriftWindow() {
    // Closing takes the focus from a range field, which then takes a date
    // still being typed: this window is half gone by then and analyses nothing.
    range_->disconnect(this);
}

// Puts the parts together as "title, range (incompleteness)", leaving out the range when its text
// is empty and the brackets when nothing is incomplete. The saved picture uses the same title.
QString DriftWindow::chartTitle() const {
    QString title =
        QString::fromStdString(drift::titleOfUnit(setup_.title.toStdString(), settings_.unit));
    const QString range = QString::fromStdString(drift::rangeText(range_->range()));
    if (!range.isEmpty())
        title += QStringLiteral(", ") + range;
    if (setup_.incompleteness.isEmpty())
        return title;
    return title + QStringLiteral(" (") + setup_.incompleteness + QStringLiteral(")");
}

// Runs the whole chain from the rows to the screen: cut to the range, analyse, hand the result to
// charts and tables, then write the counts, the suggestions and the break list. Every change of a
// setting ends here, after the setting itself has been stored.
void DriftWindow::analyse() {
    const drift::DayRange range = range_->range();
    // A copy, because rows outside the range are taken out of it; the full set is needed again
    // when the range is widened.
    std::vector<drift::DriftRow> within = rows_;
    const std::size_t outside = drift::keepRowsWithin(within, range);
    // The result goes into the same member each time, so the pointers held by charts and row table
    // stay valid while the rows behind them change. Both must be given it again before they use an
    // old row index.
    analysis_ = drift::analyseDrift(std::move(within), settings_);
    // Adds the zero beam rows already left out before this window got its rows, so that the count
    // covers the whole search.
    analysis_.zeroBeamRows += setup_.zeroBeamRows;
    charts_->setAnalysis(analysis_, chartTitle());
    // New values can have wider or narrower axis labels, which shifts the plot areas even though
    // the size is the same.
    charts_->alignTimeAxes();
    fillStatisticsTable(*table_, analysis_);
    rowTable_->setAnalysis(analysis_); // after the charts: it marks its selection there again

    QString counts = QStringLiteral("%1 in %2 segment%3")
                         .arg(QString::fromStdString(drift::pointsText(analysis_)))
                         .arg(analysis_.segments.size())
                         .arg(analysis_.segments.size() == 1 ? QString() : QStringLiteral("s"));
    // An open range adds nothing. When the range left no row, because all lie outside it or its
    // ends are reversed, a note takes the place of the counts. Otherwise the range and the number
    // of rows outside it are appended.
    if (!range.isOpen())
        counts =
            analysis_.rows.empty() && (outside > 0 || range.isReversed())
                ? QString::fromStdString(drift::emptyRangeNote(range, drift::daysOfRows(rows_)))
                : counts + QStringLiteral(", %1; %2 outside it left out")
                               .arg(QString::fromStdString(drift::rangeText(range)))
                               .arg(outside);
    if (analysis_.zeroBeamRows > 0)
        counts += QStringLiteral("; %1 with a zero beam left out").arg(analysis_.zeroBeamRows);
    if (analysis_.undatedRows > 0)
        counts += QStringLiteral("; %1 without a date left out").arg(analysis_.undatedRows);
    if (analysis_.duplicates.count > 0) {
        QStringList files;
        for (const std::string& file : analysis_.duplicates.files)
            files << QString::fromStdString(escapedName(file));
        // The file names go in with the last arg, so a percent sign and digit in a name are not
        // taken for a place to fill.
        counts += QStringLiteral("; %1 duplicate%2 left out (measurements found before) from %3")
                      .arg(analysis_.duplicates.count)
                      .arg(analysis_.duplicates.count == 1 ? QString() : QStringLiteral("s"))
                      .arg(files.join(QStringLiteral(", ")));
    }
    if (!setup_.incompleteness.isEmpty())
        counts += QStringLiteral("; ") + setup_.incompleteness;
    counts_->setText(counts);

    QStringList suggested;
    for (double day : analysis_.suggestedBreaks)
        suggested << dateText(day);
    suggested_->setText(suggested.isEmpty()
                            ? QStringLiteral("No break suggested.")
                            : QStringLiteral("Suggested: ") + suggested.join(QLatin1String(", ")));

    // The list is built anew each time, so its current item is lost with every analysis.
    breakList_->clear();
    for (const drift::GivenBreak& given : analysis_.givenBreaks) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(drift::givenBreakLabel(given)), breakList_);
        // The item carries the exact day, and removeBreak compares for equality. Reading it back
        // from the label could miss a fraction of a day.
        item->setData(Qt::UserRole, given.day);
    }
}

void DriftWindow::addBreak(const drift::GivenBreak& given) {
    // There is one break per day. Adding a day again replaces its note, and adding the very same
    // break returns before anything is stored or analysed.
    const auto same =
        std::find_if(settings_.breaks.begin(), settings_.breaks.end(),
                     [&given](const drift::GivenBreak& b) { return b.day == given.day; });
    if (same != settings_.breaks.end() && same->note == given.note)
        return;
    if (same != settings_.breaks.end())
        same->note = given.note;
    else
        settings_.breaks.push_back(given);
    // Kept in date order whatever the order of entry, both for the analysis and for what is
    // remembered.
    std::sort(settings_.breaks.begin(), settings_.breaks.end(),
              [](const drift::GivenBreak& a, const drift::GivenBreak& b) { return a.day < b.day; });
    memory_.remember(setup_.criteriaKey, settings_.breaks);
    analyse();
}

void DriftWindow::removeBreak(double day) {
    // A day that matches no break removes nothing, yet the breaks are stored and analysed again
    // all the same.
    std::erase_if(settings_.breaks, [day](const drift::GivenBreak& b) { return b.day == day; });
    memory_.remember(setup_.criteriaKey, settings_.breaks);
    analyse();
}

void DriftWindow::showRow(int row) {
    // The pointer leaving a point arrives as -1 and clears both the label and the tooltip. The
    // upper test guards against an index from a longer analysis.
    if (row < 0 || static_cast<std::size_t>(row) >= analysis_.rows.size()) {
        hover_->clear();
        QToolTip::hideText();
        return;
    }
    // The row's columns as the search's CSV orders and names them.
    QStringList cells;
    for (const drift::DriftRowCell& cell :
         drift::driftRowCells(analysis_.rows[static_cast<std::size_t>(row)]))
        cells << QString::fromUtf8(cell.column->caption) + QLatin1Char(' ') +
                     QString::fromStdString(cell.text);
    if (analysis_.unit == drift::DriftUnit::SessionMean) // its time and values are means
        cells << QStringLiteral("Session mean of %1 rows")
                     .arg(analysis_.pointLines[static_cast<std::size_t>(row)].size());
    // The same cells are shown on one line below the charts, where they can be selected, and one
    // to a line in the tooltip.
    hover_->setText(cells.join(QStringLiteral("   ")));
    QToolTip::showText(QCursor::pos(), cells.join(QLatin1Char('\n')), charts_);
}

// Shows the outcome of a save in the hover label and passes it on. An empty text means success and
// so clears an earlier problem.
QString DriftWindow::tell(const QString& problem) {
    hover_->setText(problem);
    return problem;
}

QString DriftWindow::savePicture(const QString& path) {
    // The path is turned into the bytes the system uses for file names, which need not be UTF-8.
    return tell(QString::fromStdString(
        saveWidgetPicture(*charts_, QFile::encodeName(path).toStdString(), chartTitle())));
}

QString DriftWindow::saveStatistics(const QString& path) {
    return writeCsv(path, drift::driftStatisticsCsv(analysis_, leadingColumns()));
}

QString DriftWindow::saveRows(const QString& path) {
    return writeCsv(path, drift::driftRowsCsv(analysis_, leadingColumns()));
}

// The columns of the search come first, then those of the current range, so that a saved file
// tells which rows it was limited to. Both CSV files use them.
std::vector<drift::LeadingColumn> DriftWindow::leadingColumns() const {
    std::vector<drift::LeadingColumn> leading = setup_.criteriaColumns;
    // The list is a temporary that lives as long as the loop, so its columns can be moved out
    // instead of copied.
    for (drift::LeadingColumn& column : drift::rangeColumns(range_->range()))
        leading.push_back(std::move(column));
    return leading;
}

QString DriftWindow::writeCsv(const QString& path, const std::string& csv) {
    const std::string file = QFile::encodeName(path).toStdString();
    // replaceFile answers with an empty text when the file was written; anything else is put into
    // a message together with the file name.
    const std::string problem = replaceFile(file, csv);
    return tell(problem.empty() ? QString() : QString::fromStdString(cannotWrite(file, problem)));
}

void DriftWindow::chooseFileAndSave(const QString& filter, const QString& nameEnd,
                                    QString (DriftWindow::*save)(const QString& path)) {
    const QString stem = setup_.fileStem.isEmpty() ? QStringLiteral("drift") : setup_.fileStem;
    const QString proposed = QDir(setup_.saveFolder).filePath(stem + nameEnd);
    // The ending can hold more than the suffix: "-rows.csv" gives "csv", and ".png" gives "png".
    const QString suffix = nameEnd.mid(nameEnd.lastIndexOf(QLatin1Char('.')) + 1);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save"), proposed, filter);
    if (path.isEmpty())
        return;
    // Kept for the next save from this window and emitted for others. This happens once a file is
    // chosen, whether or not the saving then succeeds.
    setup_.saveFolder = QFileInfo(path).absolutePath();
    Q_EMIT saveFolderChosen(setup_.saveFolder);
    // A name typed as "plot" becomes "plot.png", while "plot.PNG" stays as it is.
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        path += QLatin1Char('.') + suffix;
    (this->*save)(path);
}

void DriftWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed at the first show alone, so that a window the user has moved stays there when shown
    // again. Embedded in another widget it is left to that widget's layout.
    if (placed_ || !isWindow())
        return;
    placed_ = true;
    const QWidget* parent = parentWidget() ? parentWidget()->window() : nullptr;
    // The parent's screen comes first, so that the window opens where the user is working.
    const QScreen* on = parent ? parent->screen() : screen();
    if (!on)
        return;
    // Before its first show a window knows no frame of its own: its parent's is the guess.
    const QMargins frame = parent ? frameOf(*parent) : QMargins();
    // The size is still the one the constructor asked for, and the screen's available area leaves
    // out task bars and the like.
    setGeometry(placedWindow(size(), frame, parent ? parent->frameGeometry() : QRect(),
                             on->availableGeometry()));
}

// Keys reach the window after the focused child has declined them, so Escape closes it when no
// field or popup has used the key itself.
void DriftWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace varnex::driftview
