#pragma once
// Storing a result computed in double precision as a 32-bit real.

#include "state/Failure.h"

#include <cmath>
#include <limits>

namespace varnex {

// value rounded to single precision; beyond its range (or not a number) the
// run-time failure "Overflow", as for any 32-bit variable.
inline float toSingle(double value) {
    if (std::isnan(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw RuntimeFailure("Overflow");
    return static_cast<float>(value);
}

} // namespace varnex
