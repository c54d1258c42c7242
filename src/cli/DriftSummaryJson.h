#pragma once
// The "summary" member of the json document: the drift analysis's segments
// with their statistics and limits, and the breaks by date.

#include "cli/JsonWriter.h"
#include "drift/DriftAnalysis.h"

namespace varnex::cli {

void writeDriftSummary(JsonWriter& json, const drift::DriftAnalysis& analysis);

} // namespace varnex::cli
