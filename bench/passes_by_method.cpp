// How many improvement passes each first plan and each entering rule take on
// random problems: the figures behind the choice offered in the «Метод» menu.
// Counts, not times (the time column only says what a run costs).
//
//   build/bench/passes-by-method [PROBLEMS_30x30 [PROBLEMS_200x200]]
//
// Problems are those of the benchmarks (problem.h): costs 1..10000, supplies
// and demands 1..1000, balanced, seeds 1, 2, ...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "problem.h"
#include "solver/first_plans.h"
#include "solver/solve.h"

namespace {

struct Sample {
    long passes = 0;
    double firstPlanCost = 0;  // summed over the problems, for a mean
    double seconds = 0;
};

constexpr solver::FirstPlanMethod kFirstPlans[] = {solver::FirstPlanMethod::NorthWestCorner,
                                                   solver::FirstPlanMethod::MinimumElement,
                                                   solver::FirstPlanMethod::Vogel,
                                                   solver::FirstPlanMethod::DoublePreference};
constexpr solver::EnteringRule kRules[] = {solver::EnteringRule::TextOrder, solver::EnteringRule::LargestEstimate,
                                           solver::EnteringRule::BlockSearch};

// The problems are balanced, so the first plan is built on them as they are.
solver::Int128 FirstPlanCost(const bench::Problem& problem, solver::FirstPlanMethod method) {
    const std::vector<std::int64_t> supply(problem.supply.begin(), problem.supply.end());
    const std::vector<std::int64_t> demand(problem.demand.begin(), problem.demand.end());
    const solver::BalancedTable table{{problem.rows, problem.cols}, problem.cost, supply, demand};
    return solver::FirstPlanCost(table, solver::FirstPlan(method, table));
}

Sample Measure(int size, int problems, solver::FirstPlanMethod firstPlan, solver::EnteringRule rule) {
    Sample sample;
    for (int seed = 1; seed <= problems; ++seed) {
        const bench::Problem problem =
            bench::MakeProblem({.rows = size, .cols = size, .seed = static_cast<std::uint64_t>(seed)});
        const auto start = std::chrono::steady_clock::now();
        const solver::SolveOutcome outcome = solver::Solve(problem, {.entering = rule, .firstPlan = firstPlan});
        sample.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome.status != solver::SolveStatus::Solved) {
            std::fprintf(stderr, "problem %d x %d, seed %d: %s\n", size, size, seed, outcome.reason.c_str());
            std::exit(1);
        }
        sample.passes += outcome.solution.pivots;
        sample.firstPlanCost += static_cast<double>(FirstPlanCost(problem, firstPlan));
    }
    return sample;
}

void Report(int size, int problems) {
    std::printf("%d x %d, %d problems\n", size, size, problems);
    std::printf("  %-6s %-8s %14s %20s %12s\n", "first", "rule", "mean passes", "mean first cost", "ms / solve");
    for (const auto firstPlan : kFirstPlans)
        for (const auto rule : kRules) {
            const Sample sample = Measure(size, problems, firstPlan, rule);
            std::printf("  %-6s %-8s %14.1f %20.0f %12.2f\n", solver::FirstPlanName(firstPlan), solver::RuleName(rule),
                        static_cast<double>(sample.passes) / problems, sample.firstPlanCost / problems,
                        1000 * sample.seconds / problems);
        }
}

}  // namespace

int main(int argc, char** argv) {
    const int small = argc > 1 ? std::atoi(argv[1]) : 200;
    const int large = argc > 2 ? std::atoi(argv[2]) : 20;
    if (small < 1 || large < 1) {
        std::fprintf(stderr, "usage: passes-by-method [PROBLEMS_30x30 [PROBLEMS_200x200]]\n");
        return 2;
    }
    Report(30, small);
    Report(200, large);
    return 0;
}
