#include "driftview/StatisticsTable.h"

#include "drift/SegmentFields.h"

#include <QHeaderView>
#include <QTableWidget>

namespace varnex::driftview {

void fillStatisticsTable(QTableWidget& table, const drift::DriftAnalysis& analysis) {
    const int fields = static_cast<int>(drift::kSegmentFields.size());
    const int segments = static_cast<int>(analysis.segments.size());
    table.clear();
    table.setRowCount(fields);
    table.setColumnCount(segments);
    QStringList names;
    for (const drift::SegmentField& field : drift::kSegmentFields)
        names << QString::fromUtf8(field.heading);
    table.setVerticalHeaderLabels(names);
    QStringList columns;
    for (int k = 0; k < segments; ++k)
        columns << QStringLiteral("Segment %1").arg(k + 1);
    table.setHorizontalHeaderLabels(columns);
    for (int row = 0; row < fields; ++row)
        for (int k = 0; k < segments; ++k) {
            const std::string text = drift::kSegmentFields[static_cast<std::size_t>(row)].text(
                analysis.segments[static_cast<std::size_t>(k)]);
            auto* item = new QTableWidgetItem(QString::fromStdString(text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table.setItem(row, k, item);
        }
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
    table.resizeColumnsToContents();
}

} // namespace varnex::driftview
