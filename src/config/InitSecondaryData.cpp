#include "config/InitSecondaryData.h"

#include "config/FileLocations.h"
#include "config/InitCharges.h"
#include "config/InitCoefficients.h"
#include "config/InitDetectors.h"
#include "platform/Files.h"
#include "state/Failure.h"

#include <array>

namespace varnex {

namespace {

enum class Access { Read, Write };

// Runs a loader on the shared data file, opened just before and closed just
// after whatever the loader did; a loader's failure ends the program.
void withDataFile(Program& p, const std::string& path, Access access, void (*loader)(Program&)) {
    if (access == Access::Read)
        p.dataFile.openForReading(path);
    else
        p.dataFile.openForWriting(path);
    try {
        loader(p);
    } catch (...) {
        p.dataFile.close();
        throw;
    }
    p.dataFile.close();
    if (p.ErrorFlag)
        endProgram(p);
}

// A table file is created with its defaults only when it is missing.
void createAndLoad(Program& p, const char* name, void (*create)(Program&), void (*load)(Program&)) {
    const std::string path = suiteFilePath(p.files, name);
    if (!fileExists(path))
        withDataFile(p, path, Access::Write, create);
    withDataFile(p, path, Access::Read, load);
}

void checkFaradayStagePosition(Program& p) {
    const FaradaySettings& faraday = p.settings.faraday;
    const HardwareSettings& hardware = p.settings.hardware;
    if (!faraday.FaradayStagePresent)
        return;
    struct Axis {
        const char* letter;
        float position;
        std::int16_t motor;
    };
    // Every axis is tested, whatever the number of stage motors: an axis
    // without a motor meets limits of 0 and 0.
    const std::array<Axis, 4> axes{{
        {"X", faraday.FaradayStagePositionsX, hardware.StageMotorX},
        {"Y", faraday.FaradayStagePositionsY, hardware.StageMotorY},
        {"Z", faraday.FaradayStagePositionsZ, hardware.StageMotorZ},
        {"W", faraday.FaradayStagePositionsW, hardware.StageMotorW},
    }};
    const MotorTable& motors = p.tables.motors;
    for (const Axis& axis : axes) {
        if (axis.motor < 1 || axis.motor > kMotorRows)
            throw RuntimeFailure("Subscript out of range");
        const std::size_t m = static_cast<std::size_t>(axis.motor - 1);
        if (axis.position < motors.LowLimit[m] || axis.position > motors.HighLimit[m])
            warnAndEnd(p,
                       std::string("Faraday Cup ") + axis.letter +
                           " Stage Position out of range in " + p.files.MainINIFile,
                       "InitData");
    }
}

} // namespace

void InitSecondaryData(Program& p) {
    createAndLoad(p, "CHARGES.DAT", InitChargesCreate, InitCharges);
    createAndLoad(p, "DETECTORS.DAT", InitDetectorsCreate, InitDetectors);
    // Only the Ka, Kb and La calibration files are read.
    for (std::int16_t k = 0; k <= 2; ++k) {
        InitCoefficients(p, k);
        if (p.ErrorFlag)
            endProgram(p);
    }
    checkFaradayStagePosition(p);
}

} // namespace varnex
