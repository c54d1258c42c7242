#include "CliSearch.h"

#include "CliApplication.h"
#include "state/Program.h"

namespace varnex::cli {

void loadSearchControls(Program& p, const CliOptions&) {
    p.ErrorFlag = false; // VarnexLoad goes here
}

int runSearch(Program&, const CliOptions&, std::ostream&, std::ostream&) {
    return kExitOk;
}

} // namespace varnex::cli
