#include "reportpdf/ChartDrawing.h"

#include "driftview/DriftCharts.h"

#include <QPainter>
#include <QPalette>
#include <QPicture>

#include <cmath>

namespace varnex::reportpdf {

namespace {

// The charts are laid out this much larger than the area and drawn scaled
// down: their labels then sit as small on the page as its tables' texts.
constexpr double kLayoutScale = 1.35;

} // namespace

void drawDriftCharts(QPainter& painter, const QRectF& area, const drift::DriftAnalysis& analysis,
                     const QString& title) {
    driftview::DriftCharts charts;
    QPalette paper = charts.palette(); // white around the charts, as the page is
    paper.setColor(QPalette::Window, Qt::white);
    charts.setPalette(paper);
    charts.setAnalysis(analysis, title);
    charts.layOutAt(QSize(static_cast<int>(std::lround(area.width() * kLayoutScale)),
                          static_cast<int>(std::lround(area.height() * kLayoutScale))));
    // Recorded at the widget's own scale, then replayed scaled onto the page:
    // the charts lay their legend out for the size they are drawn at.
    QPicture picture;
    QPainter recorder(&picture);
    charts.render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    recorder.end();
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(1 / kLayoutScale, 1 / kLayoutScale);
    painter.drawPicture(QPointF(), picture);
    painter.restore();
}

} // namespace varnex::reportpdf
