#pragma once
// The labels of the given breaks on a chart: each break's date and note at
// the top of the plot area, beside its line, readable over the points. They
// follow the plot area as it moves; labels that would overlap go one below
// the other.

#include "drift/GivenBreak.h"

#include <QObject>
#include <QStringList>

#include <vector>

class QChart;
class QDateTimeAxis;
class QGraphicsRectItem;

namespace varnex::driftview {

class BreakLabels : public QObject {
    Q_OBJECT
  public:
    explicit BreakLabels(QChart* chart);

    // Each break gets a label, placed by the time axis's range (taken now,
    // not followed); axis nullptr: no labels.
    void setBreaks(const std::vector<drift::GivenBreak>& breaks, const QDateTimeAxis* axis);
    // The labels' texts, left to right.
    QStringList texts() const;

  private:
    void place();

    struct Label {
        double time; // on the axis, ms since the epoch
        QGraphicsRectItem* box;
    };
    QChart* chart_;
    double first_ = 0; // the time axis's range, ms since the epoch
    double last_ = 0;
    std::vector<Label> labels_;
};

} // namespace varnex::driftview
