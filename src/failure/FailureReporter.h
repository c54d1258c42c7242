#pragma once
// Failure reporting shared by every routine: a routine clears ErrorFlag on
// entry; bad input shows a warning titled with the routine's name; a run-time
// failure (a RuntimeFailure or any std::exception) is caught by the routine,
// shown with the critical icon and its text, and sets ErrorFlag.

#include "platform/RuntimeFailure.h"
#include "platform/UserInterface.h"

#include <string>

namespace varnex {

// The user-interface seam and the one flag through which routines report
// failure to their callers. Each front end (and each test) owns one.
struct FailureReporter {
    explicit FailureReporter(UserInterface& userInterface) : ui(userInterface) {}
    FailureReporter(const FailureReporter&) = delete;
    FailureReporter& operator=(const FailureReporter&) = delete;

    UserInterface& ui;
    bool ErrorFlag = false;
};

// Shows text with the warning icon and the routine's name as title, sets ErrorFlag.
void warnAndFail(FailureReporter& failure, const std::string& text, const std::string& routine);

// Shows text with the warning icon and the routine's name as title, then ends the program.
[[noreturn]] void warnAndEnd(FailureReporter& failure, const std::string& text,
                             const std::string& routine);

// Ends the program at once (unwinds as ProgramEnded to the front end).
[[noreturn]] void endProgram(FailureReporter& failure);

// Shows the failure's text with the critical icon and the routine's name as title, sets ErrorFlag.
void reportRuntimeFailure(FailureReporter& failure, const std::exception& caught,
                          const std::string& routine);

// Runs body as a routine: clears ErrorFlag first and turns any run-time
// failure into the critical message box titled routine, with ErrorFlag set.
// ProgramEnded passes through untouched.
template <class Body> void runRoutine(FailureReporter& failure, const char* routine, Body&& body) {
    failure.ErrorFlag = false;
    try {
        body();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& caught) {
        reportRuntimeFailure(failure, caught, routine);
    }
}

} // namespace varnex
