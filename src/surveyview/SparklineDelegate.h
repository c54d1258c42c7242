#pragma once
// Draws a cell's intensities (SeriesTableModel::kTrendRole) as a small line
// scaled to the cell, the latest point marked: the shape of a series' drift
// at a glance.

#include <QStyledItemDelegate>

namespace varnex::surveyview {

class SparklineDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace varnex::surveyview
