#pragma once
// The drift summary as a table for a reader: one line per segment with its
// statistics, then its limits, after a line of counts and breaks.

#include "drift/DriftAnalysis.h"

#include <string>

namespace varnex::cli {

std::string driftSummaryTable(const drift::DriftAnalysis& analysis);

} // namespace varnex::cli
