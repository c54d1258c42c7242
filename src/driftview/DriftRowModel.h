#pragma once
// The analysed rows as a read-only table: one line per row of
// DriftAnalysis::rows, in its order, with the row's date, values, segment,
// status and run database. Each cell also gives a value to sort by, so that
// numbers sort as numbers and dates in time order.

#include "drift/DriftAnalysis.h"

#include <QAbstractTableModel>

namespace varnex::driftview {

class DriftRowModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Date, Intensity, Offset, Segment, Status, File, ColumnCount };
    // The value a proxy sorts by: a number, or the file name.
    static constexpr int kSortRole = Qt::UserRole;

    explicit DriftRowModel(QObject* parent = nullptr);

    // analysis must outlive the model's next change; it is read, never kept in copy.
    void setAnalysis(const drift::DriftAnalysis* analysis);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QVariant sortValue(std::size_t row, int column) const;
    QString text(std::size_t row, int column) const;

    const drift::DriftAnalysis* analysis_ = nullptr;
};

} // namespace varnex::driftview
