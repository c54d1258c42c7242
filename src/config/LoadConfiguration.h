#pragma once
// The configuration steps of the start-up sequence, in their order.

namespace varnex {

struct Startup;

// InitFiles, InitINI, then InitData; a failure of one ends the program
// (ProgramEnded) after the message the step has shown.
void LoadConfiguration(Startup& startup);

} // namespace varnex
