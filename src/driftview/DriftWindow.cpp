#include "driftview/DriftWindow.h"

#include "drift/ReportRowColumns.h"
#include "drift/SegmentFields.h"
#include "driftview/ChartImage.h"
#include "driftview/ChartTime.h"
#include "driftview/DriftCharts.h"
#include "driftview/StatisticsTable.h"

#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace varnex::driftview {

namespace {

QString dateText(double day) {
    return QString::fromStdString(drift::isoDate(day));
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

DriftWindow::DriftWindow(std::vector<drift::DriftRow> rows, DriftWindowSetup setup, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), setup_(std::move(setup)),
      memory_(setup_.settingsFile), charts_(new DriftCharts(this)), table_(new QTableWidget(this)),
      breakDate_(new QDateEdit(this)), breakList_(new QListWidget(this)),
      suggest_(new QCheckBox("&Suggest breaks", this)), counts_(new QLabel(this)),
      suggested_(new QLabel(this)), hover_(new QLabel(this)) {
    setObjectName("driftWindow");
    setWindowTitle(setup_.title.isEmpty() ? QString("Drift") : "Drift - " + setup_.title);
    charts_->setObjectName("driftCharts");
    table_->setObjectName("driftStatisticsTable");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    breakDate_->setObjectName("driftBreakDate");
    breakDate_->setDisplayFormat("yyyy-MM-dd");
    breakDate_->setCalendarPopup(true);
    breakList_->setObjectName("driftBreakList");
    breakList_->setMaximumHeight(110);
    suggest_->setObjectName("driftSuggestBreaks");
    suggest_->setChecked(true);
    counts_->setObjectName("driftCountsLabel");
    counts_->setWordWrap(true);
    suggested_->setObjectName("driftSuggestedLabel");
    suggested_->setWordWrap(true);
    hover_->setObjectName("driftHoverLabel");
    hover_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* add = button("&Add Break", "driftAddBreak", this);
    auto* remove = button("&Remove Break", "driftRemoveBreak", this);
    auto* savePng = button("Save &PNG...", "driftSavePng", this);
    auto* saveSvg = button("Save S&VG...", "driftSaveSvg", this);
    auto* saveCsv = button("Save Statistics &CSV...", "driftSaveCsv", this);
    auto* close = button("Close", "driftClose", this);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(counts_);
    sideLayout->addWidget(table_, 1);
    auto* breakLabel = new QLabel("&Break date (a detector replaced, a crystal changed):", side);
    breakLabel->setBuddy(breakDate_);
    breakLabel->setWordWrap(true);
    sideLayout->addWidget(breakLabel);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(breakDate_, 1);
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
    splitter->setObjectName("driftSplitter");
    splitter->addWidget(charts_);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    side->setMaximumWidth(440);
    splitter->setSizes({1000, 380});

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hover_, 1);
    for (QPushButton* b : {savePng, saveSvg, saveCsv, close})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(1400, 820);

    settings_.breaks = memory_.breaks(setup_.criteriaKey);
    analyse();
    if (!analysis_.suggestedBreaks.empty())
        breakDate_->setDate(dateOfDay(analysis_.suggestedBreaks[0]));
    else if (!analysis_.rows.empty())
        breakDate_->setDate(dateOfDay(*analysis_.rows.back().day));

    connect(add, &QPushButton::clicked, this, [this] { addBreak(dayOfDate(breakDate_->date())); });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const QListWidgetItem* item = breakList_->currentItem())
            removeBreak(item->data(Qt::UserRole).toDouble());
    });
    connect(suggest_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.suggestBreaks = on;
        analyse();
    });
    connect(savePng, &QPushButton::clicked, this,
            [this] { chooseFileAndSave("PNG pictures (*.png)", "png", false); });
    connect(saveSvg, &QPushButton::clicked, this,
            [this] { chooseFileAndSave("SVG drawings (*.svg)", "svg", false); });
    connect(saveCsv, &QPushButton::clicked, this,
            [this] { chooseFileAndSave("CSV files (*.csv)", "csv", true); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(charts_, &DriftCharts::rowHovered, this, &DriftWindow::showRow);
    connect(charts_, &DriftCharts::rowClicked, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < analysis_.rows.size())
            emit reportLineChosen(
                static_cast<int>(analysis_.rows[static_cast<std::size_t>(row)].reportLine));
    });
}

