// The plot module's entry points: the drift charts and the QC report of the
// Qt layers behind a plain interface that lets no exception out.

#include "plotmodule/PlotModuleEntry.h"

#include "driftview/DriftPlot.h"
#include "driftview/OffscreenApplication.h"
#include "platform/EscapedText.h"
#include "platform/ReplacedFile.h"
#include "reportpdf/ReportPdf.h"

#include <exception>
#include <string>

namespace {

// Shared by both write functions: it keeps the text alive after they return, since they hand out a
// pointer into it. The next call of either one overwrites it.
std::string lastProblem;

} // namespace

const char* varnex_plot_identity_v1() {
    // Static, so that the pointer returned stays valid after the call.
    static const std::string identity = varnex::plotmodule::buildIdentity();
    return identity.c_str();
}

const char* varnex_plot_write_v1(const varnex::drift::DriftAnalysis* analysis, const char* title,
                                 const char* path) {
    try {
        lastProblem = varnex::driftview::writeDriftPlot(*analysis, title, path);
    } catch (const std::exception& failure) {
        // cannotWrite escapes the path but takes the reason as it is, so the exception's text is
        // escaped here.
        lastProblem = varnex::cannotWrite(path, varnex::escapedControls(failure.what()));
    }
    // An empty text means success and becomes null for the caller.
    return lastProblem.empty() ? nullptr : lastProblem.c_str();
}

const char* varnex_report_write_v1(const varnex::qcreport::QcReport* report, const char* path) {
    try {
        lastProblem = varnex::driftview::drawWithApplication(
            [&] { return varnex::reportpdf::writeReportPdf(*report, path); });
    } catch (const std::exception& failure) {
        lastProblem = varnex::cannotWrite(path, varnex::escapedControls(failure.what()));
    }
    return lastProblem.empty() ? nullptr : lastProblem.c_str();
}
