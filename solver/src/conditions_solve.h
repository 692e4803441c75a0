// The solve of a problem with conditions (problem::Conditions not Plain()):
// the textbook's reductions around the method of potentials with bounded
// parts (bounded_method.h).
//
//   1. The conditions are checked as given (SolveStatus::BadConditions, the
//      route named as the user counts it).
//   2. Fixed minimums are shipped first: each route's minimum leaves its
//      supplier's supply, its consumer's demand and its capacity. A supply or
//      a demand that falls below zero leaves no plan (NoFeasiblePlan).
//   3. An open problem is balanced by a consumer whose tariffs are the
//      storage tariffs, or a supplier whose tariffs are the shortage
//      penalties (0 where none are given).
//   4. A maximum is solved as the minimum of the costs -profit (the added
//      line's tariffs stay costs: +penalty), and everything handed back is
//      turned into the problem's own terms: profits, potentials with
//      u + v = profit on the tree, estimates u + v - profit (the plan is
//      optimal when none is negative), the greatest total.
//   5. The one method of potentials solves the rest with the bounds as its
//      options: without an account, forbidden routes at M
//      (conditions_on_core.h); with one, where it tells the account exactly
//      as the bounded method does (account_on_core.h). The bounded method
//      solves what is left. An optimum still shipping along a part of
//      tariff M leaves no plan within the bounds, and the refusal names the
//      routes either way.
//   6. The minimums are added back into the plan; a route carrying only its
//      minimum and outside the tree is a shipment with inTree = false.
#pragma once

#include "problem/problem.h"
#include "solver/solve.h"

namespace solver {

// Which method tells a recorded run.
enum class RecordedBy {
    OneMethodWhereItCan,  // the one method where it tells the account as the bounded method does
    BoundedMethod,        // the bounded method always: the account as it was told before, to check against
};

// toldBy, when given, learns which method made the record.
SolveOutcome SolveWithConditions(const problem::Problem& problem, const SolveOptions& options, SolveRecord* record,
                                 RecordedBy recordedBy = RecordedBy::OneMethodWhereItCan, bool* toldOnCore = nullptr);

}  // namespace solver
