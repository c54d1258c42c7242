/*
 * Loads the scaler table one file line at a time, each line filling one column across all scalers.
 * ScalerLoader::load() follows the file order, with numbers() and peakingSizes() handling the
 * lines that share a pattern. The element, x-ray symbol, crystal and motor tables are used in the
 * checks and must be loaded first. Bad names, flip flags and crystal counts go to end(), while
 * other bad values are refused and make load() return false.
 */
#include "config/tables/InitScalers.h"

#include "config/tables/TableLines.h"
#include "failure/FailureReporter.h"
#include "misc/Lookup.h"
#include "misc/Numbers.h"

#include <cmath>
#include <type_traits>

namespace varnex {

namespace {

constexpr const char* kRoutine = "InitScalers";

// Reads SCALERS.DAT line by line. Row index i is scaler i + 1; scalers with
// i < fixed_ are the fixed ones.
class ScalerLoader : TableLineReader {
  public:
    explicit ScalerLoader(Startup& startup)
        : TableLineReader(startup, startup.config.settings.hardware.scalerCount(), "SCALERS.DAT",
                          kRoutine),
          t_(startup.config.tables.scalers),
          fixed_(startup.config.settings.hardware.NumberOfFixedSpecs) {}

    bool load();

  private:
    bool refuseValue() { return refuse("Invalid scaler data values in "); }
    // Fixed scalers come first, so row fixed_ is the first tunable one and belongs to motor row 0.
    bool tunable(int i) const { return i >= fixed_; }
    // Has the same signature as tunable(), so that numbers() can take either one as its row
    // selector.
    bool all(int) const { return true; }
    // Text of a line 2, 3 or 7 to 12: an empty text is kept as one blank.
    std::string readName() {
        std::string text = file_.readText();
        return text.empty() ? " " : text;
    }
    template <class Column, class Valid>
    bool numbers(Column& column, bool (ScalerLoader::*rows)(int) const, Valid valid);
    // Reads two lines, the start sizes and then the stop sizes, because a stop size is checked
    // against its start size.
    bool peakingSizes();

