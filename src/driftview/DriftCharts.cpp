/*
 * Draws one drift analysis as two charts stacked on a shared time scale, and translates points on
 * screen back into row indices of the analysis. Each new analysis empties both charts, makes fresh
 * axes, fixes their ranges from the rows and limits, and then adds lines, halos, rings and points
 * in that order, since later series are painted over earlier ones. The list of point series with
 * their rows is what the hover and click handlers search. The analysis is kept by pointer, so a
 * later selection still reads the caller's object. Lining up the plot areas is a step of its own,
 * for charts that already have their size.
 */
#include "driftview/DriftCharts.h"

#include "driftview/BreakLabels.h"
#include "driftview/ChartTime.h"
#include "driftview/TimeZoom.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace varnex::driftview {

namespace {

const QColor kInControl(31, 119, 180);
const QColor kWarning(255, 127, 14);
const QColor kOutOfControl(214, 39, 40);
const QColor kCentre(60, 60, 60);
const QColor kOffset(44, 160, 44);
const QColor kSuggestedBreak(148, 103, 189);
const QColor kGivenBreak(140, 86, 75);
const QColor kRunRule(227, 119, 194);
const QColor kSelected(255, 221, 0, 200);

QPen pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen p(color, width, style);
    // A cosmetic pen keeps its width whatever scale the painter applies, so the lines stay equally
    // thin when the chart is drawn scaled.
    p.setCosmetic(true);
    return p;
}

// The axes of a chart, made fresh each time the charts change.
struct Axes {
    QDateTimeAxis* x;
    QValueAxis* y;
};

// Empties the chart and returns two new axes already placed in it. The series go first, so that
// none is still attached to an axis being deleted. removeAllSeries deletes the series itself,
// which means pointers to them kept elsewhere must be dropped; removeAxis hands ownership back,
// which is why the axis is deleted here.
Axes resetChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("MMM yyyy"));
    x->setTickCount(9);
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    return {x, y};
}

// The order matters: a series can be attached to axes only once it and they are in the chart, and
// its legend markers exist only from then on. The chart owns the series afterwards. setAnalysis
// passes one set of names for both charts, so a name used above counts as seen below, where the
// legend is hidden anyway.
void attach(QChart* chart, QXYSeries* series, const Axes& axes, QSet<QString>& named) {
    chart->addSeries(series);
    series->attachAxis(axes.x);
    series->attachAxis(axes.y);
    // One legend entry per kind of line, however many segments draw it.
    const bool first = !named.contains(series->name());
    named.insert(series->name());
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(first);
}

void addLine(QChart* chart, const Axes& axes, QSet<QString>& named, const QString& name,
             const QPen& linePen, QPointF from, QPointF to) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(linePen);
    line->append(from);
    line->append(to);
    attach(chart, line, axes, named);
}

// The segment's limit line `sigmas` from its centre, from its first to its last row.
void addLimit(QChart* chart, const Axes& axes, QSet<QString>& named, const QString& name,
              const QPen& linePen, const drift::DriftSegment& s, double sigmas) {
    // The centre is taken at each end separately, so limits that follow a trend slope with it.
    // With a centre of 100 on the first day and 110 on the last, a sigma of 2 and sigmas of -3,
    // the line runs from 94 to 104.
    addLine(chart, axes, named, name, linePen,
            {chartTime(s.firstDay), s.limits.centreAt(s.firstDay) + sigmas * s.limits.sigma},
            {chartTime(s.lastDay), s.limits.centreAt(s.lastDay) + sigmas * s.limits.sigma});
}

void addBreaks(QChart* chart, const Axes& axes, QSet<QString>& named,
               const drift::DriftAnalysis& a) {
    // The lines span the value axis as it stands at this moment, so its range must be set before;
    // widening it later would leave them short of the edges.
    const double low = axes.y->min();
    const double high = axes.y->max();
    // Given breaks that fail amongRows get no line. setAnalysis picks the breaks to label with the
    // same test, so that lines and labels agree.
    for (const drift::GivenBreak& given : a.givenBreaks)
        if (drift::amongRows(a, given.day))
            addLine(chart, axes, named, QStringLiteral("Break"),
                    pen(kGivenBreak, 2, Qt::DashDotLine), {chartTime(given.day), low},
                    {chartTime(given.day), high});
    for (double day : a.suggestedBreaks)
        addLine(chart, axes, named, QStringLiteral("Suggested break"),
                pen(kSuggestedBreak, 1.5, Qt::DashLine), {chartTime(day), low},
                {chartTime(day), high});
}

