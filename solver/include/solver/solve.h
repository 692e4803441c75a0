// Solving a transportation problem given as numbers.
//
// The method. An open problem is balanced by a consumer (or a supplier) that
// takes the surplus (or covers the shortage) at zero cost. The first plan is
// built by the minimum-element method, or as asked by the north-west corner
// or Vogel's approximation (solver/first_plans.h); a degenerate plan is completed with
// zero shipments until its occupied cells form a spanning tree of the rows
// and columns. The method of potentials (the transportation simplex) then
// improves the plan: the potentials u(i) + v(j) = cost(i, j) on every
// occupied cell, the estimate of a free cell is u(i) + v(j) - cost(i, j), and
// while some estimate is positive one such cell enters the plan, the plan is
// shifted along the cycle it closes with the tree by theta (the least amount
// among the cells that lose) and one of those cells leaves.
//
// The entering rule is the one free choice of the method:
//   text order    the classic rule: the greatest estimate compared as decimal
//                 text ("9" above "10"), ties as the classic method breaks
//                 them. Plans, potentials and passes are exactly those of the
//                 solution window's solve action.
//   block search  the fast rule: the cells are read in blocks of a few times
//                 the square root of their number, cyclically, and the most
//                 violating cell of the first block that has one enters.
//                 Its first plan takes the cells of an added supplier or
//                 consumer last rather than first at their cost of 0.
//   largest       the greatest estimate as a number, of equal ones the first
//                 row after row, as a textbook does by hand.
// Automatic, the default, is the text order up to 51 x 51 after balancing
// (where the classic program could run, so only there can a result depend
// on the rule) and block search beyond.
// A run of shifts by zero can bring a plan back; the method watches for that
// and then takes the smallest-index rule (entering and leaving), which cannot
// cycle, until the cost falls again. So every rule ends.
//
// Numbers are exact: 32-bit costs and amounts, 64-bit amounts, potentials and
// estimates, and a 128-bit total.
//
// A problem with conditions (problem::Conditions: a maximum, decimal tariffs,
// forbidden routes, fixed minimums, capacities, tariffs of the added line)
// takes a path of its own and leaves this one as it is: the minimums are
// shipped first, a maximum is solved as the minimum of -profit, and the method
// of potentials works with bounded cells (a cell at its capacity outside the
// tree, entering when its estimate has the reversed sign) and the M-method
// with M kept symbolic for forbidden routes and for what exceeds a capacity
// (solver/src/conditions_solve.h and bounded_method.h). An optimum that still
// needs M leaves no plan (NoFeasiblePlan). The solution and the record speak
// in the problem's own terms: profits for a maximum, whole numbers of
// 10^-decimals for decimal tariffs.
//
//   problem::Problem problem = ...;
//   solver::SolveOutcome outcome = solver::Solve(problem, {});
//   if (outcome.status == solver::SolveStatus::Solved) use(outcome.solution);
//   else report(outcome.reason);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "solver/solution.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"

namespace solver {

enum class SolveStatus {
    Solved,
    BadShape,        // no rows or no columns, or a cost, supply or demand list of the wrong length
    NegativeAmount,  // a supply or a demand below zero
    BadConditions,   // a condition that cannot hold as given: a capacity below the route's minimum, a
                     // negative capacity, a minimum on a forbidden route, a storage or shortage list of
                     // the wrong length, too many decimals
    NoFeasiblePlan,  // forbidden routes, minimums or capacities leave no plan at all
};

struct SolveOutcome {
    SolveStatus status = SolveStatus::Solved;
    std::string reason;  // for a refused problem: why, in Russian, as the user is told
    Solution solution;   // when solved
    // For a problem with no plan its conditions allow: the routes the
    // optimum of the M-method still ships along beyond them (at most five),
    // forbidden ones or else ones beyond their capacity.
    std::vector<CellPosition> overRoutes;
    bool overForbidden = false;
};

// The numbers of a problem as the method reads them. Amounts are 64-bit: a
// supplier or consumer that balancing added holds the whole imbalance. A line
// an earlier solve added (the solution window solving its balanced table
// again) is named, so that it stays the added line and the first plan is the
// same; -1 for none.
struct SolveInput {
    int rows = 0;
    int cols = 0;
    problem::CostTable cost;                    // rows x cols, row after row
    std::vector<std::int64_t> supply;           // one per row
    std::vector<std::int64_t> demand;           // one per column
    int addedRow = -1;
    int addedCol = -1;
};

// With a record, it is filled with what the method did (see SolveRecord).
SolveOutcome Solve(const problem::Problem& problem, const SolveOptions& options = {},
                   SolveRecord* record = nullptr);
// The same, taking over the problem's storage instead of copying its costs.
SolveOutcome Solve(problem::Problem&& problem, const SolveOptions& options = {}, SolveRecord* record = nullptr);
SolveOutcome Solve(SolveInput input, const SolveOptions& options = {}, SolveRecord* record = nullptr);

const char* StatusName(SolveStatus status);

}  // namespace solver
