#pragma once
// The two drift charts on one time axis: OnCount/Beam with each segment's
// centre line, warning limits (2 sigma) and control limits (3 sigma), points
// beyond them marked, and a ring about each point a run rule (2 to 4)
// flags; the offset below. Breaks are vertical lines (given:
// dash-dotted and labelled with their date and note, suggested: dashed).
// Hovering a point tells its row, clicking emits it; the rows selected
// elsewhere are marked; dragging across the plot zooms both charts (TimeZoom).

#include "drift/DriftAnalysis.h"

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QScatterSeries;

namespace varnex::driftview {

class BreakLabels;
class TimeZoom;

class DriftCharts : public QWidget {
    Q_OBJECT
  public:
    explicit DriftCharts(QWidget* parent = nullptr);

    // title names what was searched for; analysis must outlive the charts' next change.
    void setAnalysis(const drift::DriftAnalysis& analysis, const QString& title);

    QChart* intensityChart() const;
    QChart* offsetChart() const;
    // Both charts' zoom on their time axis (a view only: the analysis stays whole).
    TimeZoom& zoom() const { return *zoom_; }
    // The points drawn (each analysed row once, in both charts).
    int pointCount() const;
    // Marks those rows (indices of DriftAnalysis::rows) in both charts with a
    // halo under their points, unmarking the others; setAnalysis unmarks all.
    void setSelectedRows(const std::vector<int>& rows);
    // The rows marked, as the charts hold them.
    std::vector<int> selectedRows() const { return selected_; }
    // The labels of the given breaks drawn, left to right: "2026-02-16  detector replaced".
    QStringList breakLabels() const;
    // Lines the two plot areas up, so that one date is at one place in both;
    // after the size changed (the widget does it when it is resized).
    void alignTimeAxes();
    // Takes size and lays both charts out at once, lined up, shown or not:
    // for a picture or a page drawn without a window.
    void layOutAt(const QSize& size);

  Q_SIGNALS:
    // row: an index of DriftAnalysis::rows; -1 when the pointer left the points.
    void rowHovered(int row);
    void rowClicked(int row);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The rows behind a scatter series' points, in its order.
    struct PointRows {
        QScatterSeries* series;
        std::vector<int> rows;
    };
    QScatterSeries* addPoints(const QString& name, const QColor& color, double size,
                              const std::vector<int>& rows, bool offset);
    int rowAt(const QScatterSeries* series, const QPointF& point) const;

    QChartView* intensityView_;
    QChartView* offsetView_;
    BreakLabels* breakLabels_;
    TimeZoom* zoom_;
    const drift::DriftAnalysis* analysis_ = nullptr;
    std::vector<PointRows> points_;
    // The halos of the selected rows, in the charts above and below; none without rows.
    QScatterSeries* selectedIntensity_ = nullptr;
    QScatterSeries* selectedOffset_ = nullptr;
    std::vector<int> selected_;
};

} // namespace varnex::driftview
