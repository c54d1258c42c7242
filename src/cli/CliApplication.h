#pragma once
// The command-line front end: runs the start-up sequence and the search
// headless. Standard output holds the search's output alone; message boxes,
// the start-up log (report format), progress and the closing line go to
// standard error.

#include "commandline/ExitStatus.h"

#include <iosfwd>

namespace varnex::cli {

int run(int argc, char** argv);
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace varnex::cli
