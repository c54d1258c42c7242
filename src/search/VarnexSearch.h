#pragma once
// The search run: every ".mdb" file below the directory of the search
// controls is recognised, queried for the counts of the search conditions and
// reported line by line in the log.

namespace varnex {

struct Configuration;
struct FailureReporter;
struct Log;
struct SearchSession;
class SearchObserver;
class StatusWindow;

// The Search button: validates the controls into the search conditions
// (VarnexSave), then runs the search with the status window shown. Nothing is
// searched when the controls are refused.
void CommandSearchClick(FailureReporter& failure, const Configuration& config, Log& log,
                        SearchSession& session, StatusWindow& status,
                        SearchObserver* observer = nullptr);

// One search run for the saved search conditions. ErrorFlag is set when the
// run is refused, stopped by a failure or cancelled; the observer, when
// given, hears about every file and report line.
void VarnexSearch(FailureReporter& failure, const Configuration& config, Log& log,
                  SearchSession& session, StatusWindow& status, SearchObserver* observer = nullptr);

} // namespace varnex
