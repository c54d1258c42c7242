/*
 * Lays a QcReport out as a PDF: a summary whose table of series may go on over several pages, then
 * one page for each series. writeReportPdf first draws the summary into a scratch buffer to count
 * its pages, because the footers name the total from page 1 on, and then draws the document into
 * memory. The drawing functions carry a y down the page and add the height each block took. The
 * file is replaced only after the whole document is drawn, so a failure or a cancel before that
 * leaves it alone.
 */
#include "reportpdf/ReportPdf.h"

#include "platform/ReplacedFile.h"
#include "reportpdf/ChartDrawing.h"
#include "reportpdf/PageFrame.h"
#include "reportpdf/ReportLook.h"
#include "reportpdf/TableDrawing.h"
#include "reportpdf/TextBlocks.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <numeric>
#include <string_view>

namespace varnex::reportpdf {

namespace {

using qcreport::QcReport;
using qcreport::SeriesPage;
using qcreport::TextTable;

constexpr double kTitlePoints = 17;
constexpr double kSeriesTitlePoints = 12.5;
constexpr double kHeadingPoints = 10.5;
constexpr double kTextPoints = 8.5;
constexpr double kTablePoints = 7.5;
constexpr double kStatisticsPoints = 7;
constexpr double kSmallestPoints = 6.5; // a wide table's texts shrink to this, then are shortened
// The share of a series page's contents the charts take.
constexpr double kChartShare = 0.5;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Returns the height used, with 3 units of space below, for the caller to add to its own y.
double heading(QPainter& painter, const QRectF& area, double y, const QString& words) {
    return drawParagraph(painter, QRectF(area.left(), y, area.width(), area.bottom() - y), words,
                         reportFont(kHeadingPoints, true)) +
           3;
}

// The statistics of as many segments as fit in width, the latest kept;
// dropped: how many of the first were left out.
TextTable latestSegmentsFitting(const TextTable& table, const QFont& font, double width,
                                std::size_t& dropped) {
    TextTable kept = table;
    dropped = 0;
    const auto natural = [&font](const TextTable& t) {
        const std::vector<double> widths = naturalColumnWidths(t, font);
        return std::accumulate(widths.begin(), widths.end(), 0.0);
    };
    // Column 0 and the last column stay, however wide they are; the rest is measured again after
    // each removal. Of four columns 0, A, B and C, it drops A, then B if need be, and dropped is
    // then 2.
    while (kept.headings.size() > 2 && natural(kept) > width) {
        kept.headings.erase(kept.headings.begin() + 1);
        kept.alignRight.erase(kept.alignRight.begin() + 1);
        for (std::vector<std::string>& row : kept.rows)
            row.erase(row.begin() + 1);
        ++dropped;
    }
    return kept;
}

// A table below a heading, as many rows as fit above bottom; what did not
// fit is said below it. Returns the new y.
double tableBelow(QPainter& painter, const QRectF& column, double y, const QString& title,
                  const TextTable& table, const QString& none) {
    y += heading(painter, column, y, title);
    const QFont font = fittingFont(table, kTablePoints, kSmallestPoints, column.width());
    if (table.rows.empty())
        return y +
               drawParagraph(painter, QRectF(column.left(), y, column.width(), column.bottom() - y),
                             none, reportFont(kTextPoints)) +
               kGap;
    const TableDrawing drawing(table, font, column.width(), kPadding);
    const double line = QFontMetricsF(reportFont(kTextPoints)).height();
    std::size_t rows = std::min(table.rows.size(), drawing.rowsFitting(column.bottom() - y));
    // Room for the closing line is taken off only when rows are left out. If 12 of 20 rows fit and
    // the line costs one of them, 11 are drawn and the line says 9 more.
    if (rows < table.rows.size())
        rows = std::min(rows, drawing.rowsFitting(column.bottom() - y - line));
    y += drawing.draw(painter, QPointF(column.left(), y), 0, rows);
    if (rows < table.rows.size())
        y += drawParagraph(painter, QRectF(column.left(), y + 2, column.width(), line),
                           QStringLiteral("… and %1 more").arg(table.rows.size() - rows),
                           reportFont(kTextPoints));
    return y + kGap;
}

// Page 1, and the pages its table of series goes on to.
void drawSummary(PageFrame& frame, QPainter& painter, const QcReport& report) {
    frame.beginPage();
    QRectF area = frame.contents();
    double y = area.top();
    // Holds area and y by reference, so each call gives the room left at that moment.
    const auto below = [&area, &y] {
        return QRectF(area.left(), y, area.width(), area.bottom() - y);
    };
    y += drawParagraph(painter, below(), text(report.title), reportFont(kTitlePoints, true)) + kGap;
    y += drawEntries(painter, below(), report.about, reportFont(kTextPoints)) + kGap;
    y += heading(painter, area, y, QStringLiteral("Criteria"));
    y += drawEntries(painter, below(), report.criteria, reportFont(kTextPoints)) + kGap;
    y += heading(painter, area, y, QStringLiteral("Series, most worrying first"));
    if (!report.emptyNote.empty()) {
        drawParagraph(painter, below(), text(report.emptyNote),
                      reportFont(kTextPoints + 1.5, true));
        return;
    }
    std::vector<qcreport::Entry> counts;
    for (const qcreport::Entry& count : report.counts)
        counts.push_back({count.value, count.label});
    y += drawEntryRun(painter, below(), counts, reportFont(kTextPoints)) + 4;
    if (!report.tableNote.empty())
        y += drawParagraph(painter, below(), text(report.tableNote), reportFont(kTextPoints)) + 4;
    // Built once, so the font and the columns stay the same on the pages the table goes on to.
    const TableDrawing table(
        report.series, fittingFont(report.series, kTablePoints, kSmallestPoints, area.width()),
        area.width(), kPadding);
    for (std::size_t first = 0; first < report.series.rows.size();) {
        // At least one row a page, or a row taller than the room would keep the loop from ending.
        // With 70 rows, 30 fitting on the first page and 40 on the next, the loop runs twice.
        const std::size_t rows = std::max<std::size_t>(1, table.rowsFitting(area.bottom() - y));
        table.draw(painter, QPointF(area.left(), y), first, first + rows);
        first += rows;
        // Leaves before beginning a page that would hold no rows.
        if (first >= report.series.rows.size())
            break;
        frame.beginPage();
        area = frame.contents();
        y = area.top();
        y += heading(painter, area, y, QStringLiteral("Series, continued"));
    }
}

// The status in a coloured box at topLeft; returns its size.
QSizeF drawStatusBadge(QPainter& painter, const QPointF& topLeft, const std::string& status) {
    const QFont font = reportFont(kSeriesTitlePoints - 1.5, true);
    const QFontMetricsF metrics(font);
    const QString word = text(status);
    // Leaves 6 units of colour on either side of the word and 2 above and below.
    const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(word) + 12, metrics.height() + 4));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(statusColour(status));
    painter.drawRoundedRect(box, 3, 3);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, word);
    painter.restore();
    return box.size();
}

