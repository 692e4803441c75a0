// Problems with forbidden routes and capacities: our solve beside LEMON's
// NetworkSimplex with the same bounds (lemon_bounded.h), on the same
// instance in the same process.
//
//   ConditionsSolve/<size>            solver::Solve, the bounded method
//   ConditionsSolveVogel/<size>       the same from Vogel's first plan
//   ConditionsNetworkSimplex/<size>   NetworkSimplex, graph built and solved
//
// A tenth of the routes is forbidden and a tenth capped (capacities drawn
// from 0..500, amounts from 1..1000, tariffs from 1..10000). Before timing,
// both are solved once and their totals must agree, else the case stops
// with an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "problem.h"
#include "solver/solve.h"

#ifdef TRANSPORT_BENCH_WITH_LEMON
#include "lemon_bounded.h"
#endif

namespace {

constexpr std::uint64_t kSeed = 20261214;

bench::Problem BoundedProblem(int size) {
    bench::ProblemShape shape;
    shape.rows = size;
    shape.cols = size;
    shape.seed = kSeed;
    bench::Problem made = bench::MakeProblem(shape);
    std::mt19937_64 engine(kSeed + 1);
    problem::Conditions& conditions = made.conditions;
    conditions.forbidden.assign(made.cost.size(), 0);
    conditions.capacity.assign(made.cost.size(), problem::kNoCapacity);
    for (std::size_t cell = 0; cell < made.cost.size(); ++cell) {
        if (bench::UniformInt(engine, 1, 10) == 1) conditions.forbidden[cell] = 1;
        if (bench::UniformInt(engine, 1, 10) == 1)
            conditions.capacity[cell] = static_cast<std::int32_t>(bench::UniformInt(engine, 0, 500));
    }
    return made;
}

void ConditionsSolve(benchmark::State& state, int size, solver::FirstPlanMethod firstPlan) {
    const bench::Problem given = BoundedProblem(size);
    solver::SolveOptions options;
    options.firstPlan = firstPlan;
    int pivots = 0;
    for (auto _ : state) {
        const solver::SolveOutcome outcome = solver::Solve(given, options);
        if (outcome.status != solver::SolveStatus::Solved) {
            state.SkipWithError(outcome.reason.c_str());
            return;
        }
        pivots = outcome.solution.pivots;
        benchmark::DoNotOptimize(outcome.solution.total);
    }
    state.counters["pivots"] = pivots;
}

#ifdef TRANSPORT_BENCH_WITH_LEMON
void ConditionsNetworkSimplex(benchmark::State& state, int size) {
    const bench::Problem given = BoundedProblem(size);
    const solver::SolveOutcome ours = solver::Solve(given, {});
    const bench::LemonBoundedRun reference = bench::LemonBounded(given).Run();
    if (ours.status != solver::SolveStatus::Solved || !reference.feasible || ours.solution.total != reference.total) {
        state.SkipWithError("the totals of the two solves differ");
        return;
    }
    for (auto _ : state) {
        const bench::LemonBoundedRun run = bench::LemonBounded(given).Run();
        benchmark::DoNotOptimize(run.total);
    }
}
#endif

const bool kRegistered = [] {
    for (int size : {200, 1000}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        benchmark::RegisterBenchmark(("ConditionsSolve/" + name).c_str(), ConditionsSolve, size,
                                     solver::FirstPlanMethod::MinimumElement)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ConditionsSolveVogel/" + name).c_str(), ConditionsSolve, size,
                                     solver::FirstPlanMethod::Vogel)
            ->Unit(benchmark::kMillisecond);
#ifdef TRANSPORT_BENCH_WITH_LEMON
        benchmark::RegisterBenchmark(("ConditionsNetworkSimplex/" + name).c_str(), ConditionsNetworkSimplex, size)
            ->Unit(benchmark::kMillisecond);
#endif
    }
    return true;
}();

}  // namespace
