#pragma once
// The spectrometer (scaler) table of "SCALERS.DAT".
//
// Row numbering: the row number is the scaler number, from 1; every column is
// a std::array whose index 0 holds scaler 1 (scaler s is column[s - 1]).
// Scalers 1 to F are fixed, F + 1 to F + T tunable; tunable scaler s is
// driven by motor s - F. CrystalNames[s - 1][c - 1] is crystal position c of
// scaler s, so one scaler's crystals form a contiguous array of six texts.

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

inline constexpr int kScalerRows = 9;
inline constexpr int kCrystalPositions = 6;
inline constexpr int kScalerParams24To32 = 9; // ScalerParam24 to ScalerParam32

struct ScalerTable {
    template <class T> using Column = std::array<T, kScalerRows>;

    Column<std::string> ScalerLabel;  // a tunable scaler's label begins with its motor number
    Column<std::string> FixedElement; // element symbol of a fixed scaler
    Column<std::string> FixedXray;    // x-ray line symbol of a fixed scaler
    Column<std::int16_t> CrystalFlipFlag{};
    Column<float> CrystalFlipValue{};
    Column<std::int16_t> NumCrystals{};
    Column<std::array<std::string, kCrystalPositions>> CrystalNames;
    Column<float> Deadtime{}; // seconds (the file gives microseconds)
    Column<float> ScalerParam14{};
    Column<float> ScalerParam15{};
    Column<float> ScalerParam16{};
    Column<std::int16_t> ScalerParam17{};
    Column<std::int16_t> ScalerParam18{};
    Column<float> PeakingStartSize{}; // motor units
    Column<float> PeakingStopSize{};  // motor units
    Column<std::int16_t> ScalerParam21{};
    Column<float> ScalerParam22{};
    Column<float> ScalerParam23{};
    // ScalerParams24To32[k - 24] is the column ScalerParamk (k = 24 to 32).
    std::array<Column<float>, kScalerParams24To32> ScalerParams24To32{};
    Column<float> ScalerParam33{};
    Column<float> ScalerParam34{};
    Column<std::int16_t> ScalerParam35{};
};

} // namespace varnex