// The range of the values with a margin (a single value gets one of its
// own), labelled with as many decimals as the ticks need.
void setRange(QValueAxis* axis, double low, double high) {
    // Values from 50 to 150 get a margin of 6 on each side. A single value of 500 gets 5, and a
    // single 0 gets 1, so the axis never has an empty range.
    const double margin = high > low ? (high - low) * 0.06 : std::max(std::fabs(low) * 0.01, 1.0);
    axis->setRange(low - margin, high + margin);
    // This rounds the ends and may change the number of ticks, so the step below has to be worked
    // out after it.
    axis->applyNiceNumbers();
    const double step = (axis->max() - axis->min()) / std::max(axis->tickCount() - 1, 1);
    // A step of 0.02 has a logarithm of about -1.7, whose floor of -2 gives two decimals; a step
    // of 20 gives a negative number, raised to none. The tiny addition keeps a step of 0.1, whose
    // logarithm may come out just under -1, from being given a second decimal.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    // The number replaces %1 alone, so two decimals make the format "%.2f".
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

// A ring about each point run rules 2 to 4 flag; none (no legend entry) when they flag none.
QScatterSeries* runRuleRings(const drift::DriftAnalysis& a) {
    // Made at the first flagged row, so the result is null when there is none, and the caller must
    // test it. A series returned here belongs to no chart until attach adds it.
    QScatterSeries* rings = nullptr;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        // The mask drops flags of other rules, so a row flagged by those alone gets no ring.
        if (!(a.runRules[i] & drift::kRulesTwoToFour))
            continue;
        if (!rings) {
            rings = new QScatterSeries;
            rings->setName(QStringLiteral("Run rule 2-4"));
            rings->setColor(Qt::transparent);
            rings->setPen(pen(kRunRule, 2));
            // Larger than the largest point (11) and smaller than the selection halo (21), so that
            // all three can be seen on one row.
            rings->setMarkerSize(17);
        }
        // The day is read without a test: an analysed row has to have one.
        rings->append(chartTime(*a.rows[i].day), a.rows[i].intensity);
    }
    return rings;
}

// A halo under each selected point, which the points' own colours stay visible in.
QScatterSeries* selectionHalo(QChart* chart, const Axes& axes) {
    // The halo joins the chart empty and with its axes, so that a selection later just replaces
    // its points. It does not go through attach, which would show a legend entry for it.
    auto* halo = new QScatterSeries;
    halo->setName(QStringLiteral("Selected"));
    halo->setColor(kSelected);
    halo->setPen(pen(kSelected.darker(160), 1.5));
    halo->setMarkerSize(21);
    chart->addSeries(halo);
    halo->attachAxis(axes.x);
    halo->attachAxis(axes.y);
    for (QLegendMarker* marker : chart->legend()->markers(halo))
        marker->setVisible(false);
    return halo;
}

} // namespace

// The views have to exist before the labels take the upper chart and the zoom takes both, so the
// header must go on declaring them in this order.
DriftCharts::DriftCharts(QWidget* parent)
    : QWidget(parent), intensityView_(new QChartView(new QChart, this)),
      offsetView_(new QChartView(new QChart, this)),
      breakLabels_(new BreakLabels(intensityView_->chart())),
      zoom_(new TimeZoom(intensityView_, offsetView_, this)) {
    intensityView_->setObjectName(QStringLiteral("driftIntensityChart"));
    offsetView_->setObjectName(QStringLiteral("driftOffsetChart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QChartView* view : {intensityView_, offsetView_}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->chart()->setMargins(QMargins(6, 4, 12, 4));
        QFont title = view->chart()->titleFont();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.2);
        view->chart()->setTitleFont(title);
    }
    // Above the plot, so that both plot areas can have the same width.
    intensityChart()->legend()->setAlignment(Qt::AlignTop);
    intensityChart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    offsetView_->chart()->legend()->hide();
    // The stretch factors share the height 3 to 2: of 500 pixels the upper chart gets 300 and the
    // lower 200.
    layout->addWidget(intensityView_, 3);
    layout->addWidget(offsetView_, 2);
}

