#pragma once
// Runs a piece of work in a child process with a time limit, so that a crash
// or an endless loop in the database library shows as such instead of ending
// or stopping the test. The child's standard error is kept.

#include <functional>
#include <string>

namespace varnex::test {

struct ChildRun {
    enum class End { Finished, Crashed, Hung };
    End end = End::Finished;
    int signal = 0;            // what ended a crashed child
    std::string result;        // what the work returned
    std::string standardError; // what the child wrote there
};

// The work runs in a forked copy of this process; its returned text comes
// back. A child that outlives timeoutSeconds is killed and counts as hung.
ChildRun RunInChild(const std::function<std::string()>& work, int timeoutSeconds);

} // namespace varnex::test
