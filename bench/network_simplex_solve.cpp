#include "network_simplex_solve.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>
#include <numeric>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Cost>
NetworkSimplexRun Solve(const Problem& problem, PivotRule rule) {
    using Graph = lemon::SmartDigraph;
    NetworkSimplexRun result;
    const auto buildStart = Clock::now();

    const std::int64_t supplyTotal = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0});
    const std::int64_t demandTotal = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0});
    const bool dummy = supplyTotal != demandTotal;

    Graph graph;
    graph.reserveNode(problem.rows + problem.cols + 1);
    graph.reserveArc(problem.rows * problem.cols + std::max(problem.rows, problem.cols));
    std::vector<Graph::Node> sources(static_cast<std::size_t>(problem.rows));
    std::vector<Graph::Node> sinks(static_cast<std::size_t>(problem.cols));
    for (auto& node : sources) node = graph.addNode();
    for (auto& node : sinks) node = graph.addNode();
    const Graph::Node extra = dummy ? graph.addNode() : lemon::INVALID;

    Graph::NodeMap<int> supply(graph, 0);
    for (int row = 0; row < problem.rows; ++row)
        supply[sources[static_cast<std::size_t>(row)]] = problem.supply[static_cast<std::size_t>(row)];
    for (int col = 0; col < problem.cols; ++col)
        supply[sinks[static_cast<std::size_t>(col)]] = -problem.demand[static_cast<std::size_t>(col)];
    if (dummy) supply[extra] = static_cast<int>(demandTotal - supplyTotal);

    Graph::ArcMap<Cost> cost(graph);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col)
            cost[graph.addArc(sources[static_cast<std::size_t>(row)], sinks[static_cast<std::size_t>(col)])] =
                problem.Cost(row, col);
    if (supplyTotal > demandTotal)
        for (const auto& source : sources) cost[graph.addArc(source, extra)] = 0;
    if (supplyTotal < demandTotal)
        for (const auto& sink : sinks) cost[graph.addArc(extra, sink)] = 0;

    using Simplex = lemon::NetworkSimplex<Graph, int, Cost>;
    Simplex simplex(graph);
    simplex.costMap(cost).supplyMap(supply);
    result.buildSeconds = SecondsSince(buildStart);

    const auto runStart = Clock::now();
    result.optimal = (rule == PivotRule::BestEligible ? simplex.run(Simplex::BEST_ELIGIBLE) : simplex.run()) ==
                     Simplex::OPTIMAL;
    result.runSeconds = SecondsSince(runStart);
    if (result.optimal) result.total = simplex.template totalCost<std::int64_t>();
    return result;
}

}  // namespace

NetworkSimplexRun SolveWithNetworkSimplex(const Problem& problem, PivotRule rule) {
    // Plain int costs, as LEMON is usually run, whenever its internal
    // artificial cost ((largest cost + 1) x nodes) and the potentials stay far
    // from the int range; 64-bit costs otherwise.
    std::int64_t largest = 0;
    for (std::int32_t cost : problem.cost) largest = std::max<std::int64_t>(largest, std::abs(std::int64_t{cost}));
    const std::int64_t nodes = std::int64_t{problem.rows} + problem.cols + 1;
    if ((largest + 1) * nodes < std::numeric_limits<int>::max() / 8) return Solve<int>(problem, rule);
    return Solve<std::int64_t>(problem, rule);
}

}  // namespace bench
