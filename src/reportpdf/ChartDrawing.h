#pragma once
// The Drift window's charts of an analysis (driftview/DriftCharts.h), laid
// out unseen and drawn into an area of a page as vector graphics.

#include "drift/DriftAnalysis.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace varnex::reportpdf {

void drawDriftCharts(QPainter& painter, const QRectF& area, const drift::DriftAnalysis& analysis,
                     const QString& title);

} // namespace varnex::reportpdf
