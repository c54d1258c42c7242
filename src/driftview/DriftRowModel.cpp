/*
 * Serves the rows of one analysis to Qt views, working out each cell on request from the analysis
 * it points to. Display text and sort values come from separate methods, and the role asked for
 * decides between them, so a view shows formatted text while a sorting proxy compares numbers. No
 * cell is cached, and the content is exchanged inside a model reset. Without an analysis the table
 * has columns but no rows, which keeps the cell methods away from the null pointer.
 */
#include "driftview/DriftRowModel.h"

#include "drift/ReportRowColumns.h"
#include "drift/RowStatusText.h"
#include "platform/EscapedText.h"

namespace varnex::driftview {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

DriftRowModel::DriftRowModel(QObject* parent) : QAbstractTableModel(parent) {}

void DriftRowModel::setAnalysis(const drift::DriftAnalysis* analysis) {
    // The reset makes attached views and proxies drop their indexes and selection, so a caller
    // that wants to keep a selection must read it beforehand.
    beginResetModel();
    analysis_ = analysis;
    endResetModel();
}

int DriftRowModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() || !analysis_ ? 0 : static_cast<int>(analysis_->rows.size());
}

int DriftRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString DriftRowModel::text(std::size_t row, int column) const {
    const drift::DriftRow& r = analysis_->rows[row];
    const auto reportText = [&r](drift::ReportColumn c) {
        // A column without a text for this row gives an empty cell.
        return fromStd(drift::driftRowText(r, c).value_or(std::string()));
    };
    switch (column) {
    case Date:
        return reportText(drift::ReportColumn::DateTime);
    case Intensity:
        return reportText(drift::ReportColumn::OnCountPerBeam);
    case Offset:
        return reportText(drift::ReportColumn::Offset);
    case Segment:
        // Segments count from 0 in the analysis and from 1 on screen; the sort value keeps the
        // plain index, which orders them alike.
        return QString::number(analysis_->segmentOf[row] + 1);
    case Status:
        return fromStd(drift::rowStatusText(analysis_->status[row], analysis_->runRules[row]));
    default:
        // Escaped, as every name is shown: a line break in it stays on the line.
        return fromStd(escapedName(r.file));
    }
}

QVariant DriftRowModel::sortValue(std::size_t row, int column) const {
    const drift::DriftRow& r = analysis_->rows[row];
    switch (column) {
    case Date:
        // A row without a day would sort as day 0.
        return r.day.value_or(0);
    case Intensity:
        return r.intensity;
    case Offset:
        return r.offset;
    case Segment:
        return static_cast<qulonglong>(analysis_->segmentOf[row]);
    // The factor 16 keeps the flags from outweighing the status as long as their masked value
    // stays below 16: status 1 with flags worth 4 gives 20, still under the 32 of status 2.
    case Status:
        // The worse status first when descending, and within it the rows the run rules flag.
        return static_cast<int>(analysis_->status[row]) * 16 +
               static_cast<int>(analysis_->runRules[row] & drift::kRulesTwoToFour);
    default:
        // Sorted by the name as stored, not by its escaped form.
        return fromStd(r.file);
    }
}

QVariant DriftRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(row, index.column());
    case Qt::ToolTipRole:
        // The file name alone has a tooltip, since a long one is cut short in its cell.
        return index.column() == File ? text(row, File) : QVariant();
    case kSortRole:
        return sortValue(row, index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == Intensity || index.column() == Offset || index.column() == Segment)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant DriftRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headings and other roles keep Qt's defaults.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Date:
        return QStringLiteral("Date");
    case Intensity:
        return QStringLiteral("OnCount/Beam");
    case Offset:
        return QStringLiteral("Offset");
    case Segment:
        return QStringLiteral("Segment");
    case Status:
        return QStringLiteral("Status");
    case File:
        return QStringLiteral("Database file");
    default:
        return {};
    }
}

} // namespace varnex::driftview
