#include "config/InitSecondaryData.h"

#include "config/InitData.h"
#include "config/Startup.h"
#include "config/tables/InitCharges.h"
#include "config/tables/InitCoefficients.h"
#include "config/tables/InitDetectors.h"
#include "failure/FailureReporter.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"

#include <array>

namespace varnex {

namespace {

// A table file is created with its defaults only when nothing has its name:
// a dangling link or a special file in its place is refused when it is read.
void createAndLoad(Startup& startup, const std::string& path, void (*create)(Startup&),
                   void (*load)(Startup&)) {
    if (!pathExists(path))
        LoadDataFile(startup, path, DataFileAccess::Write, create);
    LoadDataFile(startup, path, DataFileAccess::Read, load);
}

void checkFaradayStagePosition(Startup& startup) {
    const FaradaySettings& faraday = startup.config.settings.faraday;
    const HardwareSettings& hardware = startup.config.settings.hardware;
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
    const MotorTable& motors = startup.config.tables.motors;
    for (const Axis& axis : axes) {
        if (axis.motor < 1 || axis.motor > kMotorRows)
            throw RuntimeFailure("Subscript out of range");
        const std::size_t m = static_cast<std::size_t>(axis.motor - 1);
        if (axis.position < motors.LowLimit[m] || axis.position > motors.HighLimit[m])
            warnAndEnd(startup.failure,
                       std::string("Faraday Cup ") + axis.letter +
                           " Stage Position out of range in " +
                           escapedName(startup.config.files.MainINIFile),
                       "InitData");
    }
}

} // namespace

void InitSecondaryData(Startup& startup) {
    createAndLoad(startup, startup.config.files.ChargesFile, InitChargesCreate, InitCharges);
    createAndLoad(startup, startup.config.files.DetectorsFile, InitDetectorsCreate, InitDetectors);
    // Only the Ka, Kb and La calibration files are read.
    for (std::int16_t k = 0; k <= 2; ++k) {
        InitCoefficients(startup, k);
        if (startup.failure.ErrorFlag)
            endProgram(startup.failure);
    }
    checkFaradayStagePosition(startup);
}

} // namespace varnex
