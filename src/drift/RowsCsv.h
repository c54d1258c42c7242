#pragma once
// The analysed rows as CSV: one line per row in time order, led by the
// columns the statistics CSV leads with, so that both files of a standard
// join with those of others.

#include "drift/CsvLeadingColumns.h"
#include "drift/DriftAnalysis.h"

#include <string>
#include <vector>

namespace varnex::drift {

// The leading columns and "breaks" first, then the row's date and time,
// OnCount/Beam and offset (named as the search's CSV names them), its
// segment (from 1), its status ("ok", "beyond 2σ", "beyond 3σ"), the run
// rules 2 to 4 that flag it ("2 4") and its run database.
std::string driftRowsCsv(const DriftAnalysis& analysis,
                         const std::vector<LeadingColumn>& leading = {});

} // namespace varnex::drift