QChart* DriftCharts::intensityChart() const {
    return intensityView_->chart();
}

QChart* DriftCharts::offsetChart() const {
    return offsetView_->chart();
}

// The deferred call is bound to this widget, so it is dropped if the widget is destroyed before
// the event loop reaches it.
void DriftCharts::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The charts take their new size from events still to come.
    QTimer::singleShot(0, this, &DriftCharts::alignTimeAxes);
}

// Lets each chart lay itself out freely, then fixes both plot areas to the horizontal span they
// have in common, each keeping its own top and height. Wide value labels in one chart so indent
// the other as well. The number of dates follows the width: 900 pixels give 6, while 300 are
// raised to 3 and 2100 cut to 9. It goes first because the labels take part in the layout.
void DriftCharts::alignTimeAxes() {
    QChart* charts[] = {intensityChart(), offsetChart()};
    // About one date label per 150 pixels, so that none is cut short.
    const int ticks = std::clamp(width() / 150, 3, 9);
    for (QChart* chart : charts)
        for (QAbstractAxis* axis : chart->axes(Qt::Horizontal))
            if (auto* time = qobject_cast<QDateTimeAxis*>(axis))
                time->setTickCount(ticks);
    QRectF natural[2];
    for (int i = 0; i < 2; ++i) {
        // An empty rectangle releases the area fixed by an earlier call. Without it the chart
        // would report that old area again, and the alignment could not follow a new size or new
        // labels.
        charts[i]->setPlotArea(QRectF()); // laid out by the chart again
        if (charts[i]->layout())
            charts[i]->layout()->activate();
        natural[i] = charts[i]->plotArea();
    }
    // The larger left edge and the smaller right edge fit both charts: areas from 60 to 980 and
    // from 80 to 970 both become 80 to 970.
    const double left = std::max(natural[0].left(), natural[1].left());
    const double right = std::min(natural[0].right(), natural[1].right());
    // With no common width, as in a very small widget, both charts keep the free layout they were
    // just given.
    if (right <= left)
        return;
    for (int i = 0; i < 2; ++i) {
        charts[i]->setPlotArea(QRectF(left, natural[i].top(), right - left, natural[i].height()));
        if (charts[i]->layout()) {
            charts[i]->layout()->invalidate(); // the axes and grid follow now
            charts[i]->layout()->activate();
        }
    }
}

void DriftCharts::layOutAt(const QSize& size) {
    resize(size);
    // The first picture makes the charts take their size; only then can the
    // plot areas be lined up.
    layout()->activate();
    grab();
    alignTimeAxes();
    // With no receiver named, this delivers the events waiting for every object of this thread, so
    // handlers outside the charts may run before the call returns.
    QCoreApplication::sendPostedEvents(); // the axes follow the plot areas
}

QStringList DriftCharts::breakLabels() const {
    return breakLabels_->texts();
}

// Each row is registered once for either chart, so counting the upper chart's series alone keeps
// it from being counted twice. The three status series there share the rows out among them.
int DriftCharts::pointCount() const {
    int count = 0;
    for (const PointRows& p : points_)
        if (p.series->chart() == intensityChart())
            count += static_cast<int>(p.rows.size());
    return count;
}

// Makes a scatter series of the given rows and registers it, but leaves it outside any chart: the
// caller passes it to attach. The offset flag picks which of a row's two values is drawn. The row
// indices are not checked here.
QScatterSeries* DriftCharts::addPoints(const QString& name, const QColor& color, double size,
                                       const std::vector<int>& rows, bool offset) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setColor(color);
    series->setBorderColor(color.darker(130));
    series->setMarkerSize(size);
    for (int row : rows) {
        const drift::DriftRow& r = analysis_->rows[static_cast<std::size_t>(row)];
        series->append(chartTime(*r.day), offset ? r.offset : r.intensity);
    }
    // Point i of the series belongs to rows[i]. rowAt relies on this, so points must not be added,
    // removed or reordered in the series alone.
    points_.push_back({series, rows});
    // The connections end when resetChart deletes the series, so the captured pointer is not used
    // after that.
    connect(series, &QScatterSeries::hovered, this, [this, series](const QPointF& p, bool on) {
        Q_EMIT rowHovered(on ? rowAt(series, p) : -1);
    });
    connect(series, &QScatterSeries::clicked, this,
            [this, series](const QPointF& p) { Q_EMIT rowClicked(rowAt(series, p)); });
    return series;
}

