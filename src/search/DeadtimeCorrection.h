#pragma once
// The deadtime correction applied to each count of the search.

#include <cstdint>

namespace varnex {

struct FailureReporter;

// Replaces c by its deadtime-corrected value when the correction is in use,
// or leaves it; tau is the run database's stored deadtime, applied as stored
// with no unit conversion. correctionType is the [Software]
// DeadtimeCorrectionType setting: 1 linear, 2 with the quadratic term.
void VarnexCorrectDataDeadTime(FailureReporter& failure, bool useDeadtimeCorrection,
                               std::int16_t correctionType, float& c, float tau);

} // namespace varnex
