/*
 * Works out the position in three steps: the line's wavelength, the crystal's constants, then the
 * position for the motor from both. ErrorFlag is tested after each step, and callers must test it
 * too, since the 0 returned on failure does not itself mark one.
 */
#include "search/TheoreticalPosition.h"

#include "config/Configuration.h"
#include "config/tables/InstrumentLookups.h"
#include "failure/FailureReporter.h"
#include "xray/SpectrometerPosition.h"
#include "xray/XrayLine.h"

namespace varnex {

float VarnexGetTheoreticalPosition(FailureReporter& failure, const Configuration& config,
                                   const std::string& element, const std::string& xray,
                                   const std::string& crystal, std::int16_t motor) {
    // Cleared first, or a flag left from earlier work could look like a failure of the first step.
    failure.ErrorFlag = false;
    try {
        // The lookup gets a copy, so the caller's xray cannot change.
        std::string line = xray;
        float keV = 0.0f;
        float lambda = 0.0f;
        XrayGetKevLambda(failure, config, element, line, keV, lambda);
        if (failure.ErrorFlag)
            return 0.0f;
        float twoD = 0.0f;
        float k = 0.0f;
        std::string text;
        std::string crystalXray;
        MiscGetCrystalParameters(failure, config, crystal, twoD, k, text, crystalXray);
        if (failure.ErrorFlag)
            return 0.0f;
        const float position =
            XrayCalculatePositions(failure, config, 0, motor, 1, twoD, k, lambda);
        return failure.ErrorFlag ? 0.0f : position;
    } catch (const ProgramEnded&) {
        // Passed on untouched, so that the program's end is not reported as a failure below.
        throw;
    } catch (const std::exception& caught) {
        failure.ui.setBusyPointer(false);
        reportRuntimeFailure(failure, caught, "VarnexGetTheoreticalPosition");
        return 0.0f;
    }
}

} // namespace varnex
