#pragma once
// The search of the command line: the options set the search controls as a
// user would, then the Search button is pressed.

#include "commandline/CliOptions.h"

#include <iosfwd>

namespace varnex {
struct ProgramState;
}

namespace varnex::cli {

// Sets the search controls from the options, in the order of CliOptions,
// each raising the events a user's entry raises; without options the
// controls keep what start-up put into them. Then runs the search and, for
// --format csv or json, writes the document to out. Returns the exit status:
// 0 when the search reached its summary, 1 when it was refused, stopped or
// cancelled (Ctrl-C cancels after the run database being read), 2 for a
// directory that does not exist. Progress goes to err when it is a terminal.
int runSearch(ProgramState& program, const CliOptions& options, std::ostream& out,
              std::ostream& err);

} // namespace varnex::cli
