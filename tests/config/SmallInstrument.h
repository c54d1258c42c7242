/*
 * Builds directly in memory the start-up state that a table routine expects, without an INI file
 * or any earlier load. The constructor fills in paths, counts and tables; a test may then change
 * rows with the setters, put a file in the directory and hand a routine to readWith or writeWith.
 * Those two open the shared data file, run the routine and close the file again even when the
 * routine throws. Row arguments count from one, while the arrays behind them count from zero.
 */
#pragma once
// A small hand-made instrument for the secondary-table tests: one fixed and
// two tunable spectrometers, four stage motors, three crystals, in a
// temporary program directory.

#include "config/tables/DataFile.h"
#include "support/RecordingUserInterface.h"
#include "support/StartupState.h"
#include "support/TempDir.h"

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace varnex::test {

struct SmallInstrument {
    // Members are constructed in the order declared, and p takes ui, so ui has to stay ahead of
    // it.
    RecordingUserInterface ui;
    test::StartupState p{ui};
    TempDir dir;

    SmallInstrument() {
        FileLocations& files = p.config.files;
        // The directory ends with a slash, so the file paths below are made by simply appending
        // the name.
        files.ProgramDirectory = dir.dirWithSlash();
        files.MainINIFile = files.ProgramDirectory + "KESTRUM.INI";
        files.XLineFile = files.ProgramDirectory + "XLINE.DAT";
        files.CrystalsFile = files.ProgramDirectory + "CRYSTALS.DAT";
        files.ScalersFile = files.ProgramDirectory + "SCALERS.DAT";
        files.ChargesFile = files.ProgramDirectory + "CHARGES.DAT";
        files.DetectorsFile = files.ProgramDirectory + "DETECTORS.DAT";
        // The order fixes the index of each calibration file, KA at 0 to MB at 5, and matches the
        // order of XraySymbols below.
        const char* lines[] = {"KA", "KB", "LA", "LB", "MA", "MB"};
        for (int k = 0; k < 6; ++k)
            files.CalibrationFiles[k] = files.ProgramDirectory + "KESTRUM-" + lines[k] + ".CAL";

        HardwareSettings& hardware = p.config.settings.hardware;
        hardware.NumberOfFixedSpecs = 1;
        hardware.NumberOfTunableSpecs = 2;
        hardware.NumberOfStageMotors = 4;
        // Motors 1 and 2 drive the tunable spectrometers and the stage follows from 3. Motor 5,
        // for Z, is therefore index 4 in the arrays below, with a travel of 9 to 12.
        hardware.StageMotorX = 3;
        hardware.StageMotorY = 4;
        hardware.StageMotorZ = 5;
        hardware.StageMotorW = 6;
        p.config.settings.software.DeadtimeCorrectionType = 1;

        p.config.tables.XraySymbols = {"ka", "kb", "la", "lb", "ma", "mb"};

        setElement(14, "Si", "ka");
        setElement(26, "Fe", "ka");
        setElement(82, "Pb", "ma");

        CrystalTable& crystals = p.config.tables.crystals;
        setCrystal(1, "LIF", 4.0267f, 0.00005f);
        setCrystal(2, "TAP", 25.757f, 0.0003f);
        setCrystal(3, "PET", 8.742f, 0.000144f);
        crystals.CrystalText[0] = "Lithium fluoride";

        MotorTable& motors = p.config.tables.motors;
        const float low[] = {14000, 15000, 0, 0, 9, 0};
        const float high[] = {84000, 80000, 100, 100, 12, 360};
        const float units[] = {0.00008742f, 0.0001f, 1, 1, 1, 1};
        for (int m = 0; m < 6; ++m) {
            motors.LowLimit[m] = low[m];
            motors.HighLimit[m] = high[m];
            motors.MotorUnitsToAngstroms[m] = units[m];
        }

        ScalerTable& scalers = p.config.tables.scalers;
        scalers.ScalerLabel = {"F1", "1", "2"};
        // Each count must equal the number of names filled in for that spectrometer; the remaining
        // slots hold a single space.
        scalers.NumCrystals = {1, 2, 3};
        scalers.CrystalNames[0] = {"PET", " ", " ", " ", " ", " "};
        scalers.CrystalNames[1] = {"TAP", "LIF", " ", " ", " ", " "};
        scalers.CrystalNames[2] = {"PET", "LIF", "TAP", " ", " ", " "};
    }

    // The row is also the atomic number: row 26 fills index 25 and stores 26.
    void setElement(int row, const std::string& symbol, const std::string& defaultXray) {
        ElementTable& elements = p.config.tables.elements;
        elements.AtomicNumber[row - 1] = static_cast<std::int16_t>(row);
        elements.Symbol[row - 1] = symbol;
        elements.SymbolAlternate[row - 1] = symbol;
        elements.DefaultXray[row - 1] = defaultXray;
    }

    // "XLINE.DAT" of `records` records of 188 bytes, all zero but the six line
    // energies (eV, little-endian singles) given for some element rows.
    void writeXline(int records, const std::map<int, std::array<float, 6>>& energies) const {
        std::string bytes(static_cast<std::size_t>(records) * 188, '\0');
        for (const auto& [row, values] : energies)
            for (std::size_t k = 0; k < values.size(); ++k) {
                // Taking the bits as an integer and shifting out the lowest byte first gives
                // little-endian output whatever the host's byte order.
                const auto bits = std::bit_cast<std::uint32_t>(values[k]);
                // Element row r lies in record r + 1, counted from zero. Row 14 starts at 15 * 188
                // = 2820, and its second energy at 2824. The file therefore needs at least r + 2
                // records, or at() throws.
                for (std::size_t b = 0; b < 4; ++b)
                    bytes.at(static_cast<std::size_t>(row + 1) * 188 + k * 4 + b) =
                        static_cast<char>((bits >> (8 * b)) & 0xFF);
            }
        dir.write("XLINE.DAT", bytes);
    }

    void setCrystal(int row, const std::string& name, float twoD, float k) {
        CrystalTable& crystals = p.config.tables.crystals;
        crystals.CrystalName[row - 1] = name;
        crystals.TwoD[row - 1] = twoD;
        crystals.RefractionK[row - 1] = k;
        crystals.CrystalXray[row - 1] = "ka";
    }

    std::string path(const std::string& name) const {
        return p.config.files.ProgramDirectory + name;
    }

    // The data-file contract: the file is opened before the routine runs and
    // closed after it, whatever it did.
    void readWith(const std::string& name, void (*routine)(Startup&)) {
        // The open comes before the guarded part, so if it throws, the routine does not run.
        p.startup.dataFile.openForReading(path(name));
        runClosing(routine);
    }
    // Writes the file anew, as start-up writes a missing one.
    void writeWith(const std::string& name, void (*routine)(Startup&)) {
        // Removing a file that does not exist is no error, so this also serves for a first write.
        std::filesystem::remove(path(name));
        p.startup.dataFile.openForWriting(path(name));
        runClosing(routine);
    }

  private:
    void runClosing(void (*routine)(Startup&)) {
        try {
            routine(p.startup);
        } catch (...) {
            p.startup.dataFile.close();
            // Rethrowing keeps the exception's type, so a test can still expect the routine's own
            // failure.
            throw;
        }
        p.startup.dataFile.close();
    }
};

} // namespace varnex::test
