#pragma once
// Count corrections applied to each measurement of the search.

#include <cstdint>
#include <string>

namespace varnex {

struct Program;

// Replaces c by its deadtime-corrected value, or leaves it; tau is the run
// database's stored deadtime, applied as stored with no unit conversion.
void VarnexCorrectDataDeadTime(Program& p, float& c, float tau);

// The theoretical on-peak position of a line on a crystal for a motor; 0 with ErrorFlag on failure.
float VarnexGetTheoreticalPosition(Program& p, const std::string& element, const std::string& xray,
                                   const std::string& crystal, std::int16_t motor);

} // namespace varnex
