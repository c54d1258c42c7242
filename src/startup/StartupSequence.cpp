/*
 * Loads the configuration and then the window's search controls, using one failure reporter and
 * one session throughout, and remembers only success.
 */
#include "startup/StartupSequence.h"

#include "config/LoadConfiguration.h"
#include "failure/FailureReporter.h"
#include "search/SearchControlEvents.h"
#include "search/SearchSession.h"

namespace varnex {

StartupSequence::StartupSequence(FailureReporter& failure, Log& log, Configuration& config,
                                 SearchSession& session, StartupRequest request)
    : startup_(failure, log, config, std::move(request)), session_(session) {}

bool StartupSequence::activate() {
    if (StartupComplete)
        return true;
    LoadConfiguration(startup_);
    FailureReporter& failure = startup_.failure;
    // Set on each attempt, before VarnexLoad receives the session, so a repeated start-up begins
    // with the correction on again.
    session_.UseDeadtimeCorrection = true;
    VarnexLoad(failure, startup_.config, session_);
    if (failure.ErrorFlag)
        return false;
    StartupComplete = true;
    return true;
}

} // namespace varnex
