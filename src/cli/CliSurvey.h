#pragma once
// varnex-cli --survey: every standard at once over the directory the options
// name, as a table on standard output (most worrying series first) or as
// CSV or JSON; the databases not read and one closing line on standard error.

#include "commandline/CliOptions.h"

#include <iosfwd>

namespace varnex {
struct ProgramState;
}

namespace varnex::cli {

// Exit status as for a search: 0 when the survey completed, 1 when it was
// refused or could not read a database a search would stop on or a
// directory, 2 for a usage error, 4 when out could not be written, 130 (143,
// 129) when a signal cancelled it. Progress goes to err when it is a terminal.
int runSurveyCommand(ProgramState& program, const CliOptions& options, std::ostream& out,
                     std::ostream& err);

} // namespace varnex::cli