// Finds the row of the drawn point nearest to the given one within that series. An unregistered
// series or one without points gives -1. Of two points at the same distance the earlier wins, so
// rows drawn at the very same place are all told as the first.
int DriftCharts::rowAt(const QScatterSeries* series, const QPointF& point) const {
    for (const PointRows& p : points_) {
        if (p.series != series)
            continue;
        const QList<QPointF> drawn = series->points();
        int nearest = -1;
        double distance = 0;
        for (int i = 0; i < drawn.size(); ++i) {
            const QPointF d = drawn[i] - point;
            // Time is in milliseconds and would swamp the value, so it is turned into days first.
            // Half a day (43200000 ms) and 0.2 in the value make a distance of 0.7.
            const double here = std::fabs(d.x()) / 86400000.0 + std::fabs(d.y());
            if (nearest < 0 || here < distance) {
                nearest = i;
                distance = here;
            }
        }
        return nearest < 0 ? -1 : p.rows[static_cast<std::size_t>(nearest)];
    }
    return -1;
}

void DriftCharts::setAnalysis(const drift::DriftAnalysis& a, const QString& title) {
    // What refers to the old series or to rows of the old analysis is dropped before resetChart
    // deletes those series.
    analysis_ = &a;
    points_.clear();
    selectedIntensity_ = selectedOffset_ = nullptr; // the charts' series go below
    selected_.clear();
    QChart* top = intensityChart();
    QChart* bottom = offsetChart();
    const Axes upper = resetChart(top);
    const Axes lower = resetChart(bottom);
    top->setTitle(title);
    // The suite records no unit for the beam reading: the ratio is counts per
    // unit of whatever the instrument reads.
    upper.y->setTitleText(QStringLiteral("OnCount/Beam (counts per beam unit)"));
    lower.y->setTitleText(QStringLiteral("Offset (motor units)"));
    lower.x->setTitleText(QStringLiteral("Date measured"));
    upper.x->setLabelsVisible(false); // the axis below tells the dates of both
    // Emptied here because an analysis without rows returns early and must not keep the labels of
    // the one before.
    breakLabels_->setBreaks({}, nullptr);
    if (a.rows.empty()) {
        // Even without rows the zoom needs the new axes, since the ones it followed are deleted.
        // The halos stay null on this path, which makes setSelectedRows do nothing.
        zoom_->follow(upper.x, lower.x);
        return;
    }

    QSet<QString> named;
    // The status is the index, so it has to convert to 0, 1 or 2. A further status would need a
    // larger array and a series of its own below.
    std::vector<int> byStatus[3];
    double low = a.rows.front().intensity, high = low;
    double offsetLow = a.rows.front().offset, offsetHigh = offsetLow;
    std::vector<int> all;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        byStatus[static_cast<int>(a.status[i])].push_back(static_cast<int>(i));
        all.push_back(static_cast<int>(i));
        low = std::min(low, a.rows[i].intensity);
        high = std::max(high, a.rows[i].intensity);
        offsetLow = std::min(offsetLow, a.rows[i].offset);
        offsetHigh = std::max(offsetHigh, a.rows[i].offset);
    }
    // Limits can lie beyond all the points, so both ends of each segment's control limits widen
    // the range; otherwise their lines could be cut off.
    for (const drift::DriftSegment& s : a.segments) {
        for (double day : {s.firstDay, s.lastDay}) {
            low = std::min(low, s.limits.lowerAt(day, drift::kControlSigmas));
            high = std::max(high, s.limits.upperAt(day, drift::kControlSigmas));
        }
    }
    setRange(upper.y, low, high);
    setRange(lower.y, offsetLow, offsetHigh);
    // The first and last rows stand for the earliest and latest day, so the rows must come in date
    // order.
    const double first = *a.rows.front().day, last = *a.rows.back().day;
    // A span of 100 days gets 2 days on each side. One of 10 days would get 0.2 and is given 1, as
    // is a single day, which so still has a range.
    const double pad = std::max((last - first) * 0.02, 1.0);
    for (const Axes& axes : {upper, lower})
        axes.x->setRange(dateTimeOfDay(first - pad), dateTimeOfDay(last + pad));
    zoom_->follow(upper.x, lower.x);

    for (const drift::DriftSegment& s : a.segments) {
        const bool trend = s.limits.followsTrend;
        addLimit(top, upper, named, QStringLiteral("±3σ control"), pen(kOutOfControl, 1.2), s,
                 drift::kControlSigmas);
        addLimit(top, upper, named, QStringLiteral("±3σ control"), pen(kOutOfControl, 1.2), s,
                 -drift::kControlSigmas);
        addLimit(top, upper, named, QStringLiteral("±2σ warning"), pen(kWarning, 1.2, Qt::DashLine),
                 s, drift::kWarningSigmas);
        addLimit(top, upper, named, QStringLiteral("±2σ warning"), pen(kWarning, 1.2, Qt::DashLine),
                 s, -drift::kWarningSigmas);
        addLimit(top, upper, named, trend ? QStringLiteral("Trend") : QStringLiteral("Mean"),
                 pen(kCentre, 1.6), s, 0);
        addLine(bottom, lower, named, QStringLiteral("Offset trend"), pen(kCentre, 1.4),
                {chartTime(s.firstDay), s.offset.trend.at(s.firstDay)},
                {chartTime(s.lastDay), s.offset.trend.at(s.lastDay)});
    }
    addBreaks(top, upper, named, a);
    std::vector<drift::GivenBreak> drawn;
    std::copy_if(a.givenBreaks.begin(), a.givenBreaks.end(), std::back_inserter(drawn),
                 [&a](const drift::GivenBreak& given) { return drift::amongRows(a, given.day); });
    breakLabels_->setBreaks(drawn, upper.x);
    addBreaks(bottom, lower, named, a);

    // Under the points, so that hovering a point tells its own row.
    selectedIntensity_ = selectionHalo(top, upper);
    selectedOffset_ = selectionHalo(bottom, lower);
    // The rings go in before the points, so that a point stays on top of its ring and receives the
    // pointer.
    if (QScatterSeries* rings = runRuleRings(a))
        attach(top, rings, upper, named);
    // The worse status is added later and drawn larger, so that a point beyond 3σ is not hidden
    // among those in control.
    attach(top, addPoints(QStringLiteral("In control"), kInControl, 7, byStatus[0], false), upper,
           named);
    attach(top, addPoints(QStringLiteral("Beyond 2σ"), kWarning, 9, byStatus[1], false), upper,
           named);
    attach(top, addPoints(QStringLiteral("Beyond 3σ"), kOutOfControl, 11, byStatus[2], false),
           upper, named);
    // The lower chart draws every row in one series, whatever its status, because the status is
    // shown by colour in the upper chart alone.
    attach(bottom, addPoints(QStringLiteral("Offset"), kOffset, 7, all, true), lower, named);
}

// Does nothing while there are no halos, that is before the first analysis and after one without
// rows. Indices outside the analysis are skipped and not remembered: with 5 rows, a request for
// -1, 2 and 9 marks and keeps row 2 alone.
void DriftCharts::setSelectedRows(const std::vector<int>& rows) {
    if (!selectedIntensity_)
        return;
    selected_.clear();
    QList<QPointF> intensity;
    QList<QPointF> offset;
    for (const int row : rows) {
        if (row < 0 || static_cast<std::size_t>(row) >= analysis_->rows.size())
            continue;
        const drift::DriftRow& r = analysis_->rows[static_cast<std::size_t>(row)];
        selected_.push_back(row);
        intensity.append({chartTime(*r.day), r.intensity});
        offset.append({chartTime(*r.day), r.offset});
    }
    // Replacing all points at once makes one change of the series instead of one for each row.
    selectedIntensity_->replace(intensity);
    selectedOffset_->replace(offset);
}

} // namespace varnex::driftview
