/*
 * Shows a message for each failure, then either sets ErrorFlag and returns, so that the caller
 * must test the flag before going on, or ends the program and does not come back to the caller.
 */
#include "failure/FailureReporter.h"

namespace varnex {

void warnAndFail(FailureReporter& failure, const std::string& text, const std::string& routine) {
    failure.ui.showMessage(MessageIcon::Warning, text, routine);
    failure.ErrorFlag = true;
}

void warnAndEnd(FailureReporter& failure, const std::string& text, const std::string& routine) {
    failure.ui.showMessage(MessageIcon::Warning, text, routine);
    endProgram(failure);
}

void endProgram(FailureReporter& failure) {
    endProgram(failure.ui);
}

void reportRuntimeFailure(FailureReporter& failure, const std::exception& caught,
                          const std::string& routine) {
    failure.ui.showMessage(MessageIcon::Critical, caught.what(), routine);
    failure.ErrorFlag = true;
}

} // namespace varnex
