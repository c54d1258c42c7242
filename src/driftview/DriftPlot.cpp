#include "driftview/DriftPlot.h"

#include "driftview/ChartImage.h"
#include "driftview/DriftCharts.h"

#include <QApplication>
#include <QLayout>

#include <cstdio>
#include <memory>

namespace varnex::driftview {

namespace {

constexpr QSize kPlotSize(1400, 900);

// Qt's notices about the offscreen platform (no runtime directory, no size
// hints) mean nothing to the user of a command; its critical messages pass.
void keepOnlyCritical(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

std::string writeDriftPlot(const drift::DriftAnalysis& analysis, const std::string& title,
                           const std::string& path) {
    // The arguments outlive the application, which takes out those it reads.
    char program[] = "varnex";
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {program, platformOption, offscreen, nullptr};
    int argc = 3;
    std::unique_ptr<QApplication> own;
    const QtMessageHandler previous = qInstallMessageHandler(keepOnlyCritical);
    if (!QApplication::instance())
        own = std::make_unique<QApplication>(argc, argv);
    DriftCharts charts;
    charts.setAnalysis(analysis, QString::fromStdString(title));
    charts.resize(kPlotSize);
    // Laid out without being shown: an offscreen window would only complain.
    // The first picture makes the charts take their size; only then can the
    // plot areas be lined up.
    charts.layout()->activate();
    charts.grab();
    charts.alignTimeAxes();
    QApplication::sendPostedEvents(); // the axes follow the plot areas
    const QString problem =
        saveWidgetPicture(charts, QString::fromStdString(path), QString::fromStdString(title));
    qInstallMessageHandler(previous);
    return problem.toStdString();
}

} // namespace varnex::driftview
