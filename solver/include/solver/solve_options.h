// How a problem is to be solved: the entering rule and the first-plan
// method, with their defaults (see solver/solve.h for the method).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace solver {

// Where the entering rule is not chosen, tables that balance to at most this
// many rows and columns keep the classic text order (the old storage held 51
// rows and 51 columns, so only there does any result depend on the rule);
// larger ones take block search.
inline constexpr int kTextOrderLimit = 51;

// Where the entering rule is chosen automatically and no record is kept,
// tables of at least this many cells after balancing (4000 x 4000) are
// solved on a sparse core (solver/src/sparse_core.h): the same optimum, by
// other pivots, so another optimal plan of the same total may come out.
// Smaller tables, and every solve the windows make, keep the full block
// search and its plans. Whole process, CPU, paired medians of 5 to 7, the
// core against the full search (make-problem N N 1, costs 1..10000, and
// euclidean:10000): uniform 1000 x 1000 1.02, 2000 0.82, 3000 0.73, 5000
// 0.65, 10000 0.60; Euclidean 2000 1.12, 3000 1.08, 4000 1.01, 5000 0.94 to
// 1.03. Below 4000 x 4000 distances between points lose more than the
// uniform costs gain.
inline constexpr std::size_t kSparseCoreFromCells = std::size_t{16'000'000};

enum class EnteringRule {
    Automatic,    // text order up to kTextOrderLimit x kTextOrderLimit after balancing, block search beyond
    TextOrder,    // the classic rule at any size
    BlockSearch,  // the fast rule at any size
    LargestEstimate,  // the greatest estimate as a number; of equal ones the first row after row
    AutomaticLargest,  // the textbook's rule (LargestEstimate) up to kTextOrderLimit x kTextOrderLimit after
                       // balancing, block search beyond
};

enum class FirstPlanMethod {
    NorthWestCorner,  // from the top-left cell along the table (solver/first_plans.h)
    MinimumElement,   // cells by increasing cost, ties row after row (an added line's cells last
                      // under block search)
    Vogel,            // Vogel's approximation: the line of the largest penalty (solver/first_plans.h)
    DoublePreference,  // double preference: cells least in their row and column first (solver/first_plans.h)
};

struct SolveOptions {
    EnteringRule entering = EnteringRule::Automatic;              // see EnteringRule
    FirstPlanMethod firstPlan = FirstPlanMethod::MinimumElement;  // the method the window has always used
    // The size from which the sparse core is taken (kSparseCoreFromCells);
    // tests lower it to try the core on tables they can check cell by cell.
    std::size_t sparseCoreFromCells = kSparseCoreFromCells;

    // Switches for checking the method itself, never set by its users:
    // pivot by the smallest-index rule throughout (the rule that breaks
    // cycling, otherwise taken only when a plan comes back), and the bound
    // below which pricing works on 32-bit potentials (a small one makes it
    // switch widths all the time).
    bool smallestIndexRuleOnly = false;
    std::int64_t narrowPotentialLimit = std::int64_t{1} << 29;
};

// The rule a table of rows x cols after balancing is solved by.
EnteringRule ResolveRule(EnteringRule requested, int balancedRows, int balancedCols);

// "auto", "text", "fast", "largest", "auto-largest": the names the command line takes and the record gives.
const char* RuleName(EnteringRule rule);
// false when the name is none of those.
bool ParseRuleName(const std::string& name, EnteringRule& rule);

// "nw", "min", "vogel", "double", likewise.
const char* FirstPlanName(FirstPlanMethod method);
bool ParseFirstPlanName(const std::string& name, FirstPlanMethod& method);

// The method in the account's words, as «по методу …» goes on: «северо-западного угла».
const char* FirstPlanWords(FirstPlanMethod method);

}  // namespace solver
