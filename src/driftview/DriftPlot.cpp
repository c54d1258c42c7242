#include "driftview/DriftPlot.h"

#include "driftview/ChartImage.h"
#include "driftview/DriftCharts.h"

#include <QApplication>
#include <QLayout>

#include <clocale>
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

// The charts, laid out without being shown (an offscreen window would only
// complain), saved to path.
std::string drawCharts(const drift::DriftAnalysis& analysis, const QString& title,
                       const std::string& path) {
    DriftCharts charts;
    charts.setAnalysis(analysis, title);
    charts.resize(kPlotSize);
    // The first picture makes the charts take their size; only then can the
    // plot areas be lined up.
    charts.layout()->activate();
    charts.grab();
    charts.alignTimeAxes();
    QApplication::sendPostedEvents(); // the axes follow the plot areas
    return saveWidgetPicture(charts, path, title);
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
    // An application takes the user's locale for the whole process; the
    // program's own texts keep the one they were written in.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const QtMessageHandler previous = qInstallMessageHandler(keepOnlyCritical);
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance())
        own = std::make_unique<QApplication>(argc, argv);
    // The path stays bytes: a name that is not UTF-8 would not survive a QString.
    std::string problem = drawCharts(analysis, QString::fromStdString(title), path);
    own.reset();
    qInstallMessageHandler(previous);
    std::setlocale(LC_ALL, locale.c_str());
    return problem;
}

} // namespace varnex::driftview
