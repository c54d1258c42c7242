#include "config/InitSecondaryData.h"

#include "config/InitCharges.h"
#include "config/InitCoefficients.h"
#include "config/InitData.h"
#include "config/InitDetectors.h"
#include "platform/Files.h"
#include "state/Failure.h"

#include <array>

namespace varnex {

namespace {

// A table file is created with its defaults only when it is missing.
void createAndLoad(Program& p, const std::string& path, void (*create)(Program&),
                   void (*load)(Program&)) {
    if (!fileExists(path))
        LoadDataFile(p, path, DataFileAccess::Write, create);
    LoadDataFile(p, path, DataFileAccess::Read, load);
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
    createAndLoad(p, p.files.ChargesFile, InitChargesCreate, InitCharges);
    createAndLoad(p, p.files.DetectorsFile, InitDetectorsCreate, InitDetectors);
    // Only the Ka, Kb and La calibration files are read.
    for (std::int16_t k = 0; k <= 2; ++k) {
        InitCoefficients(p, k);
        if (p.ErrorFlag)
            endProgram(p);
    }
    checkFaradayStagePosition(p);
}

} // namespace varnex
