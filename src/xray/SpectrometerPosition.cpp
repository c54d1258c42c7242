#include "xray/SpectrometerPosition.h"

#include "config/FileLocations.h"
#include "misc/Lookup.h"
#include "state/Failure.h"
#include "xray/SinglePrecision.h"

namespace varnex {

namespace {

// A motor number used as a table index; beyond the table it is the run-time
// failure an out-of-range subscript gives.
std::size_t motorIndex(std::int16_t motor) {
    if (motor < 1 || motor > kMotorRows)
        throw RuntimeFailure("Subscript out of range");
    return static_cast<std::size_t>(motor - 1);
}

double divide(double dividend, double divisor) {
    if (divisor == 0.0)
        throw RuntimeFailure("Division by zero");
    return dividend / divisor;
}

} // namespace

void MiscGetCrystalParameters(Program& p, const std::string& name, float& twoD, float& k,
                              std::string& text, std::string& xray) {
    runRoutine(p, "MiscGetCrystalParameters", [&] {
        const CrystalTable& crystals = p.tables.crystals;
        const std::int16_t row = IPOS1(p, kCrystalRows, name, crystals.CrystalName);
        if (p.ErrorFlag)
            return;
        if (row == 0) {
            warnAndFail(p,
                        "Crystal name not found in crystal list from " +
                            suiteFilePath(p.files, "CRYSTALS.DAT"),
                        "MiscGetCrystalParameters");
            return;
        }
        twoD = crystals.TwoD[row - 1];
        k = crystals.RefractionK[row - 1];
        text = crystals.CrystalText[row - 1];
        xray = crystals.CrystalXray[row - 1];
    });
}

float XrayCalculatePositions(Program& p, std::int16_t mode, std::int16_t motor, std::int16_t order,
                             float twoD, float k, float lambda) {
    (void)mode; // only the on-peak position (mode 0) is ever asked for
    float position = 0.0f;
    runRoutine(p, "XrayCalculatePositions", [&] {
        const char* refusal = motor == 0    ? "No spectrometer number specified"
                              : lambda == 0 ? "Lambda position is zero"
                              : order == 0  ? "Crystal order is zero"
                              : twoD == 0   ? "Crystal 2d is zero"
                                            : nullptr;
        if (refusal) {
            warnAndFail(p, refusal, "XrayCalculatePositions");
            return;
        }
        // lambda / (angstrom per motor unit) is the position on the reference
        // crystal; the crystal's refraction-corrected 2d scales it to this one.
        // Order n diffracts n x lambda, with the refraction correction K / n^2
        // (for the first order exactly lambda and 1 - K).
        const double n = order;
        const double unitsToAngstroms = p.tables.motors.MotorUnitsToAngstroms[motorIndex(motor)];
        const double onReference = divide(n * lambda, unitsToAngstroms);
        const double scaled = onReference * static_cast<double>(p.tables.crystals.referenceTwoD());
        position = toSingle(divide(scaled, static_cast<double>(twoD) * (1.0 - k / (n * n))));
    });
    return p.ErrorFlag ? 0.0f : position;
}

std::int16_t MiscGetCrystalIndex(Program& p, std::int16_t scaler, const std::string& name) {
    std::int16_t index = 0;
    runRoutine(p, "MiscGetCrystalIndex", [&] {
        const int scalers =
            p.settings.hardware.NumberOfFixedSpecs + p.settings.hardware.NumberOfTunableSpecs;
        if (scaler <= 0 || scaler > scalers) {
            warnAndFail(p, "Invalid scaler number", "MiscGetCrystalIndex");
            return;
        }
        if (scaler > kScalerRows)
            throw RuntimeFailure("Subscript out of range");
        const ScalerTable& table = p.tables.scalers;
        const int count = table.NumCrystals[scaler - 1];
        if (count > kCrystalPositions)
            throw RuntimeFailure("Subscript out of range");
        // Every position is compared: a name listed twice gives the last one.
        for (int c = 1; c <= count; ++c)
            if (MiscStringsAreSame(table.CrystalNames[scaler - 1][c - 1], name))
                index = static_cast<std::int16_t>(c);
    });
    return p.ErrorFlag ? 0 : index;
}

bool MiscMotorInBounds(Program& p, std::int16_t motor, float position) {
    bool inside = true;
    runRoutine(p, "MiscMotorInBounds", [&] {
        if (motor == 0)
            return;
        const HardwareSettings& hardware = p.settings.hardware;
        if (motor < 0 || motor > hardware.NumberOfTunableSpecs + hardware.NumberOfStageMotors) {
            warnAndFail(p, "Invalid motor number", "MiscMotorInBounds");
            return;
        }
        const MotorTable& motors = p.tables.motors;
        const std::size_t m = motorIndex(motor);
        inside = !(position < motors.LowLimit[m]) && !(position > motors.HighLimit[m]);
    });
    return p.ErrorFlag ? true : inside;
}

} // namespace varnex
