/*
 * Draws a label for each given break as a text item inside a box item on the chart. setBreaks
 * replaces the labels and takes the axis's range; place then turns their times into positions, and
 * runs again whenever the plot area changes, with the range last taken.
 */
#include "driftview/BreakLabels.h"

#include "driftview/ChartTime.h"

#include <QBrush>
#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace varnex::driftview {

namespace {

const QColor kLabelText(110, 60, 50); // the given breaks' colour, darker to be read
const QColor kLabelGround(255, 255, 255, 215);
constexpr double kPadding = 2;
constexpr double kFromLine = 4;
// Above the series and their points, below nothing a user reads.
constexpr double kLabelZ = 50;

} // namespace

BreakLabels::BreakLabels(QChart* chart) : QObject(chart), chart_(chart) {
    connect(chart, &QChart::plotAreaChanged, this, &BreakLabels::place);
}

void BreakLabels::setBreaks(const std::vector<drift::GivenBreak>& breaks,
                            const QDateTimeAxis* axis) {
    // Deleting a box deletes its child text too and takes both off the chart.
    for (const Label& label : labels_)
        delete label.box;
    labels_.clear();
    if (!axis)
        return;
    first_ = static_cast<double>(axis->min().toMSecsSinceEpoch());
    last_ = static_cast<double>(axis->max().toMSecsSinceEpoch());
    for (const drift::GivenBreak& given : breaks) {
        // As a child of the chart the box uses the chart's coordinates, the same as plotArea().
        auto* box = new QGraphicsRectItem(chart_);
        box->setPen(Qt::NoPen);
        box->setBrush(kLabelGround);
        box->setZValue(kLabelZ);
        auto* text =
            new QGraphicsSimpleTextItem(QString::fromStdString(drift::givenBreakLabel(given)), box);
        text->setBrush(kLabelText);
        text->setPos(kPadding, kPadding);
        box->setRect(
            QRectF(QPointF(), text->boundingRect().size() + QSizeF(2 * kPadding, 2 * kPadding)));
        labels_.push_back({chartTime(given.day), box});
    }
    place();
}

QStringList BreakLabels::texts() const {
    QStringList texts;
    for (const Label& label : labels_)
        for (const QGraphicsItem* child : label.box->childItems())
            if (const auto* text = dynamic_cast<const QGraphicsSimpleTextItem*>(child))
                texts << text->text();
    return texts;
}

void BreakLabels::place() {
    const QRectF area = chart_->plotArea();
    // An empty time range would divide by zero below.
    if (labels_.empty() || last_ <= first_ || area.isEmpty())
        return;
    std::vector<QRectF> placed;
    for (const Label& label : labels_) {
        // Linear in time: a quarter into the range, on an area from 50 with width 400, gives x =
        // 150.
        const double x = area.left() + (label.time - first_) / (last_ - first_) * area.width();
        QRectF rect = label.box->rect();
        // Right of the line, or left of it where the plot area ends.
        rect.moveTo(x + kFromLine + rect.width() <= area.right() ? x + kFromLine
                                                                 : x - kFromLine - rect.width(),
                    area.top() + kPadding);
        // Moving below one label can bring this one onto another already checked, so the pass
        // repeats until nothing overlaps. It ends because each move goes down.
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF& other : placed)
                if (rect.intersects(other)) {
                    rect.moveTop(other.bottom() + 1);
                    moved = true;
                }
        }
        placed.push_back(rect);
        label.box->setPos(rect.topLeft());
    }
}

} // namespace varnex::driftview