void DriftWindow::analyse() {
    analysis_ = drift::analyseDrift(rows_, settings_);
    analysis_.zeroBeamRows += setup_.zeroBeamRows;
    charts_->setAnalysis(analysis_, setup_.title);
    charts_->alignTimeAxes();
    fillStatisticsTable(*table_, analysis_);

    QString counts = QString("%1 rows in %2 segment%3")
                         .arg(analysis_.rows.size())
                         .arg(analysis_.segments.size())
                         .arg(analysis_.segments.size() == 1 ? "" : "s");
    if (analysis_.zeroBeamRows > 0)
        counts += QString("; %1 with a zero beam left out").arg(analysis_.zeroBeamRows);
    if (analysis_.undatedRows > 0)
        counts += QString("; %1 without a date left out").arg(analysis_.undatedRows);
    counts_->setText(counts);

    QStringList suggested;
    for (double day : analysis_.suggestedBreaks)
        suggested << dateText(day);
    suggested_->setText(suggested.isEmpty() ? QString("No break suggested.")
                                            : "Suggested: " + suggested.join(", "));

    breakList_->clear();
    for (double day : analysis_.givenBreaks) {
        auto* item = new QListWidgetItem(dateText(day), breakList_);
        item->setData(Qt::UserRole, day);
    }
}

void DriftWindow::addBreak(double day) {
    if (std::find(settings_.breaks.begin(), settings_.breaks.end(), day) != settings_.breaks.end())
        return;
    settings_.breaks.push_back(day);
    std::sort(settings_.breaks.begin(), settings_.breaks.end());
    memory_.remember(setup_.criteriaKey, settings_.breaks);
    analyse();
}

void DriftWindow::removeBreak(double day) {
    std::erase(settings_.breaks, day);
    memory_.remember(setup_.criteriaKey, settings_.breaks);
    analyse();
}

void DriftWindow::showRow(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= analysis_.rows.size()) {
        hover_->clear();
        QToolTip::hideText();
        return;
    }
    // The row's columns as the search's CSV orders and names them.
    QStringList cells;
    for (const drift::DriftRowCell& cell :
         drift::driftRowCells(analysis_.rows[static_cast<std::size_t>(row)]))
        cells << QString::fromUtf8(cell.column->caption) + " " + QString::fromStdString(cell.text);
    hover_->setText(cells.join("   "));
    QToolTip::showText(QCursor::pos(), cells.join("\n"), charts_);
}

QString DriftWindow::tell(const QString& problem) {
    hover_->setText(problem);
    return problem;
}

QString DriftWindow::savePicture(const QString& path) {
    return tell(saveWidgetPicture(*charts_, path, setup_.title));
}

QString DriftWindow::saveStatistics(const QString& path) {
    QFile file(path);
    const QByteArray csv = QByteArray::fromStdString(drift::driftStatisticsCsv(analysis_));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv) != csv.size() ||
        !file.flush())
        return tell(QString("cannot write %1: %2").arg(path, file.errorString()));
    return tell({});
}

void DriftWindow::chooseFileAndSave(const QString& filter, const QString& suffix, bool statistics) {
    QString path = QFileDialog::getSaveFileName(this, "Save", "drift." + suffix, filter);
    if (path.isEmpty())
        return;
    if (!path.endsWith("." + suffix, Qt::CaseInsensitive))
        path += "." + suffix;
    if (statistics)
        saveStatistics(path);
    else
        savePicture(path);
}

} // namespace varnex::driftview
