#pragma once
// The start-up sequence of the main window's first activation, shared by
// every front end: InitFiles, InitINI, InitData, then VarnexLoad. A failure
// of one of the first three ends the program (ProgramEnded; each step has
// shown its own message). A failure of VarnexLoad leaves the program running
// with the sequence to be run again, from InitFiles, at the next activation.

#include "config/Startup.h"

namespace varnex {

struct SearchSession;

class StartupSequence {
  public:
    StartupSequence(FailureReporter& failure, Log& log, Configuration& config,
                    SearchSession& session, StartupRequest request);

    // The window's activation: runs the sequence unless it has completed
    // before. True once the sequence has completed (StartupComplete).
    bool activate();

    bool complete() const { return StartupComplete; }

  private:
    Startup startup_;
    SearchSession& session_;
    bool StartupComplete = false;
};

} // namespace varnex
