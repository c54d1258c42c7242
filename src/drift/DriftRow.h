#pragma once
// One measurement as the drift analysis sees it: plain values, so that any
// front end can hand over the rows of a finished search.

#include <cstddef>
#include <optional>
#include <string>

namespace varnex::drift {

// What a run database stores of a measurement, as stored: two rows holding
// the same are one measurement found twice (a backup copy of a database
// inside the searched tree), and the drift analysis counts it once.
struct StoredMeasurement {
    std::optional<double> dateTime; // days since 1899-12-30
    double standard = 0;
    std::string symbol;
    std::string xray;
    double motor = 0;
    std::string crystal;
    double kilovolts = 0;
    float onCountRaw = 0;
    float beam = 0;
    float onPeak = 0;
    std::optional<float> deadtime;
};

struct DriftRow {
    // A run database's DateTime as days on one straight line
    // (calendar::lineDays), the time of day the fraction; empty: no date.
    std::optional<double> day;
    double intensity = 0;       // OnCount/Beam; not finite when the beam read zero
    double offset = 0;          // the peak position minus the theoretical one, motor units
    std::string file;           // the run database
    std::size_t reportLine = 0; // the row's line among the search's report lines, from 0
    // Empty when not known: the row is then never a duplicate of another.
    std::optional<StoredMeasurement> stored;
};

// Average days in a month: slopes are given per month.
inline constexpr double kDaysPerMonth = 365.25 / 12;

} // namespace varnex::drift
