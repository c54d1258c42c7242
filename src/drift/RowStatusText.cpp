/*
 * Puts a point's limit status and its run rules into words; rule 1 is masked out first, since the
 * status already tells it.
 */
#include "drift/RowStatusText.h"

#include <vector>

namespace varnex::drift {

namespace {

std::vector<int> rulesTwoToFour(RunRules flags) {
    return runRuleNumbers(flags & kRulesTwoToFour);
}

} // namespace

std::string pointStatusText(PointStatus status) {
    switch (status) {
    case PointStatus::Warning:
        return "beyond 2σ";
    case PointStatus::OutOfControl:
        return "beyond 3σ";
    case PointStatus::InControl:
        break;
    }
    return "ok";
}

std::string runRulesText(RunRules flags) {
    std::string text;
    // Joined by blanks, not commas, because driftRowsCsv writes this text between commas as it is.
    for (const int rule : rulesTwoToFour(flags))
        text += (text.empty() ? "" : " ") + std::to_string(rule);
    return text;
}

std::string rowStatusText(PointStatus status, RunRules flags) {
    const std::vector<int> rules = rulesTwoToFour(flags);
    std::string text = pointStatusText(status);
    // OutOfControl with rule 3 alone gives "beyond 3σ; rule 3"; a second rule makes it "rules".
    for (std::size_t i = 0; i < rules.size(); ++i)
        text += (i == 0 ? (rules.size() == 1 ? "; rule " : "; rules ") : ", ") +
                std::to_string(rules[i]);
    return text;
}

} // namespace varnex::drift
