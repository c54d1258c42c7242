#pragma once
// The crystal table of "CRYSTALS.DAT".
//
// Row numbering: rows are numbered from 1; every column is a std::array whose
// index 0 holds row 1 (row r is column[r - 1]). Columns are contiguous so a
// lookup can hand CrystalName straight to IPOS1 with the count kCrystalRows.

#include <array>
#include <string>

namespace varnex {

inline constexpr int kCrystalRows = 40;

// Row i holds record i of "CRYSTALS.DAT"; rows after the last record keep an
// empty name and zero values. Texts are kept exactly as read.
struct CrystalTable {
    template <class T> using Column = std::array<T, kCrystalRows>;

    // The row (1-based) of the reference crystal whose TwoD defines the unit
    // of every spectrometer position; the file always lists it third.
    static constexpr int ReferenceCrystal = 3;

    Column<std::string> CrystalName;
    Column<float> TwoD{};        // 2d spacing in angstrom
    Column<float> RefractionK{}; // refraction constant K
    Column<std::string> CrystalText;
    Column<std::string> CrystalXray; // one of the x-ray line symbols

    float referenceTwoD() const { return TwoD[ReferenceCrystal - 1]; }
};

} // namespace varnex
