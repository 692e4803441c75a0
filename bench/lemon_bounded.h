// A problem with conditions solved by LEMON's NetworkSimplex, as a yardstick
// built independently of our solver: an arc from each supplier to each
// consumer except along forbidden routes, its lower bound the route's fixed
// minimum and its upper bound the capacity; an open problem gets one dummy
// node (a consumer of the surplus along the storage tariffs, or a supplier of
// the shortage along the shortage penalties). A maximum is solved on the
// costs -profit, the dummy's arcs at +tariff. Header-only: the tests and the
// benchmark both link LEMON.
#pragma once

#include <cstdint>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>
#include <numeric>
#include <vector>

#include "problem/problem.h"

namespace bench {

struct LemonBoundedRun {
    bool feasible = false;
    std::int64_t total = 0;  // in the problem's own terms: the greatest profit of a maximum
};

// Built and solved in one go; `build` and `run` split the two for timing.
class LemonBounded {
public:
    explicit LemonBounded(const problem::Problem& problem)
        : lower_(graph_), upper_(graph_), cost_(graph_), supply_(graph_) {
        const problem::Conditions& conditions = problem.conditions;
        const std::int64_t sign = conditions.maximise ? -1 : 1;
        std::vector<lemon::SmartDigraph::Node> rows, cols;
        for (int row = 0; row < problem.rows; ++row) {
            rows.push_back(graph_.addNode());
            supply_[rows.back()] = problem.supply[row];
        }
        for (int col = 0; col < problem.cols; ++col) {
            cols.push_back(graph_.addNode());
            supply_[cols.back()] = -std::int64_t{problem.demand[col]};
        }
        const auto unbounded = std::numeric_limits<std::int64_t>::max();
        for (int row = 0; row < problem.rows; ++row)
            for (int col = 0; col < problem.cols; ++col) {
                const std::size_t cell = problem.Index(row, col);
                if (conditions.Forbidden(cell)) continue;
                const auto arc = graph_.addArc(rows[row], cols[col]);
                cost_[arc] = sign * problem.cost[cell];
                lower_[arc] = conditions.Minimum(cell);
                const std::int32_t capacity = conditions.Capacity(cell);
                upper_[arc] = capacity == problem::kNoCapacity ? unbounded : capacity;
            }
        const std::int64_t totalSupply = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0});
        const std::int64_t totalDemand = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0});
        if (totalSupply != totalDemand) {
            const auto dummy = graph_.addNode();
            supply_[dummy] = totalDemand - totalSupply;
            if (totalSupply > totalDemand) {
                for (int row = 0; row < problem.rows; ++row) {
                    const auto arc = graph_.addArc(rows[row], dummy);
                    cost_[arc] = conditions.storage.empty() ? 0 : conditions.storage[row];
                    lower_[arc] = 0;
                    upper_[arc] = unbounded;
                }
            } else {
                for (int col = 0; col < problem.cols; ++col) {
                    const auto arc = graph_.addArc(dummy, cols[col]);
                    cost_[arc] = conditions.shortage.empty() ? 0 : conditions.shortage[col];
                    lower_[arc] = 0;
                    upper_[arc] = unbounded;
                }
            }
        }
        sign_ = sign;
    }

    LemonBoundedRun Run() {
        lemon::NetworkSimplex<lemon::SmartDigraph, std::int64_t, std::int64_t> simplex(graph_);
        simplex.lowerMap(lower_).upperMap(upper_).costMap(cost_).supplyMap(supply_);
        LemonBoundedRun run;
        run.feasible = simplex.run() == simplex.OPTIMAL;
        if (run.feasible) run.total = sign_ * simplex.totalCost<std::int64_t>();
        return run;
    }

private:
    lemon::SmartDigraph graph_;
    lemon::SmartDigraph::ArcMap<std::int64_t> lower_;
    lemon::SmartDigraph::ArcMap<std::int64_t> upper_;
    lemon::SmartDigraph::ArcMap<std::int64_t> cost_;
    lemon::SmartDigraph::NodeMap<std::int64_t> supply_;
    std::int64_t sign_ = 1;
};

}  // namespace bench
