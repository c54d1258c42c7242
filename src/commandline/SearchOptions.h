#pragma once
// The search options put into the search controls, as a user would enter
// them, and checked against the installation before Search is pressed.

#include "index/IndexLocation.h"

#include <string>

namespace varnex {
struct Configuration;
struct SearchSession;
} // namespace varnex

namespace varnex::cli {

struct CliOptions;

// Sets the search controls from the options in the order of CliOptions, each
// raising the events a user's entry raises; without options the controls
// keep what start-up put into them. Then resolves the conditions as the
// Search button will (resolveCriteria), so that a search it would refuse for
// what an option set is a usage error that lists the valid choices. Returns
// that usage error, or empty; a refusal of what no option set is left to the
// Search button to tell.
std::string applySearchOptions(const Configuration& config, SearchSession& session,
                               const CliOptions& options);

// The index the options choose: none with --no-index, else --index's file
// or the user's cache's.
index::IndexChoice indexChoice(const CliOptions& options);

} // namespace varnex::cli
