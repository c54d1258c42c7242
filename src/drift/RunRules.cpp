#include "drift/RunRules.h"

namespace varnex::drift {

namespace {

// Flags with `rule` the points of every `window` successive points of which
// at least `least` lie beyond `sigmas` on one side: those on that side.
void flagWindows(std::vector<RunRules>& flags, const std::vector<int>& sides, std::size_t least,
                 std::size_t window, RunRule rule) {
    for (std::size_t end = window; end <= sides.size(); ++end)
        for (int side : {1, -1}) {
            std::size_t count = 0;
            for (std::size_t i = end - window; i < end; ++i)
                count += sides[i] == side;
            if (count < least)
                continue;
            for (std::size_t i = end - window; i < end; ++i)
                if (sides[i] == side)
                    flags[i] |= rule;
        }
}

// Flags with `rule` every point of a run of at least `least` successive
// points on one side.
void flagRuns(std::vector<RunRules>& flags, const std::vector<int>& sides, std::size_t least,
              RunRule rule) {
    std::size_t begin = 0;
    for (std::size_t end = 1; end <= sides.size(); ++end) {
        if (end < sides.size() && sides[end] == sides[begin])
            continue;
        if (sides[begin] != 0 && end - begin >= least)
            for (std::size_t i = begin; i < end; ++i)
                flags[i] |= rule;
        begin = end;
    }
}

} // namespace

std::vector<int> runRuleNumbers(RunRules flags) {
    std::vector<int> numbers;
    for (int rule = 1; rule <= 4; ++rule)
        if (flags & (1u << (rule - 1)))
            numbers.push_back(rule);
    return numbers;
}

std::vector<RunRules> runRuleFlags(const ControlLimits& limits, std::span<const double> days,
                                   std::span<const double> values) {
    std::vector<RunRules> flags(values.size(), 0);
    const auto sidesBeyond = [&](double sigmas) {
        std::vector<int> sides;
        for (std::size_t i = 0; i < values.size(); ++i)
            sides.push_back(limits.sideBeyond(days[i], values[i], sigmas));
        return sides;
    };
    const std::vector<int> beyondControl = sidesBeyond(kControlSigmas);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (beyondControl[i] != 0)
            flags[i] |= kBeyondControl;
    flagWindows(flags, sidesBeyond(kWarningSigmas), 2, 3, kTwoOfThree);
    flagWindows(flags, sidesBeyond(1), 4, 5, kFourOfFive);
    flagRuns(flags, sidesBeyond(0), 8, kEightOnOneSide);
    return flags;
}

} // namespace varnex::drift
