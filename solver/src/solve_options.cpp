#include "solver/solve_options.h"

#include <array>
#include <utility>

namespace solver {

namespace {

constexpr std::array<std::pair<EnteringRule, const char*>, 3> kRuleNames{{
    {EnteringRule::Automatic, "auto"},
    {EnteringRule::TextOrder, "text"},
    {EnteringRule::BlockSearch, "fast"},
}};

}  // namespace

EnteringRule ResolveRule(EnteringRule requested, int balancedRows, int balancedCols) {
    if (requested != EnteringRule::Automatic) return requested;
    const bool fitsOldStorage = balancedRows <= kTextOrderLimit && balancedCols <= kTextOrderLimit;
    return fitsOldStorage ? EnteringRule::TextOrder : EnteringRule::BlockSearch;
}

const char* RuleName(EnteringRule rule) {
    for (const auto& [known, name] : kRuleNames)
        if (known == rule) return name;
    return "?";
}

bool ParseRuleName(const std::string& name, EnteringRule& rule) {
    for (const auto& [known, knownName] : kRuleNames)
        if (name == knownName) {
            rule = known;
            return true;
        }
    return false;
}

}  // namespace solver
