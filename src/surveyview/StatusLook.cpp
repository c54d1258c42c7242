/*
 * Gives each status its word and its icon. statusIcon() has drawStatus() paint the same shape onto
 * a pixmap of single and one of double size; the shapes are written in units of a square of side
 * 16, and the painter's scale does the rest.
 */
#include "surveyview/StatusLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace varnex::surveyview {

namespace {

// Draws the icon of status into a square of side 16.
void drawStatus(QPainter& p, survey::SeriesStatus status) {
    using survey::SeriesStatus;
    p.setRenderHint(QPainter::Antialiasing);
    // The cases with a shape of their own return; what leaves the switch gets the tick. A status
    // added to the enum therefore needs a case here, or it would look like Ok.
    switch (status) {
    case SeriesStatus::Out:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x28, 0x28));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6.5, 8, 3));
        return;
    case SeriesStatus::Warn: {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15.5, 14.5);
        triangle.lineTo(0.5, 14.5);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1));
        p.setBrush(QColor(0xf5, 0xb3, 0x00));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7.2, 5, 1.6, 5.5));
        p.drawEllipse(QRectF(7.1, 11.5, 1.8, 1.8));
        return;
    }
    case SeriesStatus::Unknown: {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QFont font = p.font();
        // Set in pixels, which the painter scales like the shapes; a size in points would also
        // depend on the device's resolution.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        return;
    }
    case SeriesStatus::TooFew:
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.5, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        return;
    case SeriesStatus::Ok:
        break;
    }
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

} // namespace

// The table's Status column shows this word, so it is also what the filter text is matched
// against.
QString statusWord(survey::SeriesStatus status) {
    return status == survey::SeriesStatus::TooFew
               ? QStringLiteral("too few")
               : QString::fromLatin1(survey::seriesStatusName(status));
}

QIcon statusIcon(survey::SeriesStatus status) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.scale(scale, scale);
        drawStatus(painter, status);
        // Ends the painting before the icon takes the pixmap, which should not be copied while a
        // painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace varnex::surveyview
