// The run rules of the individuals chart (Western Electric rules 1 to 4) on
// short made-up series against a centre of 0 and a sigma of 1, and a break
// starting the runs anew.
#include "drift/DriftAnalysis.h"
#include "drift/RunRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnex::drift {
namespace {

// Each point's rule numbers as text: "-" for none, else e.g. "24".
std::string flagsText(const std::vector<RunRules>& flags) {
    std::string text;
    for (RunRules f : flags) {
        text += text.empty() ? "" : " ";
        if (f == 0)
            text += "-";
        for (int rule : runRuleNumbers(f))
            text += std::to_string(rule);
    }
    return text;
}

std::string flagsOf(const std::vector<double>& values) {
    ControlLimits limits;
    limits.sigma = 1;
    std::vector<double> days;
    for (std::size_t i = 0; i < values.size(); ++i)
        days.push_back(static_cast<double>(i));
    return flagsText(runRuleFlags(limits, days, values));
}

TEST(RunRules, EachRuleFlagsThePointsOfItsPattern) {
    struct Case {
        const char* name;
        std::vector<double> values;
        const char* flags;
    };
    const Case cases[] = {
        {"rule 1: beyond 3 sigma, either side", {0.5, 3.5, -0.5, -3.2}, "- 1 - 1"},
        {"on the control limit is within it", {0.5, 3, -0.5}, "- - -"},
        {"rule 2: 2 of 3 beyond 2 sigma", {2.5, 0.5, 2.2, -0.5}, "2 - 2 -"},
        {"rule 2: 2 in a row", {-0.5, -2.5, -2.1, 0.5}, "- 2 2 -"},
        {"exactly 1 of 3 beyond 2 sigma", {2.5, 0.5, -0.5, 2.5, -0.5, 0.5}, "- - - - - -"},
        {"2 of 4 apart by 2 beyond 2 sigma", {2.5, 0.5, -0.5, 2.5}, "- - - -"},
        {"2 beyond 2 sigma on opposite sides", {2.5, -2.5, 0.5}, "- - -"},
        {"rule 3: 4 of 5 beyond 1 sigma", {1.5, 1.2, 0.5, 1.8, 1.1, -0.5}, "3 3 - 3 3 -"},
        {"3 of 5 beyond 1 sigma", {1.5, 1.2, 0.5, 1.8, -0.5, 1.1}, "- - - - - -"},
        {"4 of 6 beyond 1 sigma, no 5 holding 4", {1.5, 1.2, 0.5, -0.5, 1.8, 1.1}, "- - - - - -"},
        {"rule 4: 8 on one side",
         {0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.1, 0.2, -0.1},
         "4 4 4 4 4 4 4 4 -"},
        {"7 in a row", {0.1, 0.2, 0.3, 0.1, 0.2, 0.3, 0.1, -0.2, 0.1}, "- - - - - - - - -"},
        {"a point on the centre line ends the run",
         {-0.1, -0.2, -0.3, -0.1, 0, -0.2, -0.3, -0.1, -0.2},
         "- - - - - - - - -"},
        {"rules together", {1.5, 2.5, 2.5, 1.5, 0.5, 0.5, 0.5, 0.5}, "34 234 234 34 4 4 4 4"},
        {"too few points for any run", {2.5, 2.5}, "- -"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flagsOf(c.values), c.flags) << c.name;
}

TEST(RunRules, ANoiselessSegmentFlagsNothing) {
    // Sigma 0: every point on the centre line, on neither side.
    ControlLimits limits;
    limits.centre = 917.5;
    const std::vector<double> days(10, 45658), values(10, 917.5);
    EXPECT_EQ(flagsText(runRuleFlags(limits, days, values)), "- - - - - - - - - -");
}

TEST(RunRules, TheAnalysisCountsThemPerSegmentAndABreakStartsTheRunsAnew) {
    // Each segment is 4 high, 6 low, 4 high about its own mean (no trend):
    // the last 4 of the first and the first 4 of the second lie above their
    // centre lines, 8 in a row across the break but 4 in each segment.
    const std::vector<double> pattern = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    std::vector<DriftRow> rows;
    for (int segment = 0; segment < 2; ++segment)
        for (double value : pattern) {
            DriftRow r;
            r.day = 45658 + static_cast<double>(rows.size());
            r.intensity = 100 + 10 * segment + value;
            r.reportLine = rows.size();
            rows.push_back(r);
        }
    DriftSettings settings;
    settings.suggestBreaks = false;
    settings.breaks = {{45658 + static_cast<double>(pattern.size()), ""}};
    const DriftAnalysis a = analyseDrift(rows, settings);
    ASSERT_EQ(a.segments.size(), 2u);
    ASSERT_EQ(a.runRules.size(), rows.size());
    for (std::size_t i = 10; i < 18; ++i) {
        const DriftSegment& s = a.segments[a.segmentOf[i]];
        EXPECT_EQ(s.limits.sideBeyond(*a.rows[i].day, a.rows[i].intensity, 0), 1)
            << "row " << i << " lies above its centre line";
        EXPECT_FALSE(a.runRules[i] & kEightOnOneSide) << "row " << i;
    }
    for (const DriftSegment& s : a.segments) {
        EXPECT_FALSE(s.limits.followsTrend);
        EXPECT_EQ(s.eightOnOneSide, 0u);
        // Every point lies over 3 sigma (0.136) from the mean (0.571): rules 1 to 3 flag it.
        EXPECT_EQ(s.outOfControl, 14u);
        EXPECT_EQ(s.twoOfThree, 14u);
        EXPECT_EQ(s.fourOfFive, 14u);
    }
}

} // namespace
} // namespace varnex::drift
