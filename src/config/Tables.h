#pragma once
// The instrument tables loaded from the suite's data files at start-up.

namespace varnex {

struct Tables {};

} // namespace varnex
