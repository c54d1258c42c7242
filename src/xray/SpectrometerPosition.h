#pragma once
// Where a tunable spectrometer's motor must stand to diffract a wavelength on
// a crystal. Positions are in the motor's own units.

#include <cstdint>

namespace varnex {

struct Configuration;
struct FailureReporter;

// The theoretical position of wavelength lambda (angstrom) for motor, on a
// crystal of the given 2d and refraction constant k. Mode 0 (on-peak) and
// order 1 are the ones this program asks for; other modes give the on-peak
// position too. 0 with ErrorFlag on failure.
float XrayCalculatePositions(FailureReporter& failure, const Configuration& config,
                             std::int16_t mode, std::int16_t motor, std::int16_t order, float twoD,
                             float k, float lambda);

} // namespace varnex
