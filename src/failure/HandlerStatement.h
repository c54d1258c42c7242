#pragma once
// A window event handler's own statements: a failing statement is skipped
// unless debug mode is on, when its text is shown (titled with the program's
// name) and the program ends.

#include "failure/FailureReporter.h"

#include <exception>
#include <string>

namespace varnex {

template <class Statement>
void handlerStatement(FailureReporter& failure, bool debugMode, const std::string& programName,
                      Statement&& statement) {
    try {
        statement();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& caught) {
        if (!debugMode)
            return;
        failure.ui.showMessage(MessageIcon::Critical, caught.what(), programName);
        endProgram(failure);
    }
}

} // namespace varnex
