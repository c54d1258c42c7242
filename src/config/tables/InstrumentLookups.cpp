/*
 * Answers questions about the loaded crystal, scaler and motor tables: a crystal's parameters by
 * name, its position on a scaler, and whether a motor position lies within its limits. The lookups
 * only read the configuration, so the tables must be loaded first. Failure shows in ErrorFlag and
 * not in the returned value, so callers have to test the flag.
 */
#include "config/tables/InstrumentLookups.h"

#include "config/Configuration.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"

namespace varnex {

// Turns a motor number counted from 1 into a row index, so motor 1 gives row 0. A number outside
// the table throws before it can be used as an index.
std::size_t motorRowIndex(std::int16_t motor) {
    if (motor < 1 || motor > kMotorRows)
        throw RuntimeFailure("Subscript out of range");
    return static_cast<std::size_t>(motor - 1);
}

void MiscGetCrystalParameters(FailureReporter& failure, const Configuration& config,
                              const std::string& name, float& twoD, float& k, std::string& text,
                              std::string& xray) {
    runRoutine(failure, "MiscGetCrystalParameters", [&] {
        const CrystalTable& crystals = config.tables.crystals;
        const std::int16_t row = IPOS1(failure, kCrystalRows, name, crystals.CrystalName);
        // Tested before row, so that a failed search is not reported a second time as a name that
        // was not found. The output arguments keep their old values on both paths.
        if (failure.ErrorFlag)
            return;
        if (row == 0) {
            warnAndFail(failure,
                        "Crystal name not found in crystal list from " + config.files.CrystalsFile,
                        "MiscGetCrystalParameters");
            return;
        }
        twoD = crystals.TwoD[row - 1];
        k = crystals.RefractionK[row - 1];
        text = crystals.CrystalText[row - 1];
        xray = crystals.CrystalXray[row - 1];
    });
}

std::int16_t MiscGetCrystalIndex(FailureReporter& failure, const Configuration& config,
                                 std::int16_t scaler, const std::string& name) {
    std::int16_t index = 0;
    runRoutine(failure, "MiscGetCrystalIndex", [&] {
        if (scaler <= 0 || scaler > config.settings.hardware.scalerCount()) {
            warnAndFail(failure, "Invalid scaler number", "MiscGetCrystalIndex");
            return;
        }
        // The configured scaler count was checked above; this guards the table's own size, which
        // that count might exceed.
        if (scaler > kScalerRows)
            throw RuntimeFailure("Subscript out of range");
        const ScalerTable& table = config.tables.scalers;
        const int count = table.NumCrystals[scaler - 1];
        if (count > kCrystalPositions)
            throw RuntimeFailure("Subscript out of range");
        // Every position is compared: a name listed twice gives the last one.
        for (int c = 1; c <= count; ++c)
            if (MiscStringsAreSame(table.CrystalNames[scaler - 1][c - 1], name))
                index = static_cast<std::int16_t>(c);
    });
    // 0 stands for a failure as well as for a name not on the scaler; only ErrorFlag tells them
    // apart.
    return failure.ErrorFlag ? 0 : index;
}

bool MiscMotorInBounds(FailureReporter& failure, const Configuration& config, std::int16_t motor,
                       float position) {
    bool inside = true;
    runRoutine(failure, "MiscMotorInBounds", [&] {
        // Motor 0 has no limits to compare with and counts as in bounds, without an error.
        if (motor == 0)
            return;
        if (motor < 0 || motor > config.settings.hardware.motorCount()) {
            warnAndFail(failure, "Invalid motor number", "MiscMotorInBounds");
            return;
        }
        const MotorTable& motors = config.tables.motors;
        const std::size_t m = motorRowIndex(motor);
        // A position exactly on a limit is inside.
        inside = !(position < motors.LowLimit[m]) && !(position > motors.HighLimit[m]);
    });
    // Returns true on failure, so a caller must test ErrorFlag before trusting the result, as the
    // detector loader does.
    return failure.ErrorFlag ? true : inside;
}

} // namespace varnex
