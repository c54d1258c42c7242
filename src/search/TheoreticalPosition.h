#pragma once
// The theoretical on-peak position of the searched line, for the Offset column.

#include <cstdint>
#include <string>

namespace varnex {

struct Configuration;
struct FailureReporter;

// The theoretical on-peak position of a line on a crystal for a motor; 0 with
// ErrorFlag on failure (the normal pointer restored).
float VarnexGetTheoreticalPosition(FailureReporter& failure, const Configuration& config,
                                   const std::string& element, const std::string& xray,
                                   const std::string& crystal, std::int16_t motor);

} // namespace varnex
