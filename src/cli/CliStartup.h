#pragma once
// The start-up sequence of the command line: the main window's first
// activation, without the window.

#include "CliOptions.h"

namespace varnex {
struct Program;
}

namespace varnex::cli {

// InitFiles, InitINI, InitData, then VarnexLoad. A failure of one of the
// first three ends the program (ProgramEnded); the steps have shown their own
// messages. Returns false when VarnexLoad failed: the program still runs, but
// the start-up did not complete.
bool runStartupSequence(Program& p, const CliOptions& options);

} // namespace varnex::cli
