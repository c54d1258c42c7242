#pragma once
// The run rules of an individuals chart (the Western Electric rules): rule 1
// is a point beyond the control limits (PointStatus::OutOfControl); rules 2
// to 4 find runs of points that each stay within the limits but together
// are unlikely for a process in control. Runs are looked for within one
// segment, against its own centre line and sigma: a break starts them anew.

#include "drift/ControlLimits.h"

#include <cstddef>
#include <span>
#include <vector>

namespace varnex::drift {

// The rules a point is flagged by, as bits.
enum RunRule : unsigned {
    kBeyondControl = 1 << 0,  // rule 1: beyond 3 sigma
    kTwoOfThree = 1 << 1,     // rule 2: 2 of 3 successive points beyond 2 sigma, one side
    kFourOfFive = 1 << 2,     // rule 3: 4 of 5 successive points beyond 1 sigma, one side
    kEightOnOneSide = 1 << 3, // rule 4: 8 successive points on one side of the centre line
    kRulesTwoToFour = kTwoOfThree | kFourOfFive | kEightOnOneSide,
};
using RunRules = unsigned;

// The rule numbers (1 to 4) of the flags, ascending.
std::vector<int> runRuleNumbers(RunRules flags);

// The flags of each point of a segment: days and values in time order, of the
// same length. A point of a pattern a rule finds is flagged by it: for rule
// 2, each point of the 2 (or 3) beyond 2 sigma; for rule 3, each of the 4 (or
// 5) beyond 1 sigma; for rule 4, every point of the run.
std::vector<RunRules> runRuleFlags(const ControlLimits& limits, std::span<const double> days,
                                   std::span<const double> values);

} // namespace varnex::drift
