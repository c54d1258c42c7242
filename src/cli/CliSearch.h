#pragma once
// The search of the command line: the options set the search controls as a
// user would, then the Search button is pressed.

#include "commandline/CliOptions.h"

#include <iosfwd>

namespace varnex {
struct ProgramState;
}

namespace varnex::cli {

// Sets the search controls from the options (a choice the installation does
// not offer is a usage error), runs the search and writes its rows to out in
// the chosen format as they are reported, then one closing line to err.
// Returns the exit status: 0 when the search completed, 1 when it was refused
// or stopped by a failure, 2 for a usage error, 4 when out could not be
// written, 130 when Ctrl-C cancelled it (after the run database being read,
// or at once if its reader hangs).
// Progress goes to err when it is a terminal.
int runSearch(ProgramState& program, const CliOptions& options, std::ostream& out,
              std::ostream& err);

} // namespace varnex::cli
