/*
 * Runs the configuration steps on one shared Startup. InitFiles must come first, because it fixes
 * the file paths that later loading depends on.
 */
#include "config/LoadConfiguration.h"

#include "config/InitData.h"
#include "config/Startup.h"
#include "config/files/InitFiles.h"
#include "config/ini/InitINI.h"
#include "failure/FailureReporter.h"

namespace varnex {

void LoadConfiguration(Startup& startup) {
    for (void (*step)(Startup&) : {InitFiles, InitINI, InitData}) {
        step(startup);
        if (startup.failure.ErrorFlag)
            endProgram(startup.failure);
    }
}

} // namespace varnex
