#pragma once
// Copying the search controls into the search conditions when Search is pressed.

#include "search/ResolveCriteria.h"

#include <string>

namespace varnex {

struct Configuration;
struct FailureReporter;
struct SearchControls;
struct SearchSession;

// The conditions as the search boxes hold them.
CriteriaInput typedCriteria(const SearchControls& controls);

// The words of the message box of a refused condition.
std::string criteriaRefusalMessage(const CriteriaRefusal& refusal);

// Resolves the controls (resolveCriteria) and copies them into the session's
// criteria and UseDeadtimeCorrection; a refusal is shown as a warning titled
// "VarnexSave", a number too large for its field as a run-time failure. An
// empty element box returns at once, without a message and with ErrorFlag clear.
void VarnexSave(FailureReporter& failure, const Configuration& config, SearchSession& session);

} // namespace varnex
