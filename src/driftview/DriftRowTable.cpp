/*
 * Shows the analysed rows through a sorting proxy and speaks to the outside in row indices of the
 * analysis. View positions change with the sort order, so each index is mapped through the proxy
 * on its way in or out. Selections set from code go through one method that replaces the whole
 * selection, and any change, by the user or from code, is emitted as the full list of selected
 * rows.
 */
#include "driftview/DriftRowTable.h"

#include "driftview/DriftRowModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace varnex::driftview {

DriftRowTable::DriftRowTable(QWidget* parent)
    : QTableView(parent), model_(new DriftRowModel(this)),
      sorted_(new QSortFilterProxyModel(this)) {
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(DriftRowModel::kSortRole);
    setModel(sorted_);
    setSortingEnabled(true);
    sortByColumn(DriftRowModel::Date, Qt::AscendingOrder);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideLeft); // a long path keeps its file name in view
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, which gives the view a new selection model; a later setModel would
    // leave this connection on the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Q_EMIT selectedRowsChanged(selectedRows()); });
}

void DriftRowTable::setAnalysis(const drift::DriftAnalysis& analysis) {
    // The number of rows is all that is compared, not their content.
    const bool sameRows = model_->rowCount() == static_cast<int>(analysis.rows.size());
    // Read before the model is reset, because the reset clears the selection.
    const std::vector<int> kept = sameRows ? selectedRows() : std::vector<int>();
    model_->setAnalysis(&analysis);
    for (int column = 0; column < DriftRowModel::File; ++column)
        resizeColumnToContents(column);
    // Selecting the kept rows again also emits them, so that listeners can restore their own
    // marks.
    select(kept);
}

std::vector<int> DriftRowTable::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(sorted_->mapToSource(index).row());
    // The selection comes in no promised order, so it is sorted to keep the result ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DriftRowTable::selectRow(int row) {
    select(row < 0 ? std::vector<int>() : std::vector<int>{row});
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex shown = sorted_->mapFromSource(model_->index(row, 0));
        // NoUpdate moves the keyboard's current cell along without touching the selection just
        // made.
        selectionModel()->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
        scrollTo(shown);
    }
}

void DriftRowTable::select(const std::vector<int>& rows) {
    QItemSelection selection;
    // Rows out of range are skipped; the others are selected from the first to the last column, as
    // selectedRows counts a row only when all its columns are selected.
    for (const int row : rows)
        if (row >= 0 && row < model_->rowCount())
            selection.select(sorted_->mapFromSource(model_->index(row, 0)),
                             sorted_->mapFromSource(model_->index(row, DriftRowModel::File)));
    // One change told once, however many rows it selects.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace varnex::driftview
