#pragma once
// What a reader program does from its start: checks its arguments
//   --memory-limit BYTES
// sets its limits and signals, then serves the search on descriptor 3 (see
// runReader). Shared by varnex-reader and the tests' reader, which passes a
// hook that commits faults.

#include "reader/ReaderLoop.h"

namespace varnex {

// Returns the process's exit status.
int runReaderProgram(int argc, char** argv, const ReaderStageHook& atStage);

} // namespace varnex
