/*
 * Rebuilds the table from one analysis on each call: drift::segmentColumns() gives the rows in its
 * order, analysis.segments the columns, and each cell is the text drift::segmentText returns for
 * that pair.
 */
#include "driftview/StatisticsTable.h"

#include "drift/DriftUnitText.h"
#include "drift/SegmentFields.h"

#include <QHeaderView>
#include <QTableWidget>

namespace varnex::driftview {

void fillStatisticsTable(QTableWidget& table, const drift::DriftAnalysis& analysis) {
    const std::vector<drift::SegmentColumn> fields = drift::segmentColumns();
    const int segments = static_cast<int>(analysis.segments.size());
    // Drops the old items and both headers but keeps the dimensions, so the counts are set next.
    // An analysis without segments leaves the row headings and no columns.
    table.clear();
    table.setRowCount(static_cast<int>(fields.size()));
    table.setColumnCount(segments);
    QStringList names;
    for (const drift::SegmentColumn& field : fields)
        names << QString::fromStdString(drift::columnHeading(field, analysis.unit));
    table.setVerticalHeaderLabels(names);
    QStringList columns;
    for (int k = 0; k < segments; ++k)
        columns << QStringLiteral("Segment %1").arg(k + 1);
    table.setHorizontalHeaderLabels(columns);
    for (std::size_t row = 0; row < fields.size(); ++row)
        for (int k = 0; k < segments; ++k) {
            const std::string text =
                drift::segmentText(fields[row], analysis.segments[static_cast<std::size_t>(k)]);
            // The table owns the item once setItem has taken it.
            auto* item = new QTableWidgetItem(QString::fromStdString(text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Without Qt::ItemIsEditable a cell can be selected but not typed over.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table.setItem(static_cast<int>(row), k, item);
        }
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
    table.resizeColumnsToContents();
}

} // namespace varnex::driftview
