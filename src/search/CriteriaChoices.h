#pragma once
// What the loaded installation offers each search condition, without the
// blanks around each text: the element symbols, the x-ray lines, the
// spectrometers and the crystals each carries.

#include <string>
#include <vector>

namespace varnex {

struct Configuration;

// The symbols of ElementTable, rows 1 to 100.
std::vector<std::string> elementSymbols(const Configuration& config);

// The x-ray line symbols, lines 1 to 6.
std::vector<std::string> xrayLines(const Configuration& config);

// The labels of the installation's spectrometers (scalers 1 to F + T).
std::vector<std::string> spectrometerLabels(const Configuration& config);

// The crystals spectrometer `scaler` (from 1) carries, in order.
std::vector<std::string> spectrometerCrystals(const Configuration& config, int scaler);

} // namespace varnex
