#pragma once
// Text on a page: a heading, a wrapped paragraph, a list of labels with their
// values. Each draws at the top of an area and returns the height it took.

#include "qcreport/QcReport.h"

#include <QColor>
#include <QFont>
#include <QRectF>

#include <vector>

class QPainter;

namespace varnex::reportpdf {

double drawParagraph(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                     const QColor& colour = Qt::black);
// Each label in bold in a column of its own, its value wrapped beside it.
double drawEntries(QPainter& painter, const QRectF& area,
                   const std::vector<qcreport::Entry>& entries, const QFont& font);
// The entries on as few lines as they take: "Label value   Label value ...".
double drawEntryRun(QPainter& painter, const QRectF& area,
                    const std::vector<qcreport::Entry>& entries, const QFont& font);

} // namespace varnex::reportpdf
