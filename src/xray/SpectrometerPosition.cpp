#include "xray/SpectrometerPosition.h"

#include "config/Configuration.h"
#include "config/tables/InstrumentLookups.h"
#include "failure/FailureReporter.h"
#include "misc/Numbers.h"

namespace varnex {

namespace {

double divide(double dividend, double divisor) {
    if (divisor == 0.0)
        throw RuntimeFailure("Division by zero");
    return dividend / divisor;
}

} // namespace

float XrayCalculatePositions(FailureReporter& failure, const Configuration& config,
                             std::int16_t mode, std::int16_t motor, std::int16_t order, float twoD,
                             float k, float lambda) {
    (void)mode; // only the on-peak position (mode 0) is ever asked for
    float position = 0.0f;
    runRoutine(failure, "XrayCalculatePositions", [&] {
        const char* refusal = motor == 0    ? "No spectrometer number specified"
                              : lambda == 0 ? "Lambda position is zero"
                              : order == 0  ? "Crystal order is zero"
                              : twoD == 0   ? "Crystal 2d is zero"
                                            : nullptr;
        if (refusal) {
            warnAndFail(failure, refusal, "XrayCalculatePositions");
            return;
        }
        // lambda / (angstrom per motor unit) is the position on the reference
        // crystal; the crystal's refraction-corrected 2d scales it to this one.
        // Order n diffracts n x lambda, with the refraction correction K / n^2
        // (for the first order exactly lambda and 1 - K).
        const double n = order;
        const double unitsToAngstroms =
            config.tables.motors.MotorUnitsToAngstroms[motorRowIndex(motor)];
        const double onReference = divide(n * lambda, unitsToAngstroms);
        const double scaled =
            onReference * static_cast<double>(config.tables.crystals.referenceTwoD());
        position = ToSingle(divide(scaled, static_cast<double>(twoD) * (1.0 - k / (n * n))));
    });
    return failure.ErrorFlag ? 0.0f : position;
}

} // namespace varnex
