#include "driftview/DriftPlot.h"

#include "driftview/ChartImage.h"
#include "driftview/DriftCharts.h"
#include "driftview/OffscreenApplication.h"

namespace varnex::driftview {

namespace {

constexpr QSize kPlotSize(1400, 900);

// The charts, laid out without being shown (an offscreen window would only
// complain), saved to path.
std::string drawCharts(const drift::DriftAnalysis& analysis, const QString& title,
                       const std::string& path) {
    DriftCharts charts;
    charts.setAnalysis(analysis, title);
    charts.layOutAt(kPlotSize);
    return saveWidgetPicture(charts, path, title);
}

} // namespace

std::string writeDriftPlot(const drift::DriftAnalysis& analysis, const std::string& title,
                           const std::string& path) {
    // The path stays bytes: a name that is not UTF-8 would not survive a QString.
    return drawWithApplication(
        [&] { return drawCharts(analysis, QString::fromStdString(title), path); });
}

} // namespace varnex::driftview
