/*
 * Each helper shows its message first and only then sets ErrorFlag or ends the program: endProgram
 * does not return, so a message placed after it would never appear.
 */
#include "state/Failure.h"

namespace varnex {

void warnAndFail(Program& p, const std::string& text, const std::string& routine) {
    p.ui.showMessage(MessageIcon::Warning, text, routine);
    p.ErrorFlag = true;
}

void warnAndEnd(Program& p, const std::string& text, const std::string& routine) {
    p.ui.showMessage(MessageIcon::Warning, text, routine);
    endProgram(p);
}

void endProgram(Program& p) {
    endProgram(p.ui);
}

void reportRuntimeFailure(Program& p, const std::exception& failure, const std::string& routine) {
    p.ui.showMessage(MessageIcon::Critical, failure.what(), routine);
    p.ErrorFlag = true;
}

} // namespace varnex
