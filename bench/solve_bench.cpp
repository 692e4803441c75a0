// The whole solve action (the input button) on random problems, and the same
// instances solved by LEMON's NetworkSimplex when it is built in.
//
//   SolveAction/...            the solve action alone
//   SolveVsNetworkSimplex/...  the solve action, timed, and NetworkSimplex on
//                              the same instance in the same iteration; the
//                              optimal totals must agree. Counters: pivots,
//                              ours_ms, lemon_ms (graph built and solved),
//                              lemon_run_ms (solved only), ratio = ours_ms /
//                              lemon_ms, ratio_run = ours_ms / lemon_run_ms.
//   NetworkSimplexBestEligible/... NetworkSimplex with the pivot rule closest to
//                              ours (greatest violation over all arcs), for
//                              context; 200x200 only, 1000x1000 too when the
//                              environment sets TRANSPORT_BENCH_SLOW (about
//                              half a minute a case).
//
// Filling the worksheet (typing the numbers in) is never timed: each iteration
// solves a fresh copy of a worksheet filled once.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "problem.h"
#include "problem/number_text.h"
#include "solver/solve.h"
#include "texts/russian.h"
#include "classic_sheet/problem_sheet.h"
#include "classic_sheet/solve_action.h"
#include "classic_sheet/worksheet.h"

#ifdef TRANSPORT_BENCH_WITH_LEMON
#include "network_simplex_solve.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 20240601;

// Why a solve action was refused, for the benchmark's error.
std::string Refusal(const classic_sheet::SolveActionOutcome& outcome) {
    std::string text = std::string("the solve action stopped: ") + classic_sheet::StatusName(outcome.status);
    for (const std::string& reason : outcome.reasons) text += "; " + reason;
    return text;
}

#ifdef TRANSPORT_BENCH_WITH_LEMON
// The total of the result line "<prefix><total><suffix>".
std::optional<std::int64_t> TotalOf(const classic_sheet::Worksheet& sheet) {
    const std::string& caption = sheet.ResultLine();
    const std::string prefix = texts::kResultPrefix;
    const std::string suffix = texts::kResultSuffix;
    if (caption.size() <= prefix.size() + suffix.size() || !caption.starts_with(prefix) ||
        !caption.ends_with(suffix))
        return std::nullopt;
    const char* first = caption.data() + prefix.size();
    const char* last = caption.data() + caption.size() - suffix.size();
    std::int64_t total = 0;
    const auto [end, error] = std::from_chars(first, last, total);
    if (error != std::errc() || end != last) return std::nullopt;
    return total;
}

#endif

std::string CaseName(const bench::ProblemShape& shape) {
    const std::string kind =
        shape.costKind == bench::CostKind::Uniform ? "" : "/" + bench::CostKindName(shape.costKind);
    return std::to_string(shape.rows) + "x" + std::to_string(shape.cols) + "/costs:" + std::to_string(shape.costMin) +
           ".." + std::to_string(shape.costMax) + "/" + bench::BalanceName(shape.balance) + kind;
}

// One solve action; false (and the benchmark skipped) when the solve
// action did not complete.
bool Solve(benchmark::State& state, classic_sheet::Worksheet& sheet, classic_sheet::SolveActionOutcome& result) {
    result = classic_sheet::SolveWorksheet(sheet);
    if (result.status != classic_sheet::SolveActionStatus::Solved) {
        state.SkipWithError(Refusal(result).c_str());
        return false;
    }
    return true;
}

// With recorded = true the solve action also keeps the record of its steps
// for the step-by-step account; the difference to the plain case is what
// recording costs.
void SolveAction(benchmark::State& state, bench::ProblemShape shape, bool recorded) {
    const bench::Problem problem = bench::MakeProblem(shape);
    classic_sheet::Worksheet filled;
    classic_sheet::FillWorksheet(problem, filled);
    std::optional<classic_sheet::Worksheet> sheet;
    classic_sheet::SolveActionOutcome result;
    solver::SolveRecord record;
    for (auto _ : state) {
        state.PauseTiming();
        sheet.emplace(filled);
        state.ResumeTiming();
        result = classic_sheet::SolveWorksheet(*sheet, {}, recorded ? &record : nullptr);
        if (result.status != classic_sheet::SolveActionStatus::Solved) {
            state.SkipWithError(Refusal(result).c_str());
            break;
        }
    }
    state.counters["pivots"] = result.solution.pivots;
    if (recorded) state.counters["recorded_passes"] = static_cast<double>(record.steps.size());
}

// Times summed over the iterations of a comparison with NetworkSimplex.
struct Comparison {
    double oursSeconds = 0;
    double lemonSeconds = 0;     // graph built and solved
    double lemonRunSeconds = 0;  // solved only

