#pragma once
// Copying the search controls into the search conditions when Search is pressed.

namespace varnex {

struct Configuration;
struct FailureReporter;
struct SearchSession;

// Validates the controls and copies them into the session's criteria and
// UseDeadtimeCorrection. An empty element box returns at once, without a
// message and with ErrorFlag clear.
void VarnexSave(FailureReporter& failure, const Configuration& config, SearchSession& session);

} // namespace varnex
