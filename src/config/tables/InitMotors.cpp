/*
 * Loads the motor table one file line at a time, each line filling one column across all motors.
 * MotorLoader::load() runs the lines in file order and gives up at the first one that fails, so
 * the order of its statements is the file format. Later checks use columns filled earlier: the
 * high limit is compared with the low one, and the preset position with both. InitMotors hands the
 * loader, the table and the summary title to the shared line loader.
 */
#include "config/tables/InitMotors.h"

#include "config/tables/TableLines.h"
#include "failure/FailureReporter.h"
#include "misc/Format.h"
#include "misc/Numbers.h"

#include <cmath>
#include <type_traits>

namespace varnex {

namespace {

constexpr const char* kRoutine = "InitMotors";

// Reads MOTORS.DAT line by line. Row index i is motor i + 1.
class MotorLoader : TableLineReader {
  public:
    explicit MotorLoader(Startup& startup)
        : TableLineReader(startup, startup.config.settings.hardware.motorCount(), "MOTORS.DAT",
                          kRoutine),
          t_(startup.config.tables.motors),
          tunable_(startup.config.settings.hardware.NumberOfTunableSpecs),
          stageMotorW_(startup.config.settings.hardware.StageMotorW - 1) {}

    bool load();

  private:
    // The W motor's values are still read, stored and summarised; only the range checks that ask
    // this are skipped. A StageMotorW of 0 gives row -1, which matches no motor, so none is
    // exempt.
    bool exempt(int i) const { return i == stageMotorW_; }

    MotorTable& t_;
    int tunable_;
    int stageMotorW_; // row index of the W axis motor
};

bool MotorLoader::load() {
    // Negative values pass; just zero is refused.
    const auto nonZero = [&](auto& column) {
        return line([&](int i, std::string& summary) {
            column[i] = file_.readSingle();
            summary += MiscAutoFormat(column[i]);
            return column[i] != 0.0f || refuse("Invalid motor data in ");
        });
    };
    // Serves float and double columns alike, choosing the read call by the element type so that a
    // double column is not read through a single. The check comes before the summary, so a refused
    // value is not added to it.
    const auto positive = [&](auto& column, const char* message) {
        return line([&](int i, std::string& summary) {
            if constexpr (std::is_same_v<std::decay_t<decltype(column[i])>, double>)
                column[i] = file_.readNumber();
            else
                column[i] = file_.readSingle();
            if (column[i] <= 0)
                return refuse(message);
            summary += SummaryColumn(column[i]);
            return true;
        });
    };

    if (!line([&](int i, std::string& summary) {
            t_.MotorLabel[i] = file_.readText();
            summary += SummaryColumn(t_.MotorLabel[i]);
            return true;
        }))
        return false;
    if (!line([&](int i, std::string& summary) {
            t_.LowLimit[i] = file_.readSingle();
            summary += SummaryColumn(t_.LowLimit[i]);
            return true;
        }))
        return false;
    // The low limits are already stored from the line before. Equal limits are refused too, so an
    // accepted motor has a range above zero.
    if (!line([&](int i, std::string& summary) {
            t_.HighLimit[i] = file_.readSingle();
            summary += SummaryColumn(t_.HighLimit[i]);
            return t_.LowLimit[i] < t_.HighLimit[i] ||
                   refuse("Low is greater than or equal to high in ");
        }))
        return false;
    if (!nonZero(t_.MotorParam4) || !nonZero(t_.MotorUnitsToAngstroms))
        return false;
    if (!line([&](int i, std::string& summary) {
            t_.MotorParam6[i] = file_.readInteger();
            summary += SummaryColumn(t_.MotorParam6[i]);
            return t_.MotorParam6[i] >= 1 || refuse("Invalid motor data in ");
        }))
        return false;
    if (!line([&](int i, std::string& summary) {
            t_.MotorParam7[i] = file_.readSingle();
            summary += SummaryColumn(t_.MotorParam7[i]);
            // The sign is free and only the size counts: -25 passes, while 5 is refused unless the
            // motor is exempt.
            return exempt(i) || std::fabs(t_.MotorParam7[i]) >= 10.0f ||
                   refuse("Invalid motor data in ");
        }))
        return false;
    for (auto& column : t_.DcxMotion)
        if (!positive(column, "Invalid DCX motion data in "))
            return false;
    if (!line([&](int i, std::string& summary) {
            t_.DcxMotion8[i] = file_.readInteger();
            if (t_.DcxMotion8[i] != 7 && t_.DcxMotion8[i] != 11)
                return refuse("Invalid DCX motion data in ");
            summary += SummaryColumn(t_.DcxMotion8[i]);
            return true;
        }))
        return false;
    if (!positive(t_.JoystickParam1, "Invalid joystick data in ") ||
        !positive(t_.JoystickParam2, "Invalid joystick data in "))
        return false;
    if (!line([&](int i, std::string& summary) {
            float& value = t_.MotorParam18[i];
            value = file_.readSingle();
            // Zero asks for the default. It is replaced before the check, where 0.002 lies within
            // the accepted 0.00001 to 0.1.
            if (value == 0.0f)
                value = 0.002f;
            summary += SummaryColumn(value);
            return exempt(i) || (std::fabs(value) <= 0.1f && std::fabs(value) >= 0.00001f) ||
                   refuse("Invalid motor data in ");
        }))
        return false;
    return line([&](int i, std::string& summary) {
        float& value = t_.MotorPresetPosition[i];
        value = file_.readSingle();
        // Zero asks for a default here as well. Tunable motors come first in the rows and get
        // their high limit; stage motors get the middle of their range. With limits 100 and 300, a
        // tunable motor is preset to 300 and a stage motor to 100 + 200 / 2 = 200.
        if (value == 0.0f)
            value = i < tunable_ ? t_.HighLimit[i]
                                 : t_.LowLimit[i] + (t_.HighLimit[i] - t_.LowLimit[i]) / 2.0f;
        summary += SummaryColumn(value);
        return exempt(i) || (value <= t_.HighLimit[i] && value >= t_.LowLimit[i]) ||
               refuse("Invalid motor data in ");
    });
}

} // namespace

void InitMotors(Startup& startup) {
    RunTableLineLoader<MotorLoader>(startup, kRoutine, startup.config.tables.motors,
                                    "Motors Configuration Information:");
}

} // namespace varnex
