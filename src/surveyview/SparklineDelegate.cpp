/*
 * Paints a cell in two layers: the ordinary item first, so that background and selection look as
 * in the other columns, then the line through the values of kTrendRole. The size hint widens the
 * cell to at least seven text heights and leaves its height alone, so rows do not grow.
 */
#include "surveyview/SparklineDelegate.h"

#include "surveyview/SeriesTableModel.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace varnex::surveyview {

void SparklineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget); // background, selection

    const QList<double> values = index.data(SeriesTableModel::kTrendRole).value<QList<double>>();
    // One point makes no line, and the step along x divides by the number of points less one.
    if (values.size() < 2)
        return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double span = *high - *low;
    const QRectF box = QRectF(option.rect).adjusted(4, 4, -6, -4);
    QPolygonF line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double x = box.left() + box.width() * static_cast<double>(i) /
                                          static_cast<double>(values.size() - 1);
        // The lowest value lies at the bottom and the highest at the top: 10, 15 and 20 get the
        // shares 0, 0.5 and 1. Equal values have no span to divide by and lie at mid-height.
        const double share = span > 0 ? (values[i] - *low) / span : 0.5;
        line << QPointF(x, box.bottom() - share * box.height());
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // The view paints its other cells with the same painter, so pen, brush and hint are put back
    // afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ink, 1.2));
    painter->drawPolyline(line);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    painter->drawEllipse(line.back(), 2.2, 2.2);
    painter->restore();
}

QSize SparklineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return {std::max(text.width(), 7 * option.fontMetrics.height()), text.height()};
}

} // namespace varnex::surveyview
