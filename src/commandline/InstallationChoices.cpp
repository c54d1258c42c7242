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

std::string choiceList(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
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
        std::string crystals;
        for (const std::string& crystal : spectrometerCrystals(config, scaler))
            crystals += (crystals.empty() ? "" : ", ") + crystal;
        text << "  " << labels[i] << "\t" << kind << "\t" << crystals << "\n";
    }
    std::string lines;
    for (const std::string& line : config.tables.XraySymbols)
        lines += (lines.empty() ? "" : ", ") + line;
    text << "X-ray lines (--xray LINE): " << lines << "\n"
         << "Default voltage (--kev KV): " << ShortestNumberText(config.settings.general.KiloVolts)
         << " kV\n";
    return text.str();
}

} // namespace varnex::cli
