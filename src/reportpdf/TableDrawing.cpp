/*
 * Measures a table of texts, narrows its columns to a given width and draws a range of its rows.
 * The constructor settles the row height and column widths once; rowsFitting and draw both count
 * with them, so a caller can ask how many rows a space takes and then draw just those, with the
 * heading repeated at each call. fittingFont can come before that, to look for a size at which no
 * text need be shortened.
 */
#include "reportpdf/TableDrawing.h"

#include "reportpdf/ReportLook.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace varnex::reportpdf {

namespace {

const QColor kShade(242, 244, 247);
const QColor kRule(120, 120, 120);

QFont boldOf(QFont font) {
    font.setBold(true);
    return font;
}

double textWidth(const QFont& font, const std::string& text) {
    return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
}

} // namespace

// Measures afresh at each quarter-point step and stops at the first size whose natural widths add
// up to no more than width.
QFont fittingFont(const qcreport::TextTable& table, double largest, double smallest, double width) {
    QFont font = reportFont(largest);
    for (double points = largest; points > smallest; points -= 0.25) {
        font.setPointSizeF(points);
        const std::vector<double> widths = naturalColumnWidths(table, font);
        if (std::accumulate(widths.begin(), widths.end(), 0.0) <= width)
            break;
    }
    return font;
}

// The headings set the number of columns: cells beyond them are not measured. Headings are
// measured in bold, as draw writes them, and the padding counts on both sides.
std::vector<double> naturalColumnWidths(const qcreport::TextTable& table, const QFont& font) {
    std::vector<double> widths;
    for (const std::string& heading : table.headings)
        widths.push_back(textWidth(boldOf(font), heading) + 2 * kPadding);
    for (const std::vector<std::string>& row : table.rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], textWidth(font, row[c]) + 2 * kPadding);
    return widths;
}

// Holds a reference to table, which must outlive this object.
TableDrawing::TableDrawing(const qcreport::TextTable& table, const QFont& font, double width,
                           double rowPadding)
    : table_(table), font_(font), heading_(boldOf(font)),
      rowHeight_(QFontMetricsF(font).height() + 2 * rowPadding),
      widths_(naturalColumnWidths(table, font)) {
    // The widest columns give way: cut to the one width that makes the table
    // fit, though none below its heading or what nine in ten of its texts
    // take: a few outlying texts are shortened, not every date.
    std::vector<double> floors;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        std::vector<double> cells;
        for (const std::vector<std::string>& row : table.rows)
            if (c < row.size())
                cells.push_back(textWidth(font, row[c]) + 2 * kPadding);
        std::sort(cells.begin(), cells.end());
        const double heading =
            c < table.headings.size() ? textWidth(heading_, table.headings[c]) + 2 * kPadding : 0;
        // With up to ten rows the index picks the widest cell (10 * 9 / 10 = 9, the last); with 20
        // rows it picks the 19th, so one outlier can be cut.
        floors.push_back(
            std::max(heading, cells.empty() ? widths_[c] : cells[cells.size() * 9 / 10]));
    }
    // The table's width with its columns cut to cap. It never falls as cap grows, which the
    // halving below relies on.
    const auto total = [&](double cap) {
        double sum = 0;
        for (std::size_t c = 0; c < widths_.size(); ++c)
            sum += std::min(widths_[c], std::max(cap, floors[c]));
        return sum;
    };
    if (widths_.empty())
        return;
    double high = *std::max_element(widths_.begin(), widths_.end());
    if (total(high) <= width)
        return; // fits as it is
    // Too few rows for outliers to stand out: every column gives way, down to four letters.
    if (total(0) > width) {
        const double letters = QFontMetricsF(font).horizontalAdvance(QStringLiteral("MMMM"));
        for (std::size_t c = 0; c < floors.size(); ++c)
            floors[c] = std::min(widths_[c], letters);
    }
    // Closes in on the largest cap that fits: low fits or is still 0, high is too wide. Natural
    // widths of 100 and 300 with floors of 50 and 80 in a width of 250 end at a cap near 150,
    // which cuts only the second column.
    double low = 0;
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        (total(middle) > width ? high : low) = middle;
    }
    for (std::size_t c = 0; c < widths_.size(); ++c)
        widths_[c] = std::min(widths_[c], std::max(low, floors[c]));
}

double TableDrawing::width() const {
    return std::accumulate(widths_.begin(), widths_.end(), 0.0);
}

std::size_t TableDrawing::rowsFitting(double height) const {
    // Takes off the heading row and the 1 that draw adds for the rule: with rows 12 high, a height
    // of 100 leaves 87, so 7 rows. Negative room must not reach the cast to an unsigned count.
    const double room = height - rowHeight_ - 1;
    return room <= 0 ? 0 : static_cast<std::size_t>(room / rowHeight_);
}

double TableDrawing::draw(QPainter& painter, const QPointF& topLeft, std::size_t first,
                          std::size_t end) const {
    const auto drawRow = [&](const std::vector<std::string>& cells, double y, const QFont& font,
                             bool heading) {
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        double x = topLeft.x();
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const QRectF cell(x + kPadding, y, widths_[c] - 2 * kPadding, rowHeight_);
            const QString text = c < cells.size() ? QString::fromStdString(cells[c]) : QString();
            const bool right = c < table_.alignRight.size() && table_.alignRight[c];
            const bool status = !heading && table_.statusColumn == c && c < cells.size();
            // Set for every cell, or a status colour would carry over to the next one.
            painter.setPen(status ? statusColour(cells[c]) : QColor(Qt::black));
            painter.drawText(cell, Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft),
                             metrics.elidedText(text, Qt::ElideMiddle, cell.width()));
            x += widths_[c];
        }
    };
    painter.save();
    painter.setPen(Qt::black);
    double y = topLeft.y();
    drawRow(table_.headings, y, heading_, true);
    y += rowHeight_;
    painter.setPen(QPen(kRule, 0.8));
    painter.drawLine(QPointF(topLeft.x(), y), QPointF(topLeft.x() + width(), y));
    y += 1;
    for (std::size_t r = first; r < end && r < table_.rows.size(); ++r) {
        // Counted from first, so the rows of each call begin unshaded.
        if ((r - first) % 2 == 1)
            painter.fillRect(QRectF(topLeft.x(), y, width(), rowHeight_), kShade);
        drawRow(table_.rows[r], y, font_, false);
        y += rowHeight_;
    }
    painter.restore();
    return y - topLeft.y();
}

} // namespace varnex::reportpdf