    void SetCounters(benchmark::State& state, int pivots) const {
        const double iterations = static_cast<double>(state.iterations());
        if (iterations == 0) return;
        state.counters["pivots"] = pivots;
        state.counters["ours_ms"] = 1e3 * oursSeconds / iterations;
#ifdef TRANSPORT_BENCH_WITH_LEMON
        state.counters["lemon_ms"] = 1e3 * lemonSeconds / iterations;
        state.counters["lemon_run_ms"] = 1e3 * lemonRunSeconds / iterations;
        state.counters["ratio"] = oursSeconds / lemonSeconds;
        state.counters["ratio_run"] = oursSeconds / lemonRunSeconds;
#else
        state.SetLabel("NetworkSimplex not built");
#endif
    }
};

void SolveVsNetworkSimplex(benchmark::State& state, bench::ProblemShape shape) {
    const bench::Problem problem = bench::MakeProblem(shape);
    classic_sheet::Worksheet filled;
    classic_sheet::FillWorksheet(problem, filled);
    std::optional<classic_sheet::Worksheet> sheet;
    classic_sheet::SolveActionOutcome result;
    Comparison times;
    for (auto _ : state) {
        sheet.emplace(filled);
        const auto start = Clock::now();
        if (!Solve(state, *sheet, result)) break;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        times.oursSeconds += seconds;
        state.SetIterationTime(seconds);
#ifdef TRANSPORT_BENCH_WITH_LEMON
        const std::optional<std::int64_t> ours = TotalOf(*sheet);
        const bench::NetworkSimplexRun lemon = bench::SolveWithNetworkSimplex(problem);
        times.lemonSeconds += lemon.buildSeconds + lemon.runSeconds;
        times.lemonRunSeconds += lemon.runSeconds;
        if (!lemon.optimal) {
            state.SkipWithError("NetworkSimplex found no optimal plan");
            break;
        }
        if (!ours || *ours != lemon.total) {
            state.SkipWithError(("the optimal totals differ: ours " + sheet->ResultLine() + ", NetworkSimplex " +
                                 std::to_string(lemon.total))
                                    .c_str());
            break;
        }
#endif
    }
    times.SetCounters(state, result.solution.pivots);
}

// The solve from numbers (solver::Solve) with the given rule, and in the same
// iteration NetworkSimplex on the same problem; the optimal totals must agree.
void CoreVsNetworkSimplex(benchmark::State& state, bench::ProblemShape shape, solver::EnteringRule rule) {
    const bench::Problem problem = bench::MakeProblem(shape);
    solver::SolveOptions options;
    options.entering = rule;
    Comparison times;
    int pivots = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const solver::SolveOutcome outcome = solver::Solve(problem, options);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        times.oursSeconds += seconds;
        state.SetIterationTime(seconds);
        pivots = outcome.solution.pivots;
#ifdef TRANSPORT_BENCH_WITH_LEMON
        const bench::NetworkSimplexRun lemon = bench::SolveWithNetworkSimplex(problem);
        times.lemonSeconds += lemon.buildSeconds + lemon.runSeconds;
        times.lemonRunSeconds += lemon.runSeconds;
        if (!lemon.optimal || outcome.solution.total != lemon.total) {
            state.SkipWithError(("the optimal totals differ: ours " + problem::IntToStr(outcome.solution.total) +
                                 ", NetworkSimplex " + std::to_string(lemon.total))
                                    .c_str());
            break;
        }
#endif
    }
    times.SetCounters(state, pivots);
}

#ifdef TRANSPORT_BENCH_WITH_LEMON
void NetworkSimplexBestEligible(benchmark::State& state, bench::ProblemShape shape) {
    const bench::Problem problem = bench::MakeProblem(shape);
    const bench::NetworkSimplexRun reference = bench::SolveWithNetworkSimplex(problem);
    double runSeconds = 0;
    for (auto _ : state) {
        const bench::NetworkSimplexRun run = bench::SolveWithNetworkSimplex(problem, bench::PivotRule::BestEligible);
        state.SetIterationTime(run.buildSeconds + run.runSeconds);
        runSeconds += run.runSeconds;
        if (!run.optimal || !reference.optimal || run.total != reference.total) {
            state.SkipWithError("the pivot rules of NetworkSimplex disagree on the optimal total");
            break;
        }
    }
    if (state.iterations() > 0) state.counters["run_ms"] = 1e3 * runSeconds / static_cast<double>(state.iterations());
}
#endif

bench::ProblemShape ShapeOf(int size, std::int32_t costMax, bench::Balance balance) {
    bench::ProblemShape shape;
    shape.rows = size;
    shape.cols = size;
    shape.costMin = 1;
    shape.costMax = costMax;
    shape.amountMin = 1;
    shape.amountMax = 1000;
    shape.balance = balance;
    shape.seed = kSeed;
    return shape;
}

