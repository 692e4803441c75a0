// The same problem solved by LEMON's NetworkSimplex, as a yardstick: a complete
// bipartite digraph from the supply nodes to the demand nodes, supplies
// positive and demands negative, an open problem balanced by one zero-cost
// dummy node (a consumer of the surplus or a supplier of the shortage), and
// the default pivot rule (block search) unless told otherwise.
#pragma once

#include <cstdint>

#include "problem.h"
#include "solver/solution.h"

namespace bench {

struct NetworkSimplexRun {
    bool optimal = false;
    std::int64_t total = 0;     // the optimal total cost
    double buildSeconds = 0;    // the graph and its maps
    double runSeconds = 0;      // NetworkSimplex::run()
};

enum class PivotRule {
    BlockSearch,   // LEMON's default: the best arc of a block of about sqrt(arcs) arcs
    BestEligible,  // the arc of greatest violation over all arcs, like our entering rule
};

// A problem with conditions is solved with the same bounds: no arc along a
// forbidden route, minimums and capacities as the arcs' bounds, a maximum on
// the costs -profit, the dummy's arcs at the storage or shortage tariffs; the
// solution is in the problem's terms, as our solver gives it.
// With a solution, it gets the balanced plan (a cell occupied where it ships),
// the potentials (u(0) = 0) and the total, as our solver hands them over.
NetworkSimplexRun SolveWithNetworkSimplex(const Problem& problem, PivotRule rule = PivotRule::BlockSearch,
                                          solver::Solution* solution = nullptr);

}  // namespace bench
