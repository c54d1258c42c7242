#include "drift/SessionMeans.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>

namespace varnex::drift {

namespace {

// A session's sums while its rows are met; times after its first row's, so
// that a session of one row keeps its time exactly.
struct SessionSums {
    DriftRow first;
    double time = 0;
    double intensity = 0;
    double offset = 0;
    std::vector<std::size_t> lines;
};

} // namespace

SessionMeans sessionMeans(const std::vector<DriftRow>& rows) {
    std::vector<SessionSums> sessions; // in the order first met
    std::map<std::pair<double, std::string>, std::size_t> sessionOf;
    for (const DriftRow& row : rows) {
        const auto [at, added] =
            sessionOf.try_emplace({std::floor(*row.day), row.file}, sessions.size());
        if (added)
            sessions.push_back({row, 0, 0, 0, {}});
        SessionSums& s = sessions[at->second];
        s.time += *row.day - *s.first.day;
        s.intensity += row.intensity;
        s.offset += row.offset;
        s.lines.push_back(row.reportLine);
    }

    SessionMeans result;
    for (SessionSums& s : sessions) {
        const auto n = static_cast<double>(s.lines.size());
        DriftRow mean;
        mean.day = *s.first.day + s.time / n;
        mean.intensity = s.intensity / n;
        mean.offset = s.offset / n;
        mean.file = s.first.file;
        mean.reportLine = s.first.reportLine;
        result.means.push_back(std::move(mean));
        result.lines.push_back(std::move(s.lines));
    }
    // Sessions of two databases on one day may overlap: their means keep time order.
    std::vector<std::size_t> order(result.means.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&result](std::size_t a, std::size_t b) {
        return *result.means[a].day < *result.means[b].day;
    });
    SessionMeans ordered;
    for (std::size_t k : order) {
        ordered.means.push_back(std::move(result.means[k]));
        ordered.lines.push_back(std::move(result.lines[k]));
    }
    return ordered;
}

} // namespace varnex::drift
