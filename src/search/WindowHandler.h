#pragma once
// A window event handler's own statements: a failing statement is skipped
// unless DebugMode is on, when its text is shown and the program ends.

#include "state/Failure.h"

#include <exception>

namespace varnex {

template <class Statement> void handlerStatement(Program& p, Statement&& statement) {
    try {
        statement();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& failure) {
        if (!p.DebugMode)
            return;
        p.ui.showMessage(MessageIcon::Critical, failure.what(), p.files.ProgramName);
        endProgram(p);
    }
}

} // namespace varnex
