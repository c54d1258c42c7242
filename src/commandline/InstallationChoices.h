#pragma once
// What the loaded installation offers a search: the spectrometers with their
// crystals, the element symbols and the x-ray lines. Usage errors list them,
// and --list prints them.

#include <string>
#include <vector>

namespace varnex {
struct Configuration;
}

namespace varnex::cli {

// The labels of the installation's spectrometers (scalers 1 to F + T),
// without the blanks around them.
std::vector<std::string> spectrometerLabels(const Configuration& config);

// The crystals spectrometer `scaler` (from 1) carries, in order.
std::vector<std::string> spectrometerCrystals(const Configuration& config, int scaler);

// The texts joined as "a, b or c".
std::string choiceList(const std::vector<std::string>& choices);

// The --list text: one line per spectrometer (label, fixed or tunable,
// crystals), then the x-ray lines and the default voltage.
std::string installationListText(const Configuration& config);

} // namespace varnex::cli
