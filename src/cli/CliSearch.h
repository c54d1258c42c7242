#pragma once
// The search part of the command line. Placeholders until the search is
// wired in: both do nothing.

#include "CliOptions.h"

#include <iosfwd>

namespace varnex {
struct Program;
}

namespace varnex::cli {

// The last step of the start-up sequence: VarnexLoad, which fills the search
// conditions with their lists and defaults. ErrorFlag set when it failed.
void loadSearchControls(Program& p, const CliOptions& options);

// Runs the search the options ask for after a completed start-up; returns the
// exit status.
int runSearch(Program& p, const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace varnex::cli
