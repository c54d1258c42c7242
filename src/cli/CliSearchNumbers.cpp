#include "CliSearchNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace varnex::cli {

namespace {

template <class T> std::string shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string shortestNumberText(double value) {
    return shortest(value);
}

std::string shortestNumberText(float value) {
    return shortest(value);
}

std::string storedNumberText(double value) {
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) {
        const float single = static_cast<float>(value);
        if (static_cast<double>(single) == value)
            return shortest(single);
    }
    return shortest(value);
}

} // namespace varnex::cli
