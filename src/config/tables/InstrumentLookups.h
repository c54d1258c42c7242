#pragma once
// Lookups in the loaded crystal, spectrometer and motor tables.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnex {

struct Configuration;
struct FailureReporter;

// The crystal table row of name (trimmed, case-insensitive): its 2d, refraction
// constant, text and x-ray symbol. Unknown names warn and set ErrorFlag,
// leaving the outputs unchanged.
void MiscGetCrystalParameters(FailureReporter& failure, const Configuration& config,
                              const std::string& name, float& twoD, float& k, std::string& text,
                              std::string& xray);

// The last position (1 to 6) of the scaler's crystals that carries name, or 0.
std::int16_t MiscGetCrystalIndex(FailureReporter& failure, const Configuration& config,
                                 std::int16_t scaler, const std::string& name);

// Whether position lies within the travel of motor (limits included). Motor 0
// is always inside; an invalid motor warns, sets ErrorFlag and gives true.
bool MiscMotorInBounds(FailureReporter& failure, const Configuration& config, std::int16_t motor,
                       float position);

// A motor number used as a table index (motor m is row m - 1); beyond the
// table it is the run-time failure an out-of-range subscript gives.
std::size_t motorRowIndex(std::int16_t motor);

} // namespace varnex
