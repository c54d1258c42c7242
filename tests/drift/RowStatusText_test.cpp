// A row's status in words, as the table of rows and the rows CSV give it.
#include "drift/RowStatusText.h"

#include <gtest/gtest.h>

namespace varnex::drift {
namespace {

TEST(RowStatusText, TellsTheLimitsThenTheRulesTwoToFour) {
    struct Case {
        PointStatus status;
        RunRules flags;
        const char* row;
        const char* rules;
    };
    const Case cases[] = {
        {PointStatus::InControl, 0, "ok", ""},
        {PointStatus::Warning, 0, "beyond 2σ", ""},
        // Rule 1 is the status itself.
        {PointStatus::OutOfControl, kBeyondControl, "beyond 3σ", ""},
        {PointStatus::InControl, kEightOnOneSide, "ok; rule 4", "4"},
        {PointStatus::Warning, kTwoOfThree | kEightOnOneSide, "beyond 2σ; rules 2, 4", "2 4"},
        {PointStatus::OutOfControl, kBeyondControl | kRulesTwoToFour, "beyond 3σ; rules 2, 3, 4",
         "2 3 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowStatusText(c.status, c.flags), c.row);
        EXPECT_EQ(runRulesText(c.flags), c.rules) << c.row;
    }
}

} // namespace
} // namespace varnex::drift
