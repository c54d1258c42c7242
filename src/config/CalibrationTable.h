#pragma once
// The calibration coefficients of the "KESTRUM-??.CAL" files: for each
// tunable motor, crystal position and x-ray line file, a quadratic in the
// spectrometer position.

#include <array>

namespace varnex {

inline constexpr int kCalibrationMotors = 6;   // tunable spectrometer motors
inline constexpr int kCalibrationCrystals = 6; // crystal positions per spectrometer
inline constexpr int kCalibrationFiles = 6;    // one file per x-ray line, index 0 to 5

// Constant, linear and quadratic coefficient.
using CalibrationQuadratic = std::array<float, 3>;

struct CalibrationTable {
    std::array<std::array<std::array<CalibrationQuadratic, kCalibrationFiles>,
                          kCalibrationCrystals>,
               kCalibrationMotors>
        slots{};

    // Motor m and crystal position c count from 1, the file index k from 0.
    CalibrationQuadratic& at(int m, int c, int k) {
        return slots.at(static_cast<std::size_t>(m - 1))
            .at(static_cast<std::size_t>(c - 1))
            .at(static_cast<std::size_t>(k));
    }
    const CalibrationQuadratic& at(int m, int c, int k) const {
        return slots.at(static_cast<std::size_t>(m - 1))
            .at(static_cast<std::size_t>(c - 1))
            .at(static_cast<std::size_t>(k));
    }
};

} // namespace varnex
