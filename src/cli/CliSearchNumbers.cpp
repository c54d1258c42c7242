/*
 * Picks single or double precision for a number before it is turned into its shortest text.
 */
#include "cli/CliSearchNumbers.h"

#include "misc/Numbers.h"

#include <cmath>
#include <limits>

namespace varnex::cli {

std::string storedNumberText(double value) {
    // Range first: casting a double beyond float's range is undefined.
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) {
        const float single = static_cast<float>(value);
        if (static_cast<double>(single) == value)
            return ShortestNumberText(single);
    }
    return ShortestNumberText(value);
}

} // namespace varnex::cli
