#pragma once
// The x-ray line symbols and the element table of "ELEMENTS.DAT".
//
// Row numbering: the suite numbers rows from 1; every column here is a
// std::array whose index 0 holds row 1 (row r is column[r - 1]). Each column
// is a contiguous array so that a lookup can hand it straight to IPOS1.

#include <array>
#include <cstdint>
#include <string>

namespace varnex {

inline constexpr int kXraySymbolCount = 6;
inline constexpr int kElementRows = 100;

// "ka", "kb", "la", "lb", "ma", "mb": the position (1-based) of a symbol is
// the x-ray line number used everywhere else.
using XraySymbolTable = std::array<std::string, kXraySymbolCount>;

// Row i holds record i of "ELEMENTS.DAT" (element i in atomic-number order).
// Texts are kept exactly as read; lookups trim and ignore case.
struct ElementTable {
    template <class T> using Column = std::array<T, kElementRows>;

    Column<std::int16_t> AtomicNumber{};
    Column<std::string> Symbol;
    Column<std::string> SymbolAlternate; // the symbol written a second time in the file
    Column<std::string> DefaultXray;     // one of the x-ray line symbols
    Column<std::string> DefaultCrystal;  // a crystal name of the crystal table
    Column<float> AtomicWeight{};
    Column<std::int16_t> NumCations{}; // of the default oxide formula
    Column<std::int16_t> NumOxygens{};
};

} // namespace varnex
