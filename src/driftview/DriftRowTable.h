#pragma once
// The table of the analysed rows beside the charts: read-only, sorted by a
// click on a column's heading, its selection told as rows of
// DriftAnalysis::rows, whatever the order shown.

#include "drift/DriftAnalysis.h"

#include <QTableView>

#include <vector>

class QSortFilterProxyModel;

namespace varnex::driftview {

class DriftRowModel;

class DriftRowTable : public QTableView {
    Q_OBJECT
  public:
    explicit DriftRowTable(QWidget* parent = nullptr);

    // analysis must outlive the table's next change. The rows selected stay
    // selected when the analysis holds as many rows (the same rows, cut into
    // segments anew).
    void setAnalysis(const drift::DriftAnalysis& analysis);

    // Indices of DriftAnalysis::rows, ascending.
    std::vector<int> selectedRows() const;
    // Selects that row alone and scrolls it into view; -1 clears the selection.
    void selectRow(int row);

  Q_SIGNALS:
    void selectedRowsChanged(const std::vector<int>& rows);

  private:
    void select(const std::vector<int>& rows);

    DriftRowModel* model_;
    QSortFilterProxyModel* sorted_;
};

} // namespace varnex::driftview
