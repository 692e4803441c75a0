// How a problem is to be solved: the entering rule and the first-plan
// method, with their defaults (see solver/solve.h for the method).
#pragma once

#include <string>

namespace solver {

// Where the entering rule is not chosen, tables that balance to at most this
// many rows and columns keep the classic text order (the old storage held 51
// rows and 51 columns, so only there does any result depend on the rule);
// larger ones take block search.
inline constexpr int kTextOrderLimit = 51;

enum class EnteringRule {
    Automatic,    // text order up to kTextOrderLimit x kTextOrderLimit after balancing, block search beyond
    TextOrder,    // the classic rule at any size
    BlockSearch,  // the fast rule at any size
};

enum class FirstPlanMethod {
    MinimumElement,  // cells by increasing cost, ties row after row (an added line's cells last
                     // under block search)
};

struct SolveOptions {
    EnteringRule entering = EnteringRule::Automatic;            // see EnteringRule
    FirstPlanMethod firstPlan = FirstPlanMethod::MinimumElement;  // the only method so far
};

// The rule a table of rows x cols after balancing is solved by.
EnteringRule ResolveRule(EnteringRule requested, int balancedRows, int balancedCols);

// "auto", "text", "fast": the names the command line takes and the record gives.
const char* RuleName(EnteringRule rule);
// false when the name is none of those.
bool ParseRuleName(const std::string& name, EnteringRule& rule);

}  // namespace solver
