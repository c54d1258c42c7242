#pragma once
// --plot and --report: the drift charts and the survey's QC report drawn by
// the plot module (src/plotmodule), loaded the first time one is written and kept to the program's
// end (the Qt libraries it brings in are not made to be unloaded).

#include "drift/DriftAnalysis.h"
#include "qcreport/QcReport.h"

#include <string>

namespace varnex::cli {

// Writes the charts to path (.png or .svg); empty when written, else what
// went wrong, naming the module when it is missing, cannot be loaded or was
// built for another varnex-cli.
std::string writePlotThroughModule(const drift::DriftAnalysis& analysis, const std::string& title,
                                   const std::string& path);
// Writes the report to path as a PDF; as writePlotThroughModule.
std::string writeReportThroughModule(const qcreport::QcReport& report, const std::string& path);

} // namespace varnex::cli
