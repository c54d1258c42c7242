#pragma once
// The owners of the state the start-up load works on, for tests of the
// configuration layer and above: the failure reporter, the log, the
// configuration being built and the start-up state. The test keeps the user
// interface the failure reporter talks to.

#include "config/Startup.h"
#include "failure/FailureReporter.h"
#include "io/Log.h"

namespace varnex::test {

struct StartupState {
    explicit StartupState(UserInterface& ui) : failure(ui) {}
    StartupState(const StartupState&) = delete;
    StartupState& operator=(const StartupState&) = delete;

    FailureReporter failure;
    Log log{failure};
    Configuration config;
    Startup startup{failure, log, config, {}};
};

} // namespace varnex::test
