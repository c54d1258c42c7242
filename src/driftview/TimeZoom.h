#pragma once
// Zoom on the drift charts' common time axis: a band dragged across either
// chart's plot narrows both to the same dates; reset() or a right click
// shows all the analysed rows again. A zoom is only a view: the analysis,
// the statistics and the limits keep every row of the range. The band is
// drawn here rather than by QChartView's own, which takes every press in
// the plot and so would leave no click for the points.

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QChartView;
class QDateTimeAxis;
class QMouseEvent;
class QRubberBand;

namespace varnex::driftview {

class TimeZoom : public QObject {
    Q_OBJECT
  public:
    // The views stay the caller's.
    TimeZoom(QChartView* upper, QChartView* lower, QObject* parent = nullptr);

    // The charts' fresh time axes, set to show everything. A zoom stays
    // when everything is what it was (a break added), else it ends.
    void follow(QDateTimeAxis* upper, QDateTimeAxis* lower);

    bool isZoomed() const { return shownMin_ != fullMin_ || shownMax_ != fullMax_; }
    void zoomTo(const QDateTime& min, const QDateTime& max);
    void reset();

  Q_SIGNALS:
    void zoomedChanged(bool zoomed);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show(const QDateTime& min, const QDateTime& max);
    // A left-button drag across a view's plot: false, so that its points still see the mouse.
    bool drag(QChartView* view, const QMouseEvent& event);
    // The plot's span across the viewport.
    static QRect plotRect(const QChartView& view);

    QChartView* views_[2];
    // The charts remake their axes with each analysis.
    QPointer<QDateTimeAxis> axes_[2];
    QDateTime fullMin_, fullMax_;
    QDateTime shownMin_, shownMax_;
    QChartView* dragged_ = nullptr; // the view a drag started in
    QPoint dragFrom_;
    QRubberBand* band_ = nullptr; // in the dragged view while a drag is wide enough
};

} // namespace varnex::driftview