const bool registered = [] {
    for (int size : {30, 100, 1000})
        for (bool recorded : {false, true}) {
            const bench::ProblemShape shape = ShapeOf(size, 10000, bench::Balance::Balanced);
            std::string name = recorded ? "SolveActionRecorded/" : "SolveAction/";
            name += CaseName(shape);
            auto* run = benchmark::RegisterBenchmark(name.c_str(), SolveAction, shape, recorded);
            run->Unit(benchmark::kMillisecond);
            if (size >= 1000) run->Iterations(2);
        }
    for (int size : {200, 1000})
        for (std::int32_t costMax : {100, 10000})
            for (bench::Balance balance :
                 {bench::Balance::Balanced, bench::Balance::SupplyExceeds, bench::Balance::DemandExceeds}) {
                const bench::ProblemShape shape = ShapeOf(size, costMax, balance);
                auto* run = benchmark::RegisterBenchmark(("SolveVsNetworkSimplex/" + CaseName(shape)).c_str(),
                                                         SolveVsNetworkSimplex, shape);
                run->Unit(benchmark::kMillisecond)->UseManualTime();
                if (size >= 1000) run->Iterations(2);
            }
    const bool slowCases = std::getenv("TRANSPORT_BENCH_SLOW") != nullptr;
    for (int size : {200, 1000, 2000})
        for (std::int32_t costMax : {100, 10000})
            for (bench::Balance balance :
                 {bench::Balance::Balanced, bench::Balance::SupplyExceeds, bench::Balance::DemandExceeds})
                for (solver::EnteringRule rule : {solver::EnteringRule::Automatic, solver::EnteringRule::TextOrder}) {
                    // The text order takes seconds from 1000 x 1000 on.
                    if (rule == solver::EnteringRule::TextOrder && size > 200 && !slowCases) continue;
                    const bench::ProblemShape shape = ShapeOf(size, costMax, balance);
                    const std::string name = "CoreVsNetworkSimplex/" + CaseName(shape) + "/" + solver::RuleName(rule);
                    auto* run = benchmark::RegisterBenchmark(name.c_str(), CoreVsNetworkSimplex, shape, rule);
                    run->Unit(benchmark::kMillisecond)->UseManualTime();
                    if (size >= 1000) run->Iterations(3);
                }
    // The inputs where the method is weakest: skinny tables, one cost for
    // every cell (no pivot at all), few distinct costs, rounded distances,
    // and problems open ten to one either way.
    auto shapeOf = [](int rows, int cols, std::int32_t costMin, std::int32_t costMax, bench::Balance balance,
                      bench::CostKind kind) {
        bench::ProblemShape shape = ShapeOf(rows, costMax, balance);
        shape.cols = cols;
        shape.costMin = costMin;
        shape.costKind = kind;
        return shape;
    };
    using bench::Balance;
    using bench::CostKind;
    for (const bench::ProblemShape& shape :
         {shapeOf(10, 10000, 1, 10000, Balance::Balanced, CostKind::Uniform),
          shapeOf(10000, 10, 1, 10000, Balance::Balanced, CostKind::Uniform),
          shapeOf(2000, 2000, 10000, 10000, Balance::Balanced, CostKind::Equal),
          shapeOf(1000, 1000, 0, 10, Balance::Balanced, CostKind::Uniform),
          shapeOf(1000, 1000, 0, 10000, Balance::Balanced, CostKind::Euclidean),
          shapeOf(1000, 1000, 1, 10000, Balance::SupplyTenfold, CostKind::Uniform),
          shapeOf(1000, 1000, 1, 10000, Balance::DemandTenfold, CostKind::Uniform)}) {
        const std::string name = "CoreVsNetworkSimplex/" + CaseName(shape) + "/auto";
        auto* run = benchmark::RegisterBenchmark(name.c_str(), CoreVsNetworkSimplex, shape, solver::EnteringRule::Automatic);
        run->Unit(benchmark::kMillisecond)->UseManualTime();
        run->Iterations(3);
    }
#ifdef TRANSPORT_BENCH_WITH_LEMON
    const bool slow = slowCases;
    for (int size : {200, 1000})
        for (std::int32_t costMax : {100, 10000})
            for (bench::Balance balance :
                 {bench::Balance::Balanced, bench::Balance::SupplyExceeds, bench::Balance::DemandExceeds}) {
                if (size >= 1000 && !slow) continue;
                const bench::ProblemShape shape = ShapeOf(size, costMax, balance);
                auto* run = benchmark::RegisterBenchmark(("NetworkSimplexBestEligible/" + CaseName(shape)).c_str(),
                                                         NetworkSimplexBestEligible, shape);
                run->Unit(benchmark::kMillisecond)->UseManualTime();
                if (size >= 1000) run->Iterations(1);
            }
#endif
    return true;
}();

}  // namespace
