#pragma once
// A table of texts drawn on a page: a bold heading row over a rule, the rows
// shaded alternately, numbers aligned right. Columns take their texts'
// widths; where they are too wide for the room, the widest give way and
// their texts are shortened in the middle ("…").

#include "qcreport/QcReport.h"

#include <QFont>

#include <cstddef>
#include <vector>

class QPainter;
class QPointF;

namespace varnex::reportpdf {

class TableDrawing {
  public:
    // Fits the table's columns into width; rowPadding: above and below each row's text.
    TableDrawing(const qcreport::TextTable& table, const QFont& font, double width,
                 double rowPadding);

    double width() const;
    double rowHeight() const { return rowHeight_; }
    // The rows that fit in height below the heading row.
    std::size_t rowsFitting(double height) const;
    // Draws the heading and rows [first, end) at topLeft; returns the height used.
    double draw(QPainter& painter, const QPointF& topLeft, std::size_t first,
                std::size_t end) const;

  private:
    const qcreport::TextTable& table_;
    QFont font_;
    QFont heading_;
    double rowHeight_;
    std::vector<double> widths_;
};

// The font, from largest down to smallest points, at which the table's
// texts fit in width whole; smallest when none does.
QFont fittingFont(const qcreport::TextTable& table, double largest, double smallest, double width);

// The widths the columns take at font, each as wide as its widest text.
std::vector<double> naturalColumnWidths(const qcreport::TextTable& table, const QFont& font);

} // namespace varnex::reportpdf
