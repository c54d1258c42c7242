#pragma once
// The QC report drawn as a PDF document: page 1 with what was surveyed and
// the table of series (going on to further pages when it is long), then a
// page for each series with its drift charts, drawn as the Drift window
// draws them, and its tables. Vector throughout; a running header and the
// page number on every page. Needs a Qt application (the charts are widgets
// laid out unseen).

#include "qcreport/QcReport.h"

#include <functional>
#include <string>

namespace varnex::reportpdf {

// Told after each page is drawn: the pages drawn and the pages in all.
// False stops the drawing; nothing is written then.
using ReportProgress = std::function<bool(int drawn, int pages)>;

// path: bytes, as the system takes a file name; written whole or not at all
// (platform/ReplacedFile.h). Empty when written, else "cannot write <path>: <why>",
// or "<path> was not written: cancelled" when progress stopped it.
std::string writeReportPdf(const qcreport::QcReport& report, const std::string& path,
                           const ReportProgress& progress = nullptr);

} // namespace varnex::reportpdf
