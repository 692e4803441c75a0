#include "network_simplex_solve.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>
#include <numeric>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Simplex, typename Graph>
void FillSolution(const Problem& problem, const Simplex& simplex, const Graph& graph,
                  const std::vector<typename Graph::Node>& sources, const std::vector<typename Graph::Node>& sinks,
                  typename Graph::Node extra, std::int64_t imbalance, solver::Solution& solution) {
    const bool supplyExceeds = imbalance > 0;
    const bool demandExceeds = imbalance < 0;
    solution.enteredRows = problem.rows;
    solution.enteredCols = problem.cols;
    solution.rows = problem.rows + (demandExceeds ? 1 : 0);
    solution.cols = problem.cols + (supplyExceeds ? 1 : 0);
    solution.balancing = supplyExceeds   ? solver::Balancing::AddedConsumer
                         : demandExceeds ? solver::Balancing::AddedSupplier
                                         : solver::Balancing::Balanced;
    const solver::GridShape shape = solution.Shape();
    solution.supply.assign(problem.supply.begin(), problem.supply.end());
    solution.demand.assign(problem.demand.begin(), problem.demand.end());
    if (supplyExceeds) solution.demand.push_back(imbalance);
    if (demandExceeds) solution.supply.push_back(-imbalance);
    solution.u.assign(static_cast<std::size_t>(solution.rows), 0);
    solution.v.assign(static_cast<std::size_t>(solution.cols), 0);
    for (typename Graph::ArcIt arc(graph); arc != lemon::INVALID; ++arc) {
        const int from = graph.id(graph.source(arc));
        const int to = graph.id(graph.target(arc));
        // Nodes: rows, then columns, then the dummy; the dummy is the last
        // row or column of the balanced table.
        const int row = from < problem.rows ? from : problem.rows;
        const int col = to < problem.rows + problem.cols ? to - problem.rows : problem.cols;
        const auto flow = simplex.flow(arc);
        if (flow == 0) continue;
        solution.plan.push_back({shape.Index(row, col), flow});
    }
    std::sort(solution.plan.begin(), solution.plan.end(),
              [](const solver::PlanCell& a, const solver::PlanCell& b) { return a.cell < b.cell; });
    const std::int64_t rootPotential = simplex.potential(sources[0]);
    for (int row = 0; row < problem.rows; ++row)
        solution.u[static_cast<std::size_t>(row)] = rootPotential - simplex.potential(sources[static_cast<std::size_t>(row)]);
    for (int col = 0; col < problem.cols; ++col)
        solution.v[static_cast<std::size_t>(col)] = simplex.potential(sinks[static_cast<std::size_t>(col)]) - rootPotential;
    if (supplyExceeds) solution.v.back() = simplex.potential(extra) - rootPotential;
    if (demandExceeds) solution.u.back() = rootPotential - simplex.potential(extra);
    solution.total = simplex.template totalCost<std::int64_t>();
}

// The numbers as our solver reports a problem with conditions: profits for
// a maximum (u + v is the profit of a cell on the tree), the decimals, and
// the routes at their capacity or at their fixed minimum outside the tree.
// LEMON keeps its tree to itself: a route at a bound is taken to be outside
// it, which holds but for a degenerate tree.
template <typename Simplex, typename Graph>
void InProblemTerms(const Problem& problem, const Simplex& simplex, const Graph& graph,
                    const typename Graph::template ArcMap<int>& upper, solver::Solution& solution) {
    const problem::Conditions& conditions = problem.conditions;
    solution.decimals = conditions.decimals;
    solution.maximise = conditions.maximise;
    if (conditions.maximise) {
        // Every tariff's sign was turned but the dummy's: its potential is
        // turned back with the rest, and its tariffs count against the profit.
        for (auto& u : solution.u) u = -u;
        for (auto& v : solution.v) v = -v;
        solution.total = -solution.total;
    }
    if (conditions.minimum.empty() && conditions.capacity.empty()) return;
    for (typename Graph::ArcIt arc(graph); arc != lemon::INVALID; ++arc) {
        const int from = graph.id(graph.source(arc));
        const int to = graph.id(graph.target(arc)) - problem.rows;
        if (from >= problem.rows || to < 0 || to >= problem.cols) continue;
        const std::size_t cell = problem.Index(from, to);
        const auto flow = simplex.flow(arc);
        if (flow == 0 || (flow != upper[arc] && flow != conditions.Minimum(cell))) continue;
        const std::size_t planCell = solution.Shape().Index(from, to);
        const auto found = std::lower_bound(
            solution.plan.begin(), solution.plan.end(), planCell,
            [](const solver::PlanCell& occupied, std::size_t at) { return occupied.cell < at; });
        if (found != solution.plan.end() && found->cell == planCell) found->inTree = false;
    }
}