    ScalerTable& t_;
    int fixed_;
};

// A line of numbers checked with valid(value) on the rows that `rows` selects,
// refused with the generic message.
template <class Column, class Valid>
bool ScalerLoader::numbers(Column& column, bool (ScalerLoader::*rows)(int) const, Valid valid) {
    return line([&](int i, std::string& summary) {
        // The element type of the column picks the read call, so integer and real columns share
        // this one function.
        if constexpr (std::is_same_v<std::decay_t<decltype(column[i])>, std::int16_t>)
            column[i] = file_.readInteger();
        else
            column[i] = file_.readSingle();
        summary += SummaryColumn(column[i]);
        // A row that the selector leaves out is read, stored and summarised like the others, but
        // its value is not checked.
        return !(this->*rows)(i) || valid(column[i]) || refuseValue();
    });
}

bool ScalerLoader::peakingSizes() {
    const MotorTable& motors = startup_.config.tables.motors;
    if (!line([&](int i, std::string& summary) {
            float& start = t_.PeakingStartSize[i];
            start = file_.readSingle();
            summary += SummaryColumn(start);
            if (!tunable(i))
                return true;
            // Scaler rows include the fixed ones and motor rows do not: with 2 fixed scalers,
            // scaler row 2 uses motor row 0.
            const int motor = i - fixed_; // row index of motor s - F
            const double range =
                std::fabs(static_cast<double>(motors.HighLimit[motor]) - motors.LowLimit[motor]);
            // The accepted start size runs from 1/6000 of the motor's range to 100 times that,
            // both ends included. For limits 0 and 60000 that is 10 to 1000.
            const float smallest = static_cast<float>(range / 6000.0);
            const float largest = 100.0f * smallest;
            if (smallest > start)
                return refuse("Peaking start size is too small in ");
            if (start > largest)
                return refuse("Peaking start size is too large in ");
            return true;
        }))
        return false;
    return line([&](int i, std::string& summary) {
        float& stop = t_.PeakingStopSize[i];
        stop = file_.readSingle();
        summary += SummaryColumn(stop);
        if (!tunable(i))
            return true;
        // The stop size has to be above zero and strictly below the start size; an equal one is
        // refused.
        if (stop <= 0.0f)
            return refuseValue();
        return stop < t_.PeakingStartSize[i] ||
               refuse("Peaking stop size is greater than or equal to peaking start size in ");
    });
}

bool ScalerLoader::load() {
    // Both ends are included. Taking a double lets the same check serve integer and real columns.
    const auto between = [](double low, double high) {
        return [low, high](double v) { return v >= low && v <= high; };
    };
    const auto above = [](double low) { return [low](double v) { return v > low; }; };
    const auto tunableRows = &ScalerLoader::tunable;
    const auto allRows = &ScalerLoader::all;

    line([&](int i, std::string& summary) {
        t_.ScalerLabel[i] = file_.readText();
        summary += SummaryColumn(t_.ScalerLabel[i]);
        return true;
    });
    line([&](int i, std::string& summary) {
        t_.FixedElement[i] = readName();
        summary += SummaryColumn(t_.FixedElement[i]);
        // Only fixed scalers must name a known element; on a tunable row the text is kept
        // unchecked. The program ends inside end(), so this callback has no failure to return.
        if (!tunable(i) && IPOS1(startup_.failure, kElementRows, t_.FixedElement[i],
                                 startup_.config.tables.elements.Symbol) == 0)
            end("Bad fixed spectrometer element symbol" + onLine() + " in " + path_);
        return true;
    });
    line([&](int i, std::string& summary) {
        t_.FixedXray[i] = readName();
        summary += SummaryColumn(t_.FixedXray[i]);
        if (!tunable(i) && IPOS1(startup_.failure, kXraySymbolCount, t_.FixedXray[i],
                                 startup_.config.tables.XraySymbols) == 0)
            end("Bad fixed element xray symbol" + onLine() + " in " + path_);
        return true;
    });
    line([&](int i, std::string& summary) {
        t_.CrystalFlipFlag[i] = file_.readInteger();
        summary += SummaryColumn(t_.CrystalFlipFlag[i]);
        if (t_.CrystalFlipFlag[i] > 4 || t_.CrystalFlipFlag[i] < 0)
            end("Invalid crystal flip flag" + onLine() + " in " + path_);
        return true;
    });
    if (!line([&](int i, std::string& summary) {
            t_.CrystalFlipValue[i] = file_.readSingle();
            summary += SummaryColumn(t_.CrystalFlipValue[i]);
            // Flags 2, 3 and 4 on a tunable scaler need a value above zero. The flags were stored
            // by the line before, so the two lines cannot be swapped.
            const bool needsValue = tunable(i) && t_.CrystalFlipFlag[i] >= 2;
            return !needsValue || t_.CrystalFlipValue[i] > 0.0f || refuseValue();
        }))
        return false;
    line([&](int i, std::string& summary) {
        t_.NumCrystals[i] = file_.readInteger();
        summary += SummaryColumn(PlainNumberText(t_.NumCrystals[i]) + " ");
        // This check has to precede the name lines, which use the count to decide how many
        // positions are looked up.
        if (t_.NumCrystals[i] > kCrystalPositions || t_.NumCrystals[i] < 1)
            end("Invalid number of crystals on scaler " + NumberText(i + 1) + onLine() + " in " +
                path_);
        return true;
    });
    // Each crystal position is a file line of its own, holding that position for all scalers.
    // Positions past a scaler's count are still read, to stay in step with the file, but not
    // looked up: with 2 crystals, only c = 0 and c = 1 are.
    for (int c = 0; c < kCrystalPositions; ++c)
        line([&](int i, std::string& summary) {
            std::string& name = t_.CrystalNames[i][c];
            name = readName();
            summary += SummaryColumn(name);
            if (c < t_.NumCrystals[i] && IPOS1(startup_.failure, kCrystalRows, name,
                                               startup_.config.tables.crystals.CrystalName) == 0)
                end("Crystal name " + name + "," + onLine() + " in " + path_ +
                    " does not match any crystal from " +
                    suiteFilePath(startup_.config.files, "CRYSTALS.DAT"));
            return true;
        });
    if (!line([&](int i, std::string& summary) {
            float& deadtime = t_.Deadtime[i];
            deadtime = file_.readSingle();
            summary += SummaryColumn(deadtime); // microseconds, as read
            // The limits are in microseconds, so the check must come before the conversion. A
            // value of 2.5 passes and is stored as 0.0000025.
            if (deadtime < 0.1f || deadtime > 10.0f)
                return refuseValue();
            deadtime = static_cast<float>(deadtime / 1000000.0); // seconds from here on
            return true;
        }))
        return false;
    // The calls are joined by || and so run in file order, ending at the first refusal.
    // peakingSizes() stands in the middle because its two lines, 19 and 20, lie there.
    if (!numbers(t_.ScalerParam14, tunableRows, between(20, 500)) ||
        !numbers(t_.ScalerParam15, tunableRows, between(20, 500)) ||
        !numbers(t_.ScalerParam16, tunableRows, between(20, 500)) ||
        !numbers(t_.ScalerParam17, tunableRows, between(5, 200)) ||
        !numbers(t_.ScalerParam18, tunableRows, between(5, 50)) || !peakingSizes() ||
        !numbers(t_.ScalerParam21, tunableRows, between(5, 50)) ||
        !numbers(t_.ScalerParam22, tunableRows, between(2, 200)) ||
        !numbers(t_.ScalerParam23, tunableRows, [](double v) { return v >= 10; }))
        return false;
    // From here on fixed scalers are checked too, and zero is refused.
    for (auto& column : t_.ScalerParams24To32)
        if (!numbers(column, allRows, above(0)))
            return false;
    // -1 is the one negative value accepted.
    if (!numbers(t_.ScalerParam33, allRows, [](double v) { return v == -1 || v >= 0; }))
        return false;
    line([&](int i, std::string& summary) {
        t_.ScalerParam34[i] = file_.readSingle();
        summary += SummaryColumn(t_.ScalerParam34[i]); // as read
        // Zero or a negative value is replaced by 400 instead of being refused, so this line
        // cannot fail on its value.
        if (t_.ScalerParam34[i] <= 0.0f)
            t_.ScalerParam34[i] = 400.0f;
        return true;
    });
    return line([&](int i, std::string& summary) {
        std::int16_t& value = t_.ScalerParam35[i];
        value = file_.readInteger();
        summary += SummaryColumn(value); // as read
        // Deadtime is in seconds by now, hence the factor: 0.000002 gives 2. The derived value
        // must pass the same 1 to 10 check as one read from the file.
        if (value == 0)                  // the deadtime in whole microseconds
            value = ToInteger16(static_cast<double>(t_.Deadtime[i]) * 1000000.0);
        return (value >= 1 && value <= 10) || refuseValue();
    });
}

} // namespace

void InitScalers(Startup& startup) {
    RunTableLineLoader<ScalerLoader>(startup, kRoutine, startup.config.tables.scalers,
                                     "Scalers Configuration Information:");
}

} // namespace varnex