// Takes exactly one page: writeReportPdf counts one for each entry of report.pages, so a table
// that does not fit is cut short here and never goes on to another page.
void drawSeriesPage(PageFrame& frame, QPainter& painter, const SeriesPage& page) {
    frame.beginPage();
    const QRectF area = frame.contents();
    double y = area.top();
    const QSizeF badge = drawStatusBadge(painter, area.topLeft(), page.status);
    const double titleLeft = area.left() + badge.width() + kGap;
    const double title =
        drawParagraph(painter, QRectF(titleLeft, y, area.right() - titleLeft, area.bottom() - y),
                      text(page.title), reportFont(kSeriesTitlePoints, true));
    // Badge and title stand side by side, so the taller one decides where the next block begins.
    y += std::max(badge.height(), title) + 4;
    const auto below = [&area, &y] {
        return QRectF(area.left(), y, area.width(), area.bottom() - y);
    };
    if (!page.reasons.empty())
        y += drawParagraph(painter, below(), text(page.reasons), reportFont(kTextPoints, false),
                           statusColour(page.status)) +
             3;
    y += drawEntryRun(painter, below(), page.figures, reportFont(kTextPoints)) + 6;

    // A share of the whole contents height, not of what is left: 900 units give 450, however much
    // the reasons and figures take above. Longer text there leaves less for the tables below.
    const double chartHeight = area.height() * kChartShare;
    // Untitled: the page's title names the series.
    drawDriftCharts(painter, QRectF(area.left(), y, area.width(), chartHeight), page.analysis,
                    QString());
    y += chartHeight + kGap;

    // The statistics on the left, the breaks and the rows beyond the limits on the right.
    const QFont statisticsFont = reportFont(kStatisticsPoints);
    std::size_t dropped = 0;
    // Measured with the font the table is then drawn in; with another one, the choice of segments
    // would not match the drawn widths.
    const TextTable statistics =
        latestSegmentsFitting(page.statistics, statisticsFont, area.width() * 0.55, dropped);
    const TableDrawing left(statistics, statisticsFont, area.width() * 0.55, kPadding / 2);
    const QRectF leftColumn(area.left(), y, left.width(), area.bottom() - y);
    double leftY = y + heading(painter, leftColumn, y, QStringLiteral("Segment statistics"));
    if (dropped > 0)
        leftY += drawParagraph(painter,
                               QRectF(leftColumn.left(), leftY, leftColumn.width(), area.bottom()),
                               QStringLiteral("The first %1 segments are left out for room; the "
                                              "statistics CSV holds them.")
                                   .arg(dropped),
                               reportFont(kStatisticsPoints));
    left.draw(painter, QPointF(leftColumn.left(), leftY), 0,
              std::min(statistics.rows.size(), left.rowsFitting(area.bottom() - leftY)));

    // Starts from the left table's own width, not from the 55 % it was allowed: on a page 680
    // wide, a table of 300 puts this column at 320 and leaves it 360.
    const double rightLeft = leftColumn.right() + 2 * kGap;
    const QRectF rightColumn(rightLeft, y, area.right() - rightLeft, area.bottom() - y);
    // The breaks are served first; the rows beyond the limits get the height left under them.
    double rightY = tableBelow(painter, rightColumn, y, QStringLiteral("Breaks"), page.breaks,
                               QStringLiteral("None."));
    tableBelow(painter, rightColumn, rightY, QStringLiteral("Rows beyond the control limits (3σ)"),
               page.rowsBeyond, QStringLiteral("None."));
}

