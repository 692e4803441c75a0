// The account of a problem with conditions told by the one method of
// potentials (potentials_method.h) instead of the bounded method
// (bounded_method.h), word for word as the bounded method tells it: the same
// first plan, zeros, entering and leaving cells, records of bounded pivots
// (a cell entering from its capacity, one that only moves to its other
// bound) and final plan.
//
// Told here: the problems whose plan never needs the tariff M, that is,
// whose first plan ships everything within the routes' bounds and whose
// tree is completed without a forbidden route or one at its capacity; an
// M part then never appears in a potential and no overflow ever ships.
// Every first plan: the minimum element's own walk here, the others the
// core's (first_plans.h), which keep to the bounds and make the bounded
// method's choices (TakeFirstPlan in account_on_core.cpp is the one gate).
// Anything else is left to the bounded method (nothing is returned and the
// record is as it was).
#pragma once

#include <optional>

#include "bounded_method.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"

namespace solver {

// The table, options and termsSign as SolveBounded takes them, the rule
// resolved (block search or the largest estimate). Fills the record as
// SolveBounded does: the first plan and its cost, the zeros, the starting
// plan, the steps in the record's terms, u and v.
std::optional<BoundedPlan> SolveRecordedOnCore(const BoundedTable& table, const SolveOptions& options, int termsSign,
                                               SolveRecord& record);

}  // namespace solver
