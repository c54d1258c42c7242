/*
 * Fills the calibration coefficients of one x-ray line file, walking the tunable motors and their
 * crystals in the order of the scaler table. For each pair one record is read and its coefficients
 * are kept only if it names that motor and crystal. The scaler table and the hardware settings
 * must be loaded first, as they decide how many records are read.
 */
#include "config/tables/InitCoefficients.h"

#include "config/Startup.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "platform/Files.h"

namespace varnex {

void WaveCalibrateReadWrite2(FailureReporter& failure, DataFile& file, CalibrationRecord& record) {
    runRoutine(failure, "WaveCalibrateReadWrite2", [&] {
        try {
            record.motor = file.readInteger(); // replaced by the motor number behind the points
            record.crystal = file.readText();
            record.numPoints = file.readInteger();
            for (int i = 0; i < record.numPoints; ++i) {
                // The count comes from the file while the arrays hold five points, so a count of 6
                // reads five and throws at i = 5. A count of zero or less skips straight to the
                // motor number.
                if (i >= kCalibrationPoints)
                    throw RuntimeFailure("Subscript out of range");
                record.pointText1[i] = file.readText();
                record.pointText2[i] = file.readText();
                record.pointReal1[i] = file.readSingle();
                record.pointReal2[i] = file.readSingle();
                record.pointInteger[i] = file.readInteger();
            }
            record.motor = file.readInteger();
            for (float& coefficient : record.coefficients)
                coefficient = file.readSingle();
        } catch (const std::exception&) {
            file.close();
            throw;
        }
    });
}

void InitCoefficients(Startup& startup, std::int16_t k) {
    DataFile file;
    runRoutine(startup.failure, "InitCoefficients", [&] {
        // Leaving here, or for an absent file below, is no failure: the table stays as it was.
        if (!startup.config.settings.software.UseMultiplePeakCalibrationOffset)
            return;
        if (k < 0 || k >= kCalibrationFiles)
            throw RuntimeFailure("Subscript out of range");
        const std::string& path =
            startup.config.files.CalibrationFiles[static_cast<std::size_t>(k)];
        if (!fileExists(path))
            return;
        file.openForReading(path);
        const int fixed = startup.config.settings.hardware.NumberOfFixedSpecs;
        const ScalerTable& scalers = startup.config.tables.scalers;
        // Records follow the spectrometer table: motor 1's crystals, then motor 2's, ...
        for (int m = 1; m <= startup.config.settings.hardware.NumberOfTunableSpecs; ++m) {
            // Fixed spectrometers come first in the scaler table: with 2 fixed ones, motor 1 is
            // scaler 3, held at index 2.
            const int s = fixed + m;
            for (int c = 1; c <= scalers.NumCrystals[s - 1]; ++c) {
                CalibrationRecord record;
                WaveCalibrateReadWrite2(startup.failure, file, record);
                // The file is already closed after a failed read, so going on would only raise a
                // second failure.
                if (startup.failure.ErrorFlag)
                    return;
                const bool matches =
                    record.motor == m &&
                    MiscStringsAreSame(record.crystal, scalers.CrystalNames[s - 1][c - 1]);
                // A record that does not match is no error: its slot is set to zero and reading
                // goes on with the next pair.
                startup.config.tables.calibration.at(m, c, k) =
                    matches ? record.coefficients : CalibrationQuadratic{};
            }
        }
    });
    // Stands outside the routine body so that the early returns pass through it too.
    file.close();
}

} // namespace varnex
