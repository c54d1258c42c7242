/*
 * Draws wrapped text and label-value lists from the top of an area downwards, and reports the
 * height used so that a caller can place the next block below. drawEntries builds its two columns
 * from drawParagraph; drawEntryRun places its texts itself, without wrapping inside an entry.
 */
#include "reportpdf/TextBlocks.h"

#include "reportpdf/ReportLook.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace varnex::reportpdf {

namespace {

QFont boldOf(QFont font) {
    font.setBold(true);
    return font;
}

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

double drawParagraph(QPainter& painter, const QRectF& area, const QString& text, const QFont& font,
                     const QColor& colour) {
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    QRectF used;
    // Qt fills used with the bounds of the wrapped text, which give the height returned.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    painter.restore();
    return used.height();
}

double drawEntries(QPainter& painter, const QRectF& area,
                   const std::vector<qcreport::Entry>& entries, const QFont& font) {
    const QFont bold = boldOf(font);
    double labels = 0;
    for (const qcreport::Entry& entry : entries)
        labels = std::max(labels, QFontMetricsF(bold).horizontalAdvance(text(entry.label)));
    // The label column is as wide as the widest bold label plus a gap, but at most a third of the
    // area (100 of 300); longer labels wrap within it.
    labels = std::min(labels + kGap, area.width() / 3);
    double y = area.top();
    for (const qcreport::Entry& entry : entries) {
        const double label =
            drawParagraph(painter, QRectF(area.left(), y, labels - kPadding, area.bottom() - y),
                          text(entry.label), bold);
        const double value = drawParagraph(
            painter, QRectF(area.left() + labels, y, area.width() - labels, area.bottom() - y),
            text(entry.value), font);
        // The taller of label and value decides where the next entry starts.
        y += std::max(label, value) + 1;
    }
    return y - area.top();
}

double drawEntryRun(QPainter& painter, const QRectF& area,
                    const std::vector<qcreport::Entry>& entries, const QFont& font) {
    const QFont bold = boldOf(font);
    const QFontMetricsF plain(font);
    const QFontMetricsF strong(bold);
    const double space = plain.horizontalAdvance(QStringLiteral("    "));
    double x = area.left();
    double y = area.top();
    painter.save();
    painter.setPen(Qt::black);
    for (const qcreport::Entry& entry : entries) {
        const QString label = text(entry.label) + QLatin1Char(' ');
        const QString value = text(entry.value);
        const double width = strong.horizontalAdvance(label) + plain.horizontalAdvance(value);
        // An entry moves to the next line whole. The first test keeps one wider than the area from
        // leaving an empty line before it. In an area 200 wide, with entries of 90 and a space of
        // 10, two share a line and the third starts at 200 and moves down.
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += plain.height() + 2;
        }
        painter.setFont(bold);
        // Drawing at a point places the baseline there, hence the ascent.
        painter.drawText(QPointF(x, y + plain.ascent()), label);
        x += strong.horizontalAdvance(label);
        painter.setFont(font);
        painter.drawText(QPointF(x, y + plain.ascent()), value);
        x += plain.horizontalAdvance(value) + space;
    }
    painter.restore();
    return y + plain.height() - area.top();
}

} // namespace varnex::reportpdf
