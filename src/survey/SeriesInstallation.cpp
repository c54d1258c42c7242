/*
 * Finds the spectrometer of a series and then tests in two stages whether a search for it can run.
 * The label found goes into the search criteria, which are resolved against the configuration;
 * only when they are accepted is the theoretical position looked up. The first stage to fail
 * leaves its message in reason and ends the work.
 */
#include "survey/SeriesInstallation.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"
#include "search/CriteriaChoices.h"
#include "search/ResolveCriteria.h"
#include "search/TheoreticalPosition.h"
#include "search/VarnexSave.h"
#include "survey/CollectedMessages.h"

#include <cmath>

namespace varnex::survey {

namespace {

bool carries(const Configuration& config, int scaler, const std::string& crystal) {
    for (const std::string& name : spectrometerCrystals(config, scaler))
        if (MiscStringsAreSame(name, crystal))
            return true;
    return false;
}

// The spectrometer a row's motor names: a tunable one by the number its label
// begins with; motor 0, a fixed one, the first that carries the crystal.
std::string spectrometerLabel(const Configuration& config, const SeriesKey& key) {
    const std::vector<std::string> labels = spectrometerLabels(config);
    const int fixed = config.settings.hardware.NumberOfFixedSpecs;
    // Scalers count from 1 and the fixed spectrometers come first: with 2 fixed and 5 labels,
    // scalers 1 and 2 are tried only for motor 0, and 3 to 5 only for other motors.
    for (int scaler = 1; scaler <= static_cast<int>(labels.size()); ++scaler) {
        const std::string& label = labels[static_cast<std::size_t>(scaler - 1)];
        if (scaler <= fixed) {
            if (key.motor == 0 && carries(config, scaler, key.crystal))
                return label;
        } else if (key.motor != 0 && ConvertTextToDouble(label) == key.motor) {
            return label;
        }
    }
    // An empty label makes seriesCriteriaInput fall back to the motor number.
    return {};
}

} // namespace

CriteriaInput seriesCriteriaInput(const SeriesKey& key, const std::string& spectrometer) {
    return {key.element,
            key.xray,
            spectrometer.empty() ? NumberText(static_cast<int>(key.motor)) : spectrometer,
            key.crystal,
            NumberText(key.kilovolts),
            NumberText(static_cast<int>(key.standard))};
}

SeriesInstallation seriesInstallation(const Configuration& config, const SeriesKey& key,
                                      CollectedMessages& messages) {
    SeriesInstallation result;
    result.spectrometer = spectrometerLabel(config, key);
    // Checked as the Search button checks the boxes set to the series.
    const ResolvedCriteria resolved =
        resolveCriteria(config, seriesCriteriaInput(key, result.spectrometer));
    if (resolved.refusal) {
        result.reason = criteriaRefusalMessage(*resolved.refusal);
        return result;
    }
    FailureReporter failure(messages);
    // Drops earlier messages, so that the reason names only what this lookup reported.
    messages.take();
    // Assigned even when the lookup fails, so the position has a meaning only while reason is
    // empty.
    result.theoreticalPosition = VarnexGetTheoreticalPosition(failure, config, key.element,
                                                              key.xray, key.crystal, key.motor);
    if (failure.ErrorFlag)
        result.reason = messages.take();
    return result;
}

} // namespace varnex::survey
