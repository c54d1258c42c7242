#pragma once
// Rows of a made-up standard: four measurements per session, one session a
// week, with a known level, trend, step and noise from a fixed seed; the
// sessions may scatter about the level too (a new setting-up each time).

#include "drift/DriftRow.h"

#include <random>
#include <vector>

namespace varnex::drift::test {

struct Synthetic {
    double level = 1000;            // intensity on the first day
    double percentPerMonth = 0;     // steady drift
    double noisePercent = 0.5;      // of each row, one standard deviation
    double sessionNoisePercent = 0; // of each session, shared by its rows
    std::optional<double> stepDay;  // days after the start; the step applies from then on
    double stepPercent = 0;
    int sessions = 100;
    double sessionSpacing = 7; // days
    unsigned seed = 1;
    double firstDay = 45658; // 2025-01-01
};

inline std::vector<DriftRow> syntheticRows(const Synthetic& s) {
    std::mt19937 random(s.seed);
    std::normal_distribution<double> noise(0, s.level * s.noisePercent / 100);
    // A generator of its own, so that the rows' noise is the same with or without.
    std::mt19937 sessionRandom(s.seed + 1);
    std::normal_distribution<double> standardNoise(0, 1);
    std::vector<DriftRow> rows;
    for (int session = 0; session < s.sessions; ++session) {
        const double day = session * s.sessionSpacing;
        double value = s.level * (1 + s.percentPerMonth / 100 * day / kDaysPerMonth);
        if (s.stepDay && day >= *s.stepDay)
            value += s.level * s.stepPercent / 100;
        value += s.level * s.sessionNoisePercent / 100 * standardNoise(sessionRandom);
        for (int k = 0; k < 4; ++k) {
            DriftRow row;
            row.day = s.firstDay + day + (9 + k) / 24.0;
            row.intensity = value + noise(random);
            row.offset = 0.01 * day;
            row.reportLine = rows.size();
            rows.push_back(row);
        }
    }
    return rows;
}

} // namespace varnex::drift::test
