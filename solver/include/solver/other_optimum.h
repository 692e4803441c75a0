// Another optimal plan. When a cell outside the tree of an optimal plan has
// the estimate 0, shifting the plan along that cell's cycle changes no total:
// by any theta the bounds allow, the plan stays optimal. A textbook shows this
// one shift to prove the optimum is not unique.
//
//   const solver::SolveOutcome outcome = solver::Solve(problem);
//   if (auto other = solver::FindOtherOptimum(problem, outcome.solution))
//       show(solver::WithOtherPlan(outcome.solution, *other));
#pragma once

#include <optional>

#include "problem/problem.h"
#include "solver/solution.h"
#include "solver/solve_record.h"

namespace solver {

// The first cell, row after row, outside the tree whose estimate is 0 and
// whose cycle lets the plan move by theta > 0: a free cell grows (up to its
// capacity and the room of the cells that grow with it, as far as the cells
// that shrink hold more than their minimum); a cell at its capacity shrinks.
// Forbidden routes never enter. std::nullopt when no cell can move the plan.
// The plan of the result holds the fixed minimums, as the solution does.
std::optional<OtherOptimum> FindOtherOptimum(const problem::Problem& problem, const Solution& solution);

// The solution with the other plan: the same potentials and total; the
// entering cell joins the tree, and the cell that reached its bound first
// leaves it (none when the entering cell reached its own capacity).
Solution WithOtherPlan(const Solution& solution, const OtherOptimum& other);

// The same search on what a record keeps of a solved problem; fills
// record.otherOptimum (cleared when there is none). It walks the cycles of at
// most the first 1000 zero estimates: in a large degenerate table it may miss
// a plan that FindOtherOptimum finds.
void RecordOtherOptimum(SolveRecord& record);
// The same search, for a record whose otherOptimum was not filled: the solve
// fills it for the records of small tables only, where the account shows the
// other plan's tables; a large table's takes a pass over every estimate, so
// it is looked for when the account or the window asks.
std::optional<OtherOptimum> OtherOptimumOf(const SolveRecord& record);

}  // namespace solver
