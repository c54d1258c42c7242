#pragma once
// Where a tunable spectrometer's motor must stand to diffract a wavelength on
// a crystal, and the lookups around it. Positions are in the motor's own units.

#include <cstdint>
#include <string>

namespace varnex {

struct Program;

// The crystal table row of name (trimmed, case-insensitive): its 2d, refraction
// constant, text and x-ray symbol. Unknown names warn and set ErrorFlag,
// leaving the outputs unchanged.
void MiscGetCrystalParameters(Program& p, const std::string& name, float& twoD, float& k,
                              std::string& text, std::string& xray);

// The theoretical position of wavelength lambda (angstrom) for motor, on a
// crystal of the given 2d and refraction constant k. Mode 0 (on-peak) and
// order 1 are the ones this program asks for; other modes give the on-peak
// position too. 0 with ErrorFlag on failure.
float XrayCalculatePositions(Program& p, std::int16_t mode, std::int16_t motor, std::int16_t order,
                             float twoD, float k, float lambda);

// The last position (1 to 6) of the scaler's crystals that carries name, or 0.
std::int16_t MiscGetCrystalIndex(Program& p, std::int16_t scaler, const std::string& name);

// Whether position lies within the travel of motor (limits included). Motor 0
// is always inside; an invalid motor warns, sets ErrorFlag and gives true.
bool MiscMotorInBounds(Program& p, std::int16_t motor, float position);

} // namespace varnex
