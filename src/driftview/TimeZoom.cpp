/*
 * Keeps the time axes of two charts on one range and lets the user narrow it with the mouse. An
 * event filter on both viewports turns a left drag into a date range and a right click into a
 * reset. Both end in show(), which sets the axes and signals when the zoom state changes. follow()
 * must be called with the new axes whenever the charts get them, as the full range is read from
 * there.
 */
#include "driftview/TimeZoom.h"

#include <QApplication>
#include <QChartView>
#include <QDateTimeAxis>
#include <QMouseEvent>
#include <QRubberBand>

#include <algorithm>

namespace varnex::driftview {

namespace {

// Labels that still tell the ticks apart when the axis spans a few days.
QString labelFormat(const QDateTime& min, const QDateTime& max) {
    // Counts changes of date, not full 24 hours: 1 January to 1 May of a common year is 120 and
    // gets months, while 3 gets the time of day.
    const qint64 days = min.daysTo(max);
    if (days >= 120)
        return QStringLiteral("MMM yyyy");
    if (days >= 4)
        return QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("MM-dd hh:mm");
}

} // namespace

TimeZoom::TimeZoom(QChartView* upper, QChartView* lower, QObject* parent)
    : QObject(parent), views_{upper, lower} {
    for (QChartView* view : views_)
        view->viewport()->installEventFilter(this);
}

void TimeZoom::follow(QDateTimeAxis* upper, QDateTimeAxis* lower) {
    // Compared before the full range is overwritten below: a zoom survives new axes only if they
    // span the same dates as the old ones.
    const bool sameRows = upper->min() == fullMin_ && upper->max() == fullMax_;
    const bool wasZoomed = isZoomed();
    axes_[0] = upper;
    axes_[1] = lower;
    fullMin_ = upper->min();
    fullMax_ = upper->max();
    for (QDateTimeAxis* axis : axes_)
        connect(axis, &QDateTimeAxis::rangeChanged, this, &TimeZoom::show);
    if (sameRows && wasZoomed)
        show(shownMin_, shownMax_);
    else
        show(fullMin_, fullMax_);
    if (wasZoomed && !isZoomed())
        Q_EMIT zoomedChanged(false);
}

void TimeZoom::zoomTo(const QDateTime& min, const QDateTime& max) {
    if (min < max)
        show(min, max);
}

void TimeZoom::reset() {
    show(fullMin_, fullMax_);
}

void TimeZoom::show(const QDateTime& min, const QDateTime& max) {
    const bool wasZoomed = isZoomed();
    shownMin_ = min;
    shownMax_ = max;
    // Each axis tells the other of a change: set alike, both fall silent.
    for (QDateTimeAxis* axis : axes_) {
        if (!axis)
            continue;
        axis->setFormat(labelFormat(min, max));
        // Setting the first axis calls show() again through rangeChanged, which sets the second;
        // the next call finds both equal and the recursion ends. The shown range is stored before
        // the loop, so these inner calls see no change of zoom state.
        if (axis->min() != min || axis->max() != max)
            axis->setRange(min, max);
    }
    if (isZoomed() != wasZoomed)
        Q_EMIT zoomedChanged(isZoomed());
}

// The plot area in viewport pixels, the coordinates in which mouse events arrive.
QRect TimeZoom::plotRect(const QChartView& view) {
    const QChart* chart = view.chart();
    return view.mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
}

bool TimeZoom::drag(QChartView* view, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    if (event.type() == QEvent::MouseButtonPress) {
        // A press outside the plot clears the view, so the moves and the release after it are
        // ignored.
        dragged_ = plotRect(*view).contains(at) ? view : nullptr;
        dragFrom_ = at;
        return false;
    }
    if (dragged_ != view)
        return false;
    const QRect plot = plotRect(*view);
    // Dragging leftwards works too, and a drag that leaves the plot stops at its edge.
    const int left = std::clamp(std::min(dragFrom_.x(), at.x()), plot.left(), plot.right());
    const int right = std::clamp(std::max(dragFrom_.x(), at.x()), plot.left(), plot.right());
    // A shorter movement counts as a click and does not zoom.
    const bool wide = right - left >= QApplication::startDragDistance();
    if (event.type() == QEvent::MouseMove) {
        if (!band_)
            band_ = new QRubberBand(QRubberBand::Rectangle, view->viewport());
        // One band serves both views. Changing the parent hides a widget, so visibility is set
        // last.
        band_->setParent(view->viewport());
        band_->setGeometry(left, plot.top(), right - left, plot.height());
        band_->setVisible(wide);
        return false;
    }
    // Released: the band's ends as dates, in proportion along the axis shown.
    dragged_ = nullptr;
    if (band_)
        band_->hide();
    if (wide && plot.width() > 0 && shownMin_.isValid()) {
        const qint64 span = shownMin_.msecsTo(shownMax_);
        const auto dateAt = [&](int x) {
            // Multiplied before dividing to keep the milliseconds. With 100 days over 500 pixels
            // from x 50, a drag from 150 to 300 shows day 20 to day 50.
            return shownMin_.addMSecs(span * (x - plot.left()) / plot.width());
        };
        zoomTo(dateAt(left), dateAt(right));
    }
    return false;
}

bool TimeZoom::eventFilter(QObject* watched, QEvent* event) {
    const bool mouse =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseMove;
    if (!mouse)
        return QObject::eventFilter(watched, event);
    const auto& mouseEvent = static_cast<const QMouseEvent&>(*event);
    QChartView* view = views_[0]->viewport() == watched ? views_[0] : views_[1];
    if (mouseEvent.button() == Qt::RightButton) {
        if (event->type() == QEvent::MouseButtonRelease)
            reset();
        // Right presses and releases are kept from the chart view; left ones pass on, so it still
        // sees clicks.
        return true;
    }
    // A move reports no button of its own, so the buttons held down are asked instead.
    const bool left =
        mouseEvent.button() == Qt::LeftButton ||
        (event->type() == QEvent::MouseMove && (mouseEvent.buttons() & Qt::LeftButton));
    if (left && event->type() != QEvent::MouseButtonDblClick)
        return drag(view, mouseEvent);
    return false;
}

} // namespace varnex::driftview
