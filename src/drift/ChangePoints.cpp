#include "drift/ChangePoints.h"

#include "drift/LineFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnex::drift {

namespace {

double median(std::vector<double> values) {
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    return (upper + *std::max_element(values.begin(), values.begin() + middle)) / 2;
}

// MAD to sigma for normal values.
constexpr double kMadToSigma = 1.4826;

} // namespace

double dailyNoise(std::span<const double> means) {
    if (means.size() < 3)
        return 0;
    std::vector<double> differences;
    differences.reserve(means.size());
    for (std::size_t i = 1; i < means.size(); ++i)
        differences.push_back(means[i] - means[i - 1]);
    const double centre = median(differences);
    std::vector<double> deviations;
    deviations.reserve(differences.size());
    for (double d : differences)
        deviations.push_back(std::fabs(d - centre));
    // A difference of two means holds the noise twice.
    return kMadToSigma * median(deviations) / std::sqrt(2.0);
}

std::vector<std::size_t> findChangePoints(std::span<const double> days,
                                          std::span<const double> means,
                                          const ChangePointSettings& settings) {
    const std::size_t n = means.size();
    const std::size_t minimum = std::max<std::size_t>(settings.minimumSegmentDays, 2);
    if (n < 2 * minimum)
        return {};
    // Means without noise (made-up or rounded values) still have their steps
    // found: the noise is taken as a rounding error of the largest mean.
    double largest = 0;
    for (double mean : means)
        largest = std::max(largest, std::fabs(mean));
    const double noise = std::max(dailyNoise(means), 1e-9 * largest);
    if (!(noise > 0))
        return {};
    const double variance = noise * noise;
    const double penalty = std::max(settings.penaltyPerLogDay * std::log(static_cast<double>(n)),
                                    settings.minimumPenalty);

    // Sums about the first day and the first mean keep the squares small.
    std::vector<LineSums> prefix(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i];
        prefix[i + 1].add(days[i] - days[0], means[i] - means[0]);
    }
    const auto cost = [&](std::size_t from, std::size_t to) {
        return (prefix[to] - prefix[from]).residualSquares() / variance + penalty;
    };

    // best[j]: the least cost of the first j days cut into whole segments.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<double> best(n + 1, kNone);
    std::vector<std::size_t> start(n + 1, 0);
    best[0] = 0;
    for (std::size_t to = minimum; to <= n; ++to)
        for (std::size_t from = 0; from + minimum <= to; ++from) {
            if (best[from] == kNone)
                continue;
            const double total = best[from] + cost(from, to);
            if (total < best[to]) {
                best[to] = total;
                start[to] = from;
            }
        }

    std::vector<std::size_t> cuts;
    for (std::size_t end = n; start[end] > 0; end = start[end])
        cuts.push_back(start[end]);
    std::reverse(cuts.begin(), cuts.end());
    return cuts;
}

} // namespace varnex::drift