// Page 1 and the pages its table goes on to, counted on a drawing thrown away.
int summaryPages(const QcReport& report, const QPageLayout& layout) {
    // Declared in this order so that the painter is destroyed before its writer, and the writer
    // before its buffer.
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    // Resolution and layout must match those in writeReportPdf, or the table would break at other
    // rows and the count would be wrong.
    writer.setResolution(kResolution);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    // Empty words and a total of 0 will do, since PageFrame::contents depends on neither.
    PageFrame frame(writer, painter, QString(), QString(), 0);
    drawSummary(frame, painter, report);
    return frame.page();
}

// The margins come off the area painted on: A4 is 210 mm wide, less 2 × 14 mm, which at 96 dpi
// leaves about 688 units.
QPageLayout pageLayout(qcreport::Paper paper) {
    return QPageLayout(
        QPageSize(paper == qcreport::Paper::Letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

} // namespace

// Returns an empty text on success, otherwise one that says why the file was not written.
std::string writeReportPdf(const QcReport& report, const std::string& path,
                           const ReportProgress& progress) {
    const QPageLayout layout = pageLayout(report.paper);
    const int pages = summaryPages(report, layout) + static_cast<int>(report.pages.size());
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setResolution(kResolution);
        writer.setPageLayout(layout);
        writer.setTitle(text(report.title));
        writer.setCreator(QStringLiteral("Varnex"));
        QPainter painter;
        if (!painter.begin(&writer))
            return cannotWrite(path, "the report cannot be drawn");
        PageFrame frame(writer, painter, text(report.runningHeader), text(report.title), pages);
        // Without a callback the drawing goes on. With 2 summary pages and 3 series, the callback
        // gets 2, 3, 4 and 5 of 5; false from it cancels, even after the last page.
        const auto goOn = [&] { return !progress || progress(frame.page(), pages); };
        drawSummary(frame, painter, report);
        bool stopped = !goOn();
        for (auto page = report.pages.begin(); !stopped && page != report.pages.end(); ++page) {
            drawSeriesPage(frame, painter, *page);
            stopped = !goOn();
        }
        // Ended on both ways out, before the bytes are read; ending the painter is what completes
        // the PDF in the buffer.
        painter.end();
        if (stopped)
            return path + " was not written: cancelled";
    }
    const QByteArray& pdf = bytes.data();
    const std::string problem =
        replaceFile(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    return problem.empty() ? problem : cannotWrite(path, problem);
}

} // namespace varnex::reportpdf
