/*
 * Runs the three initialisation steps in order, ending the program at the first that raises
 * ErrorFlag, then loads the search controls from the options.
 */
#include "CliStartup.h"

#include "CliSearch.h"
#include "config/InitINI.h"
#include "config/InitData.h"
#include "config/InitFiles.h"
#include "state/Failure.h"

namespace varnex::cli {

bool runStartupSequence(Program& p, const CliOptions& options) {
    for (void (*step)(Program&) : {InitFiles, InitINI, InitData}) {
        step(p);
        if (p.ErrorFlag)
            endProgram(p);
    }
    loadSearchControls(p, options);
    return !p.ErrorFlag;
}

} // namespace varnex::cli
