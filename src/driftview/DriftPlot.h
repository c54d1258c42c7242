#pragma once
// The drift charts written to a file without a display, for the command
// line: no Qt type in sight, and a Qt application of its own (offscreen)
// when the program has none.

#include "drift/DriftAnalysis.h"

#include <string>

namespace varnex::driftview {

// Writes the charts to path (.png or .svg; bytes, as the system takes a file
// name); empty when written, else what went wrong.
std::string writeDriftPlot(const drift::DriftAnalysis& analysis, const std::string& title,
                           const std::string& path);

} // namespace varnex::driftview
