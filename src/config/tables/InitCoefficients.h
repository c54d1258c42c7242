#pragma once
// The calibration coefficients of the "KESTRUM-??.CAL" files. Unlike the
// other loaders these open and close their own file.

#include "config/tables/CalibrationTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

class DataFile;
struct FailureReporter;
struct Startup;

inline constexpr int kCalibrationPoints = 5; // points a record may hold

// One record of a calibration file: its points are read only to reach the
// motor number and the coefficients behind them.
struct CalibrationRecord {
    std::int16_t motor = 0;
    std::string crystal;
    std::int16_t numPoints = 0;
    std::array<std::string, kCalibrationPoints> pointText1;
    std::array<std::string, kCalibrationPoints> pointText2;
    std::array<float, kCalibrationPoints> pointReal1{};
    std::array<float, kCalibrationPoints> pointReal2{};
    std::array<std::int16_t, kCalibrationPoints> pointInteger{};
    CalibrationQuadratic coefficients{};
};

// Loads calibration file k (0 to 5) into the coefficient table when the
// multiple peak calibration offset is in use and the file exists.
void InitCoefficients(Startup& startup, std::int16_t k);

// Reads the next record of the open calibration file. On a read failure the
// file is closed, the failure shown, and ErrorFlag set.
void WaveCalibrateReadWrite2(FailureReporter& failure, DataFile& file, CalibrationRecord& record);

} // namespace varnex
