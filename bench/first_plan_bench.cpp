// The first plans alone on random balanced tables: what choosing a method
// costs before the improvement starts.
//
//   build/bench/first_plan_bench [--benchmark_filter=REGEX]
//
//   FirstPlan/<method>/<R>x<C>   the plan built from the balanced numbers;
//                                counter cost_ratio = its cost / the minimum
//                                element's cost on the same table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "problem.h"
#include "solver/first_plans.h"

namespace {

// Keeps the generated problem beside 64-bit copies of its supplies and demands; View assembles a
// BalancedTable from the problem's shape and costs and these copies, so every call sees the same
// numbers.
struct Table {
    bench::Problem problem;
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    solver::BalancedTable View() const { return {{problem.rows, problem.cols}, problem.cost, supply, demand}; }
};

// The seed is fixed, so for a given size every method is measured on one and the same table.
Table MakeTable(int size) {
    Table table;
    table.problem = bench::MakeProblem({.rows = size, .cols = size, .seed = 20240601});
    table.supply.assign(table.problem.supply.begin(), table.problem.supply.end());
    table.demand.assign(table.problem.demand.begin(), table.problem.demand.end());
    return table;
}

// Only the plan's construction is timed. The minimum element plan is built once after the loop,
// and cost_ratio divides the last timed plan's cost by its cost: a plan costing 120 against 100
// reports 1.2, and MinimumElement itself always reports 1.
void FirstPlan(benchmark::State& state, int size, solver::FirstPlanMethod method) {
    const Table table = MakeTable(size);
    std::vector<solver::FirstPlanStep> plan;
    for (auto _ : state) {
        plan = solver::FirstPlan(method, table.View());
        // Passing the plan's data keeps the optimiser from dropping the build whose result is
        // otherwise unused inside the loop.
        benchmark::DoNotOptimize(plan.data());
    }
    const auto minimum = solver::FirstPlan(solver::FirstPlanMethod::MinimumElement, table.View());
    state.counters["cost_ratio"] = static_cast<double>(solver::FirstPlanCost(table.View(), plan)) /
                                   static_cast<double>(solver::FirstPlanCost(table.View(), minimum));
}

// Runs during static initialisation and registers three sizes by four methods, twelve cases named
// like FirstPlan/<method name>/200x200.
const bool registered = [] {
    for (int size : {200, 1000, 3000})
        for (auto method : {solver::FirstPlanMethod::NorthWestCorner, solver::FirstPlanMethod::MinimumElement,
                            solver::FirstPlanMethod::Vogel, solver::FirstPlanMethod::DoublePreference}) {
            const std::string name = std::string("FirstPlan/") + solver::FirstPlanName(method) + "/" +
                                     std::to_string(size) + "x" + std::to_string(size);
            benchmark::RegisterBenchmark(name.c_str(), FirstPlan, size, method)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

}  // namespace
