/*
 * Draws the frame of each page and tells where its contents go. beginPage must come before a
 * page's contents are drawn, since it moves the device on. The room for contents follows from the
 * device's size and the frame's font alone, so the words of header and footer do not change it.
 */
#include "reportpdf/PageFrame.h"

#include "reportpdf/ReportLook.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace varnex::reportpdf {

namespace {

const QColor kFrameText(90, 90, 90);
constexpr double kHeaderPoints = 7.5;

double frameLine() {
    return QFontMetricsF(reportFont(kHeaderPoints)).height();
}

} // namespace

PageFrame::PageFrame(QPagedPaintDevice& device, QPainter& painter, QString header, QString footer,
                     int pages)
    : device_(device), painter_(painter), header_(std::move(header)), footer_(std::move(footer)),
      pages_(pages) {}

void PageFrame::beginPage() {
    // The device has its first page as soon as painting begins; newPage before the first frame
    // would leave an empty page in front.
    if (page_ > 0)
        device_.newPage();
    ++page_;
    const double width = device_.width();
    const double height = device_.height();
    const double line = frameLine();
    painter_.save();
    painter_.setFont(reportFont(kHeaderPoints));
    painter_.setPen(kFrameText);
    const QFontMetricsF metrics(painter_.font());
    painter_.drawText(QRectF(0, 0, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(header_, Qt::ElideRight, width));
    painter_.setPen(QPen(kFrameText, 0.6));
    painter_.drawLine(QPointF(0, line + 2), QPointF(width, line + 2));
    const QString number = QStringLiteral("Page %1 of %2").arg(page_).arg(pages_);
    const QRectF foot(0, height - line, width, line);
    painter_.setPen(kFrameText);
    painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, number);
    painter_.drawText(foot.adjusted(0, 0, -metrics.horizontalAdvance(number) - kGap, 0),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(footer_, Qt::ElideRight,
                                         width - metrics.horizontalAdvance(number) - kGap));
    painter_.restore();
}

// With a line height of 12, the contents start at 12 + 2 + 10 = 24 and end 22 above the page's
// bottom, a gap clear of the footer.
QRectF PageFrame::contents() const {
    const double line = frameLine();
    return QRectF(0, line + 2 + kGap, device_.width(), device_.height() - 2 * line - 2 - 2 * kGap);
}

} // namespace varnex::reportpdf
