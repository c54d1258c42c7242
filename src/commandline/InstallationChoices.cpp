/*
 * Puts lists of choices into words. Both public functions build their lists with joined:
 * choiceList sets " or " before the last item, while installationListText uses commas throughout.
 * The latter reads the configuration and writes one tab-separated line for each spectrometer, then
 * the X-ray lines and the default voltage.
 */
#include "commandline/InstallationChoices.h"

#include "config/Configuration.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "search/CriteriaChoices.h"

#include <sstream>

namespace varnex::cli {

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
        // Scalers count from 1, while labels and the fixed element and line tables are indexed
        // from 0. With NumberOfFixedSpecs at 2, i = 0 and 1 give scalers 1 and 2, both fixed, and
        // i = 2 gives scaler 3, which stays tunable.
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
