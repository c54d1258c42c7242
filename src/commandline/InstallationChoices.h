#pragma once
// What the loaded installation offers a search (search/CriteriaChoices.h)
// as the command line shows it: usage errors list the choices, and --list
// prints the spectrometers with their crystals and the x-ray lines.

#include <string>
#include <vector>

namespace varnex {
struct Configuration;
}

namespace varnex::cli {

// The texts joined as "a, b or c".
std::string choiceList(const std::vector<std::string>& choices);

// The --list text: one line per spectrometer (label, fixed or tunable,
// crystals), then the x-ray lines and the default voltage.
std::string installationListText(const Configuration& config);

} // namespace varnex::cli
