#pragma once
// A row's standing against its segment's limits in words, as the Drift
// window's table of rows and the rows CSV give it.

#include "drift/ControlLimits.h"
#include "drift/RunRules.h"

#include <string>

namespace varnex::drift {

// "ok", "beyond 2σ" or "beyond 3σ".
std::string pointStatusText(PointStatus status);
// The rules 2 to 4 among the flags, ascending and blank-separated ("2 4");
// empty when none. Rule 1 is no more than "beyond 3σ".
std::string runRulesText(RunRules flags);
// The status, then the run rules that flag the row: "beyond 2σ; rules 2, 4".
std::string rowStatusText(PointStatus status, RunRules flags);

} // namespace varnex::drift
