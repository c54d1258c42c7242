#include "search/DeadtimeCorrection.h"

#include "failure/FailureReporter.h"
#include "misc/Numbers.h"

#include <optional>

namespace varnex {

namespace {

// The live fraction of counting time for count rate c and deadtime tau:
// type 1 is the linear (non-paralysable) model, type 2 adds the quadratic term.
std::optional<float> liveFraction(std::int16_t type, double c, double tau) {
    switch (type) {
    case 1:
        return ToSingle(1.0 - c * tau);
    case 2:
        return ToSingle(1.0 - (c * tau + (c * c * tau * tau) / 2.0));
    default:
        return std::nullopt;
    }
}

} // namespace

void VarnexCorrectDataDeadTime(FailureReporter& failure, bool useDeadtimeCorrection,
                               std::int16_t correctionType, float& c, float tau) {
    runRoutine(failure, "VarnexCorrectDataDeadTime", [&] {
        if (!useDeadtimeCorrection || tau == 0.0f)
            return;
        const std::optional<float> t = liveFraction(correctionType, c, tau);
        // A live fraction of exactly 0 cannot be corrected: the count stays as it is.
        if (t && *t != 0.0f)
            c = ToSingle(static_cast<double>(c) / *t);
    });
}

} // namespace varnex
