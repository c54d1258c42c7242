#pragma once
// The rows of standard 14 in the demo installation (tests/data/drift), as
// the drift analysis takes them: its detector was replaced on 2026-02-16.

#include "drift/DriftRow.h"

#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace varnex::test {

inline std::vector<drift::DriftRow> driftDemoRows() {
    std::ifstream in(VARNEX_TEST_DATA_DIR "/drift/demo-standard14.csv");
    std::vector<drift::DriftRow> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // 2025-01-06T08:26:15,917.35297,9.394531
        std::tm tm{};
        std::istringstream fields(line);
        fields >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
        char comma = 0;
        drift::DriftRow r;
        fields >> comma >> r.intensity >> comma >> r.offset;
        constexpr double kUnixEpochDay = 25569; // 1970-01-01
        r.day = kUnixEpochDay + static_cast<double>(timegm(&tm)) / 86400;
        r.file = "demo/UserData/" + line.substr(0, 4) + "/" + line.substr(5, 2) + "/" +
                 line.substr(0, 10) + "_run.mdb";
        r.reportLine = rows.size();
        rows.push_back(r);
    }
    return rows;
}

} // namespace varnex::test
