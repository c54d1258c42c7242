#pragma once
// The search options put into the search controls, as a user would enter
// them, and checked against the installation before Search is pressed.

#include <string>

namespace varnex {
struct Configuration;
struct FailureReporter;
struct SearchSession;
} // namespace varnex

namespace varnex::cli {

struct CliOptions;

// Sets the search controls from the options in the order of CliOptions, each
// raising the events a user's entry raises; without options the controls
// keep what start-up put into them. Then checks what the options put into
// the element, x-ray line, spectrometer and crystal boxes against the loaded
// tables, so that a search the Search button would refuse is a usage error
// that lists the valid choices. Returns that usage error, or empty.
std::string applySearchOptions(FailureReporter& failure, const Configuration& config,
                               SearchSession& session, const CliOptions& options);

} // namespace varnex::cli
