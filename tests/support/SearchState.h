#pragma once
// The owners of a search's state for tests of the search layer: what start-up
// works on, plus the search session.

#include "search/SearchSession.h"
#include "support/StartupState.h"

namespace varnex::test {

struct SearchState : StartupState {
    using StartupState::StartupState;
    SearchSession session;
};

} // namespace varnex::test
