#pragma once
// The detector table of "DETECTORS.DAT": per scaler, the selectable slit
// sizes, slit positions and detector modes, with their exchange rules and
// default choices.
//
// Row numbering as in the scaler table: scaler s is column[s - 1].

#include "config/tables/ScalerTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

inline constexpr int kDetectorChoices = 12; // names per group

struct DetectorTable {
    template <class T> using Column = std::array<T, kScalerRows>;
    using Names = std::array<std::string, kDetectorChoices>;

    Column<std::int16_t> NumSlitSizes{};
    Column<Names> SlitSizeStrings;
    Column<std::int16_t> NumSlitPositions{};
    Column<Names> SlitPositionStrings;
    Column<std::int16_t> NumDetectorModes{};
    Column<Names> DetectorModeStrings;

    // 0 none, 1 at any position, 2 at the exchange position only.
    Column<std::int16_t> SlitSizeExchangeFlag{};
    Column<std::int16_t> SlitPositionExchangeFlag{};
    Column<std::int16_t> DetectorModeExchangeFlag{};

    // Spectrometer positions (motor units) at which a change is made.
    Column<float> SlitSizeExchangePosition{};
    Column<float> SlitPositionExchangePosition{};
    Column<float> DetectorModeExchangePosition{};

    Column<float> SlitSizeExchangeRowland{};
    Column<float> SlitPositionExchangeRowland{};
    Column<float> DetectorModeExchangeRowland{};

    // 1-based positions in the name lists (0 allowed when a group has no names).
    Column<std::int16_t> DefaultSlitSizeIndex{};
    Column<std::int16_t> DefaultSlitPositionIndex{};
    Column<std::int16_t> DefaultDetectorModeIndex{};
};

} // namespace varnex
