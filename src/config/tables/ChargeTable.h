#pragma once
// The default ionic charge of every element, from "CHARGES.DAT".
//
// Row numbering as in the element table: element row r is column[r - 1].

#include "config/tables/ElementTable.h"

#include <array>

namespace varnex {

struct ChargeTable {
    std::array<float, kElementRows> ElementCharges{}; // -10 to 10
};

} // namespace varnex
