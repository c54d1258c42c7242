#pragma once
// Starting another program beside this one: no shell, no waiting.

#include <string>
#include <vector>

namespace varnex {

// Runs program (looked up in PATH when it holds no '/') with args, each one
// argument as given, in a process of its own that outlives this one and is
// never waited for. Throws RuntimeFailure when it cannot be started (not
// found, not executable), with the system's reason and the program's name.
void startDetachedProcess(const std::string& program, const std::vector<std::string>& args);

// Whether program names an executable file, directly or through PATH.
bool programExists(const std::string& program);

// Splits a command written as a shell would read it ("viewer -n 'a b'")
// into its words, honouring quotes and backslashes but expanding nothing:
// no variables, no $(...), no globbing. Throws RuntimeFailure for an empty
// command or unbalanced quotes.
std::vector<std::string> splitCommandLine(const std::string& command);

} // namespace varnex
