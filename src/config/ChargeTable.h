#pragma once
// The default ionic charge of every element, from "CHARGES.DAT".

#include <array>

namespace varnex {

inline constexpr int kChargeElements = 100; // one charge per element table row

struct ChargeTable {
    std::array<float, kChargeElements> ElementCharges{}; // row i at index i - 1; -10 to 10

    float& element(int row) { return ElementCharges.at(static_cast<std::size_t>(row - 1)); }
    float element(int row) const { return ElementCharges.at(static_cast<std::size_t>(row - 1)); }
};

} // namespace varnex
