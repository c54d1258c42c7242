/*
 * Decides which rows of the series table the view shows. A row passes when its status is not
 * hidden and each filter word is found in one of its naming cells; the two setters refilter only
 * when their state really changes.
 */
#include "surveyview/SeriesFilterModel.h"

#include "surveyview/SeriesTableModel.h"

namespace varnex::surveyview {

SeriesFilterModel::SeriesFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(SeriesTableModel::kSortRole);
}

void SeriesFilterModel::showStatus(survey::SeriesStatus status, bool shown) {
    if (statusShown(status) == shown)
        return;
    if (shown)
        hidden_.erase(status);
    else
        hidden_.insert(status);
    invalidateRowsFilter();
}

bool SeriesFilterModel::statusShown(survey::SeriesStatus status) const {
    return !hidden_.contains(status);
}

void SeriesFilterModel::setFilterWords(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words == words_)
        return;
    words_ = words;
    invalidateRowsFilter();
}

bool SeriesFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // The cast is unchecked, so the source model must be a SeriesTableModel.
    const auto* table = static_cast<const SeriesTableModel*>(sourceModel());
    if (!statusShown(table->series(sourceRow).judgement.status))
        return false;
    QStringList cells;
    // What names the series and its status; not its reasons, where "si" would find "sigma".
    for (int column = SeriesTableModel::Status; column <= SeriesTableModel::Standard; ++column)
        cells << table->index(sourceRow, column, sourceParent).data().toString();
    // Each word may be found in a different cell: "si tap" can take "si" from the element and
    // "tap" from the crystal. Without words the row passes on its status alone.
    for (const QString& word : words_) {
        bool found = false;
        for (const QString& cell : cells)
            found = found || cell.contains(word, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    return true;
}

} // namespace varnex::surveyview
