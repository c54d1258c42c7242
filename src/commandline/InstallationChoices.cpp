#include "commandline/InstallationChoices.h"

#include "config/Configuration.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"

#include <sstream>

namespace varnex::cli {

std::vector<std::string> spectrometerLabels(const Configuration& config) {
    std::vector<std::string> labels;
    const int count = config.settings.hardware.scalerCount();
    for (int s = 0; s < count && s < kScalerRows; ++s)
        labels.push_back(
            TrimBlanks(config.tables.scalers.ScalerLabel[static_cast<std::size_t>(s)]));
    return labels;
}

std::vector<std::string> spectrometerCrystals(const Configuration& config, int scaler) {
    std::vector<std::string> crystals;
    if (scaler < 1 || scaler > kScalerRows)
        return crystals;
    const auto row = static_cast<std::size_t>(scaler - 1);
    const int count = config.tables.scalers.NumCrystals[row];
    for (int c = 0; c < count && c < kCrystalPositions; ++c)
        crystals.push_back(
            TrimBlanks(config.tables.scalers.CrystalNames[row][static_cast<std::size_t>(c)]));
    return crystals;
}

namespace {

// The texts with `separator` between them and `last` before the last one.
template <class Texts>
std::string joined(const Texts& texts, const char* separator, const char* last) {
    std::string text;
    std::size_t i = 0;
    for (const std::string& item : texts) {
        if (i > 0)
            text += i + 1 == std::size(texts) ? last : separator;
        text += item;
        ++i;
    }
    return text;
}

} // namespace

std::string choiceList(const std::vector<std::string>& choices) {
    return joined(choices, ", ", " or ");
}

std::string installationListText(const Configuration& config) {
    const ScalerTable& scalers = config.tables.scalers;
    const int fixed = config.settings.hardware.NumberOfFixedSpecs;
    const std::vector<std::string> labels = spectrometerLabels(config);
    std::ostringstream text;
    text << "Spectrometers (--spectrometer LABEL, --crystal NAME):\n";
    if (labels.empty())
        text << "  none\n";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int scaler = static_cast<int>(i) + 1;
        std::string kind = "tunable";
        if (scaler <= fixed)
            kind = "fixed (" + TrimBlanks(scalers.FixedElement[i]) + " " +
                   TrimBlanks(scalers.FixedXray[i]) + ")";
        text << "  " << labels[i] << "\t" << kind << "\t"
             << joined(spectrometerCrystals(config, scaler), ", ", ", ") << "\n";
    }
    text << "X-ray lines (--xray LINE): " << joined(config.tables.XraySymbols, ", ", ", ") << "\n"
         << "Default voltage (--kev KV): " << ShortestNumberText(config.settings.general.KiloVolts)
         << " kV\n";
    return text.str();
}

} // namespace varnex::cli