template <typename Cost>
NetworkSimplexRun Solve(const Problem& problem, PivotRule rule, solver::Solution* solution) {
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

    // A problem with conditions: no arc along a forbidden route, the route's
    // minimum and capacity as the arc's bounds, a maximum on the costs
    // -profit, the dummy's arcs at the storage or shortage tariffs, which
    // stay costs.
    const problem::Conditions& conditions = problem.conditions;
    const bool bounded = !conditions.minimum.empty() || !conditions.capacity.empty();
    const Cost sign = conditions.maximise ? -1 : 1;
    Graph::ArcMap<Cost> cost(graph);
    // Set arc by arc: an arc added after a map was made starts at 0 in it.
    Graph::ArcMap<int> lower(graph);
    Graph::ArcMap<int> upper(graph);
    constexpr int kUnbounded = std::numeric_limits<int>::max();  // LEMON's infinity
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) {
            const std::size_t cell = problem.Index(row, col);
            if (conditions.Forbidden(cell)) continue;
            const auto arc = graph.addArc(sources[static_cast<std::size_t>(row)], sinks[static_cast<std::size_t>(col)]);
            cost[arc] = sign * problem.cost[cell];
            if (!bounded) continue;
            lower[arc] = conditions.Minimum(cell);
            const std::int32_t capacity = conditions.Capacity(cell);
            upper[arc] = capacity == problem::kNoCapacity ? kUnbounded : capacity;
        }
    const auto tariff = [](const std::vector<std::int32_t>& tariffs, int at) {
        return tariffs.empty() ? 0 : tariffs[static_cast<std::size_t>(at)];
    };
    const auto addDummyArc = [&](Graph::Node from, Graph::Node to, Cost tariff) {
        const auto arc = graph.addArc(from, to);
        cost[arc] = tariff;
        lower[arc] = 0;
        upper[arc] = kUnbounded;
    };
    if (supplyTotal > demandTotal)
        for (int row = 0; row < problem.rows; ++row)
            addDummyArc(sources[static_cast<std::size_t>(row)], extra, tariff(conditions.storage, row));
    if (supplyTotal < demandTotal)
        for (int col = 0; col < problem.cols; ++col)
            addDummyArc(extra, sinks[static_cast<std::size_t>(col)], tariff(conditions.shortage, col));

    using Simplex = lemon::NetworkSimplex<Graph, int, Cost>;
    Simplex simplex(graph);
    simplex.costMap(cost).supplyMap(supply);
    if (bounded) simplex.lowerMap(lower).upperMap(upper);
    result.buildSeconds = SecondsSince(buildStart);

    const auto runStart = Clock::now();
    result.optimal = (rule == PivotRule::BestEligible ? simplex.run(Simplex::BEST_ELIGIBLE) : simplex.run()) ==
                     Simplex::OPTIMAL;
    result.runSeconds = SecondsSince(runStart);
    if (result.optimal) result.total = sign * simplex.template totalCost<std::int64_t>();
    if (result.optimal && solution) {
        FillSolution(problem, simplex, graph, sources, sinks, extra, supplyTotal - demandTotal, *solution);
        InProblemTerms(problem, simplex, graph, upper, *solution);
    }
    return result;
}

}  // namespace

NetworkSimplexRun SolveWithNetworkSimplex(const Problem& problem, PivotRule rule, solver::Solution* solution) {
    // Plain int costs, as LEMON is usually run, whenever its internal
    // artificial cost ((largest cost + 1) x nodes) and the potentials stay far
    // from the int range; 64-bit costs otherwise.
    std::int64_t largest = 0;
    for (std::int32_t cost : problem.cost) largest = std::max<std::int64_t>(largest, std::abs(std::int64_t{cost}));
    const std::int64_t nodes = std::int64_t{problem.rows} + problem.cols + 1;
    if ((largest + 1) * nodes < std::numeric_limits<int>::max() / 8) return Solve<int>(problem, rule, solution);
    return Solve<std::int64_t>(problem, rule, solution);
}

}  // namespace bench
