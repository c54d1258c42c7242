/*
 * Loads the motor table, where each file line holds one property for all motors and ends in a
 * caption. MotorLoader::load reads the properties in file order through line(), which passes a
 * per-column reader to ReadTableLine and keeps the line count for messages. A refused value makes
 * its reader return false, which ends the whole load. The hardware settings must be in place
 * first, as they give the number of columns.
 */
#include "config/InitMotors.h"

#include "config/TableLines.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "state/Failure.h"

#include <cmath>
#include <type_traits>

namespace varnex {

namespace {

constexpr const char* kRoutine = "InitMotors";

// Reads MOTORS.DAT line by line; n is the line being read.
class MotorLoader {
  public:
    // Tunable spectrometers take the first columns and stage motors follow: with 4 and 3 of them,
    // motors_ is 7, indexes 0 to 3 are spectrometers and 4 to 6 stage motors.
    explicit MotorLoader(Program& p)
        : p_(p), t_(p.tables.motors), file_(p.dataFile),
          tunable_(p.settings.hardware.NumberOfTunableSpecs),
          motors_(tunable_ + p.settings.hardware.NumberOfStageMotors),
          // motor numbers are 1-based, row indexes 0-based
          stageMotorW_(p.settings.hardware.StageMotorW - 1),
          path_(suiteFilePath(p.files, "MOTORS.DAT")) {}

    bool load();

  private:
    template <class ReadValue> bool line(ReadValue&& readValue) {
        const bool read = ReadTableLine(p_, motors_, readValue);
        // Counted after the read, so a refusal inside it still reports the line being read.
        ++n_;
        return read;
    }
    // Returns false so that a check can end in "|| refuse(...)" and show the message only when the
    // test fails.
    bool refuse(const std::string& text) {
        warnAndFail(p_, text + path_ + " on line " + NumberText(n_), kRoutine);
        return false;
    }
    // StageMotorW is 1-based, so a setting of 0 gives index -1, which matches no column and
    // exempts no motor.
    bool exempt(int i) const { return i == stageMotorW_; }

    Program& p_;
    MotorTable& t_;
    DataFile& file_;
    int tunable_;
    int motors_;
    int stageMotorW_;
    std::string path_;
    int n_ = 1;
};

bool MotorLoader::load() {
    const auto nonZero = [&](auto& column) {
        return line([&](int i, std::string& summary) {
            column[i] = file_.readSingle();
            summary += MiscAutoFormat(p_, column[i]);
            // Only an exact zero is refused; negative values pass.
            return column[i] != 0.0f || refuse("Invalid motor data in ");
        });
    };
    const auto positive = [&](auto& column, const char* message) {
        return line([&](int i, std::string& summary) {
            // The column's element type picks the reader at compile time, so a double column is
            // read with readNumber and not through a single.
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
    if (!line([&](int i, std::string& summary) {
            t_.HighLimit[i] = file_.readSingle();
            summary += SummaryColumn(t_.HighLimit[i]);
            // Uses the limits read by the line before, so LowLimit has to be loaded first. Equal
            // limits are refused too.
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
            // The size counts and not the sign: -12 passes, while 9.5 and -9.5 are refused unless
            // the motor is exempt.
            return exempt(i) || std::fabs(t_.MotorParam7[i]) >= 10.0f ||
                   refuse("Invalid motor data in ");
        }))
        return false;
    // Each array in DcxMotion takes one file line, in array order.
    for (auto& column : t_.DcxMotion)
        if (!positive(column, "Invalid DCX motion data in "))
            return false;
    if (!line([&](int i, std::string& summary) {
            t_.DcxMotion8[i] = file_.readInteger();
            // Just two values are accepted, 7 and 11, with no exemption for the W motor.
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
            // Zero in the file asks for the default, 0.002, which lies inside the range of 0.00001
            // to 0.1 tested below.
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
        // Zero stands for a default position, built from limits that are already loaded. A
        // spectrometer goes to its high limit and a stage motor to mid-travel: limits of 10 and 50
        // give 10 + 40 / 2 = 30.
        if (value == 0.0f)
            value = i < tunable_ ? t_.HighLimit[i]
                                 : t_.LowLimit[i] + (t_.HighLimit[i] - t_.LowLimit[i]) / 2.0f;
        summary += SummaryColumn(value);
        return exempt(i) || (value <= t_.HighLimit[i] && value >= t_.LowLimit[i]) ||
               refuse("Invalid motor data in ");
    });
}

} // namespace

void InitMotors(Program& p) {
    runRoutine(p, kRoutine, [&] {
        p.tables.motors = MotorTable{}; // rows without a motor keep zero values
        WriteSummaryHeader(p, "Motors Configuration Information:");
        // The flag is cleared only after a complete load; a refusal leaves it as warnAndFail set
        // it.
        if (MotorLoader(p).load())
            p.ErrorFlag = false;
    });
}

} // namespace varnex
