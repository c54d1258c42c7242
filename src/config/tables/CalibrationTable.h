#pragma once
// The calibration coefficients of the "KESTRUM-??.CAL" files: for each
// tunable motor, crystal position and x-ray line file, a quadratic in the
// spectrometer position.

#include "config/tables/ElementTable.h"
#include "config/tables/ScalerTable.h"

#include <array>

namespace varnex {

inline constexpr int kCalibrationMotors = 6;               // at most six tunable spectrometers
inline constexpr int kCalibrationFiles = kXraySymbolCount; // file index k for line k + 1

// Constant, linear and quadratic coefficient.
using CalibrationQuadratic = std::array<float, 3>;

struct CalibrationTable {
    std::array<std::array<std::array<CalibrationQuadratic, kCalibrationFiles>, kCrystalPositions>,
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
