/*
 * Copies names out of the configuration's tables into fresh lists of trimmed strings. The two
 * spectrometer lists are cut to the number of entries in use, the other two take their whole
 * table.
 */
#include "search/CriteriaChoices.h"

#include "config/Configuration.h"
#include "misc/Lookup.h"

#include <algorithm>
#include <span>

namespace varnex {

namespace {

// Blank texts stay in as empty strings, so an entry's place in the result is still its place in
// the table.
std::vector<std::string> trimmed(std::span<const std::string> texts) {
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (const std::string& text : texts)
        result.push_back(TrimBlanks(text));
    return result;
}

} // namespace

std::vector<std::string> elementSymbols(const Configuration& config) {
    return trimmed(config.tables.elements.Symbol);
}

std::vector<std::string> xrayLines(const Configuration& config) {
    return trimmed(config.tables.XraySymbols);
}

std::vector<std::string> spectrometerLabels(const Configuration& config) {
    // Clamped before the cast: a count of -1 would otherwise turn into a huge size and first()
    // would run off the table.
    const std::size_t count = static_cast<std::size_t>(
        std::clamp(config.settings.hardware.scalerCount(), 0, kScalerRows));
    return trimmed(std::span(config.tables.scalers.ScalerLabel).first(count));
}

std::vector<std::string> spectrometerCrystals(const Configuration& config, int scaler) {
    // Scaler 1 is row 0; a number outside the table gives an empty list.
    if (scaler < 1 || scaler > kScalerRows)
        return {};
    const auto row = static_cast<std::size_t>(scaler - 1);
    const std::size_t count = static_cast<std::size_t>(
        std::clamp(static_cast<int>(config.tables.scalers.NumCrystals[row]), 0, kCrystalPositions));
    return trimmed(std::span(config.tables.scalers.CrystalNames[row]).first(count));
}

} // namespace varnex
