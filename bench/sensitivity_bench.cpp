// The sensitivity report of an optimal plan (solver/sensitivity.h) on random
// problems up to the size it is worked out for: a shortest-path search per
// line and two per shipping cell.
//
//   build/bench/sensitivity_bench [--benchmark_filter=REGEX]
//
//   Sensitivity/<R>x<C>/<balance>   the report of the solver's optimum
#include <benchmark/benchmark.h>

#include <string>

#include "problem.h"
#include "solver/sensitivity.h"
#include "solver/solve.h"

namespace {

void Sensitivity(benchmark::State& state, int size, bench::Balance balance) {
    const bench::Problem problem = bench::MakeProblem({.rows = size, .cols = size, .balance = balance, .seed = 31});
    const solver::SolveOutcome outcome = solver::Solve(problem);
    if (outcome.status != solver::SolveStatus::Solved) {
        state.SkipWithError("not solved");
        return;
    }
    for (auto _ : state) {
        solver::Sensitivity report = solver::SensitivityOf(problem, outcome.solution);
        benchmark::DoNotOptimize(report.costs.data());
    }
}

const bool registered = [] {
    for (int size : {30, 100, solver::kSensitivityLimit})
        for (auto balance : {bench::Balance::Balanced, bench::Balance::SupplyExceeds}) {
            const std::string name = "Sensitivity/" + std::to_string(size) + "x" + std::to_string(size) + "/" +
                                     bench::BalanceName(balance);
            benchmark::RegisterBenchmark(name.c_str(), Sensitivity, size, balance)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

}  // namespace
