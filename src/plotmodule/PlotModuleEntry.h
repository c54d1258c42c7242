#pragma once
// The plot module (varnex-plot.so) draws the drift charts for varnex-cli's
// --plot and the survey's QC report for --report. The command line loads it only then, so that
// varnex-cli itself links no Qt library and its other runs start quickly. Both sides compile this
// header: it is the whole of what passes between them.
//
// A change to the entry points, or to what they take, raises the interface
// version in the names below: a module of another interface lacks them.
// Before calling, the loader compares the module's build identity with its
// own and refuses a module built for another varnex-cli.

#include "drift/DriftAnalysis.h"
#include "qcreport/QcReport.h"
#include "version/Version.h"

#include <string>

#define VARNEX_PLOT_ENTRY extern "C" __attribute__((visibility("default")))

// The module's build identity (a text that lives as long as the module).
VARNEX_PLOT_ENTRY const char* varnex_plot_identity_v1();
// Writes the charts of analysis to path (.png or .svg) under title: null
// when written, else what went wrong (valid until the next call).
VARNEX_PLOT_ENTRY const char* varnex_plot_write_v1(const varnex::drift::DriftAnalysis* analysis,
                                                   const char* title, const char* path);
// Writes the QC report to path as a PDF: as varnex_plot_write_v1.
VARNEX_PLOT_ENTRY const char* varnex_report_write_v1(const varnex::qcreport::QcReport* report,
                                                     const char* path);

namespace varnex::plotmodule {

// The module's file name among the suite's helper files.
inline constexpr char kModuleFileName[] = "varnex-plot.so";
inline constexpr char kIdentitySymbol[] = "varnex_plot_identity_v1";
inline constexpr char kWriteSymbol[] = "varnex_plot_write_v1";
inline constexpr char kReportSymbol[] = "varnex_report_write_v1";

// The program's version and the sizes of the structures the analysis and
// the report are handed over in: a module built from other sources reads
// them another way.
inline std::string buildIdentity() {
    return "varnex " + std::string(kVersionText) + ", drift analysis " +
           std::to_string(sizeof(drift::DriftAnalysis)) + "/" +
           std::to_string(sizeof(drift::DriftSegment)) + "/" +
           std::to_string(sizeof(drift::DriftRow)) + ", report " +
           std::to_string(sizeof(qcreport::QcReport)) + "/" +
           std::to_string(sizeof(qcreport::SeriesPage)) + "/" +
           std::to_string(sizeof(qcreport::TextTable));
}

} // namespace varnex::plotmodule
