#pragma once
// The motor table of "MOTORS.DAT".
//
// Row numbering: the row number is the motor number, from 1; every column is
// a std::array whose index 0 holds motor 1 (motor m is column[m - 1]). Motors
// 1 to T drive the tunable spectrometers, T + 1 to T + S are the stage axes
// X, Y, Z, W. Rows beyond T + S keep zero values (limits 0 and 0).

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

inline constexpr int kMotorRows = 13;
inline constexpr int kDcxMotionReals = 7; // DcxMotion1 to DcxMotion7

struct MotorTable {
    template <class T> using Column = std::array<T, kMotorRows>;

    Column<std::string> MotorLabel;
    Column<float> LowLimit{};  // travel, in the motor's own units
    Column<float> HighLimit{}; // greater than LowLimit
    Column<float> MotorParam4{};
    Column<float> MotorUnitsToAngstroms{}; // angstrom per motor unit on the reference crystal
    Column<std::int16_t> MotorParam6{};
    Column<float> MotorParam7{};
    // DcxMotion[k - 1] is the column DcxMotionk (k = 1 to 7).
    std::array<Column<double>, kDcxMotionReals> DcxMotion{};
    Column<std::int16_t> DcxMotion8{}; // 7 or 11
    Column<float> JoystickParam1{};
    Column<float> JoystickParam2{};
    Column<float> MotorParam18{};
    Column<float> MotorPresetPosition{};
};

} // namespace varnex
