// The solve of a problem with conditions on the one method of potentials
// (potentials_method.h) with the routes' bounds as its options, after the
// minimums were shipped (conditions_solve.h has the reductions around it).
//
// The problem is laid out as the plain problems' solve lays out its own: the
// costs in the narrow table where they fit (a maximum's profits negated, an
// added line's storage or shortage tariffs), the forbidden routes and the
// capacities (less the minimums) as lists only where given, read in place
// when no line was added and no minimum moved a capacity.
//
// Covered: block search and the largest estimate (which stands for the text
// order under bounds) from every first plan, each keeping to the bounds. A
// forbidden route is a route of tariff 1·M + 0 (route_bounds.h): the tree
// may hold one, the first plan ships what it could not place elsewhere
// along them, and an optimum that still ships along one shows that no plan
// keeps off them. A first plan of a problem with capacities that cannot ship
// everything within the bounds is made whole by a first phase of artificial
// routes instead (conditions_on_core.cpp). Not covered, and left to the
// bounded method (nothing is returned): a problem with capacities where
// that phase fails, where only a route at its capacity or of capacity 0
// could complete the tree, or where the potentials' M parts would have a
// unit beyond a capacity pay: the part of a route beyond its capacity at M
// is the bounded method's.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problem/problem.h"
#include "solver/grid_shape.h"
#include "solver/solution.h"
#include "solver/solve_options.h"

namespace solver {

// The shape after balancing the amounts left once the minimums are shipped.
GridShape BalancedShape(const problem::Problem& problem, const std::vector<std::int64_t>& supply,
                        const std::vector<std::int64_t>& demand);

// What the core found: the optimum of the M-method and the forbidden routes
// it still ships along (cells of the balanced table, row after row). With
// any, no plan keeps off them, and the solution is only the proof of that.
struct CoreOutcome {
    Solution solution;
    GridShape shape;
    std::vector<std::size_t> forbiddenShipped;
};

// supply and demand: what is left after the minimums; the options' rule
// resolved. The solution in the problem's own terms, minimums added back.
std::optional<CoreOutcome> SolveOnCore(const problem::Problem& problem, const std::vector<std::int64_t>& supply,
                                    const std::vector<std::int64_t>& demand, const SolveOptions& options);

}  // namespace solver
