#pragma once
// The detector table of "DETECTORS.DAT": per scaler, the selectable slit
// sizes, slit positions and detector modes, with their exchange rules and
// default choices.

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

inline constexpr int kMaxDetectorScalers = 9;  // rows of the table, one per scaler
inline constexpr int kMaxDetectorChoices = 12; // names per group

struct DetectorRow {
    std::int16_t NumSlitSizes = 0;
    std::array<std::string, kMaxDetectorChoices> SlitSizeStrings;
    std::int16_t NumSlitPositions = 0;
    std::array<std::string, kMaxDetectorChoices> SlitPositionStrings;
    std::int16_t NumDetectorModes = 0;
    std::array<std::string, kMaxDetectorChoices> DetectorModeStrings;

    // 0 none, 1 at any position, 2 at the exchange position only.
    std::int16_t SlitSizeExchangeFlag = 0;
    std::int16_t SlitPositionExchangeFlag = 0;
    std::int16_t DetectorModeExchangeFlag = 0;

    // Spectrometer positions (motor units) at which a change is made.
    float SlitSizeExchangePosition = 0.0f;
    float SlitPositionExchangePosition = 0.0f;
    float DetectorModeExchangePosition = 0.0f;

    float SlitSizeExchangeRowland = 0.0f;
    float SlitPositionExchangeRowland = 0.0f;
    float DetectorModeExchangeRowland = 0.0f;

    std::int16_t DefaultSlitSizeIndex = 0;
    std::int16_t DefaultSlitPositionIndex = 0;
    std::int16_t DefaultDetectorModeIndex = 0;
};

struct DetectorTable {
    std::array<DetectorRow, kMaxDetectorScalers> rows;

    // Scalers are numbered from 1.
    DetectorRow& scaler(int s) { return rows.at(static_cast<std::size_t>(s - 1)); }
    const DetectorRow& scaler(int s) const { return rows.at(static_cast<std::size_t>(s - 1)); }
};

} // namespace varnex
