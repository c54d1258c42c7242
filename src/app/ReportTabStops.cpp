#include "app/ReportTabStops.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace varnex::app {

namespace {

// Room between a column and the one after it, in spaces.
constexpr int kGapSpaces = 2;

// A column's width: its heading cell, or as many digits, whichever is wider.
// The values are padded to the heading's number of characters or fewer, and
// in a proportional font a digit is wider than the blank it stands for.
qreal columnWidth(const QFontMetricsF& metrics, const QString& headingCell) {
    return std::max(metrics.horizontalAdvance(headingCell),
                    metrics.horizontalAdvance(QLatin1Char('0')) * qreal(headingCell.size()));
}

} // namespace

QList<QTextOption::Tab> reportTabStops(const QString& headingLine, const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal gap = metrics.horizontalAdvance(QString(kGapSpaces, QLatin1Char(' ')));
    const QStringList cells = headingLine.split(QLatin1Char('\t'));
    QList<QTextOption::Tab> stops;
    qreal edge = columnWidth(metrics, cells.front());
    for (qsizetype i = 1; i < cells.size(); ++i) {
        edge += gap + columnWidth(metrics, cells[i]);
        stops.append(QTextOption::Tab(edge, QTextOption::RightTab));
    }
    return stops;
}

} // namespace varnex::app
