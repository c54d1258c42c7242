#pragma once

#include <stdexcept>

namespace varnex {

// A run-time failure with the text the user sees ("Overflow", "File not found: ...").
// The routine that catches it shows the text titled with its own name.
class RuntimeFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace varnex
