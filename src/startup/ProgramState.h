#pragma once
// The owners of the program's state, held together for a front end (the
// desktop program, the command line, a test): the failure reporter, the log,
// the configuration, the search session and the start-up sequence that builds
// the configuration. Routines never take this; each takes the owners it needs.

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "io/Log.h"
#include "search/SearchSession.h"
#include "startup/StartupSequence.h"

namespace varnex {

struct ProgramState {
    ProgramState(UserInterface& ui, StartupRequest request)
        : failure(ui), log(failure), startup(failure, log, config, session, std::move(request)) {}
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    FailureReporter failure;
    Log log;
    Configuration config; // const for everyone but the start-up sequence
    SearchSession session;
    StartupSequence startup;
};

} // namespace varnex
