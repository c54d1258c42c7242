#pragma once
// Failure reporting shared by every routine: a routine clears ErrorFlag on
// entry; bad input shows a warning titled with the routine's name; a run-time
// failure (a RuntimeFailure or any std::exception) is caught by the routine,
// shown with the critical icon and its text, and sets ErrorFlag.

#include "platform/UserInterface.h"

#include <stdexcept>
#include <string>

namespace varnex {

struct Program;

// A run-time failure with the text the user sees ("Overflow", "File not found: ...").
class RuntimeFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Shows text with the warning icon and the routine's name as title, sets ErrorFlag.
void warnAndFail(Program& p, const std::string& text, const std::string& routine);

// Shows text with the warning icon and the routine's name as title, then ends the program.
[[noreturn]] void warnAndEnd(Program& p, const std::string& text, const std::string& routine);

// Ends the program at once (unwinds as ProgramEnded to the front end).
[[noreturn]] void endProgram(Program& p);

// Runs body as a routine: clears ErrorFlag first and turns any run-time
// failure into the critical message box titled routine, with ErrorFlag set.
// ProgramEnded passes through untouched.
template <class Body> void runRoutine(Program& p, const char* routine, Body&& body);

void reportRuntimeFailure(Program& p, const std::exception& failure, const std::string& routine);

} // namespace varnex

#include "state/Program.h"

namespace varnex {

template <class Body> void runRoutine(Program& p, const char* routine, Body&& body) {
    p.ErrorFlag = false;
    try {
        body();
    } catch (const ProgramEnded&) {
        throw;
    } catch (const std::exception& failure) {
        reportRuntimeFailure(p, failure, routine);
    }
}

} // namespace varnex
