// The instrument data files: the first byte of the input chooses the table
// loader (its value modulo the number of loaders), the rest is the file the
// data-file field reader reads for it. Each loader checks its file against
// the suite's other tables, loaded once.

#include "FuzzInstallation.h"

#include "config/InitData.h"
#include "config/tables/InitCharges.h"
#include "config/tables/InitCoefficients.h"
#include "config/tables/InitCrystals.h"
#include "config/tables/InitDetectors.h"
#include "config/tables/InitElements.h"
#include "config/tables/InitMotors.h"
#include "config/tables/InitScalers.h"
#include "platform/RuntimeFailure.h"

#include <array>

namespace varnex::fuzz {

namespace {

// Loads the calibration file the input was written to (it opens its own file).
void loadCalibration(Startup& startup) {
    startup.config.settings.software.UseMultiplePeakCalibrationOffset = true;
    startup.config.files.CalibrationFiles[0] = programDirectory() + "input.dat";
    InitCoefficients(startup, 0);
}

// In the order of the seeds' first bytes ('0' to '6').
constexpr std::array<void (*)(Startup&), 7> kLoaders{
    InitCrystals, InitElements,  InitMotors,      InitScalers,
    InitCharges,  InitDetectors, loadCalibration,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto loader = kLoaders[data[0] % kLoaders.size()];
    StartupOwners owners{loadedConfiguration()};
    const std::string path = writeInput("input.dat", data + 1, size - 1);
    try {
        if (loader == loadCalibration)
            loadCalibration(owners.startup);
        else
            LoadDataFile(owners.startup, path, DataFileAccess::Read, loader);
    } catch (const ProgramEnded&) {
    } catch (const RuntimeFailure&) { // the file could not be opened
    }
    return 0;
}

} // namespace varnex::fuzz
