// The solve from numbers: the optimality certificate of every result under
// every entering rule, on both sides of the size where the rule is chosen
// automatically; where that choice falls; agreement with the window's solve
// action; refused problems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plan_certificate.h"
#include "problem/number_text.h"
#include "random_problems.h"
#include "solver/solve.h"
#include "solver_fixture.h"
#include "texts/russian.h"
#include "classic_sheet/solve_action.h"

namespace {

using solver::EnteringRule;
using solver::Solution;
using problem::Int128;

problem::Problem Numeric(const testing_support::Problem& typed) {
    problem::Problem problem;
    problem.rows = static_cast<int>(typed.costs.size());
    problem.cols = static_cast<int>(typed.costs[0].size());
    for (const auto& row : typed.costs)
        for (const auto& cost : row) problem.cost.push_back(static_cast<std::int32_t>(std::stoll(cost)));
    for (const auto& supply : typed.supplies) problem.supply.push_back(static_cast<std::int32_t>(std::stoll(supply)));
    for (const auto& demand : typed.demands) problem.demand.push_back(static_cast<std::int32_t>(std::stoll(demand)));
    return problem;
}

// The balanced problem's amounts and costs as the solution must meet them.
struct Balanced {
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    std::int64_t Cost(const problem::Problem& problem, int row, int col) const {
        return row < problem.rows && col < problem.cols ? problem.Cost(row, col) : 0;
    }
};

Balanced BalancedOf(const problem::Problem& problem) {
    Balanced balanced{{problem.supply.begin(), problem.supply.end()}, {problem.demand.begin(), problem.demand.end()}};
    const std::int64_t supply = std::accumulate(balanced.supply.begin(), balanced.supply.end(), std::int64_t{0});
    const std::int64_t demand = std::accumulate(balanced.demand.begin(), balanced.demand.end(), std::int64_t{0});
    if (supply > demand) balanced.demand.push_back(supply - demand);
    if (supply < demand) balanced.supply.push_back(demand - supply);
    return balanced;
}

// Feasible (the balanced supplies and demands met, nothing negative), a
// spanning tree of rows + cols - 1 occupied cells, potentials with u(0) = 0
// that fit every occupied cell and leave no free cell a positive estimate,
// and the total that the plan costs.
::testing::AssertionResult HasOptimalityCertificate(const problem::Problem& problem, const Solution& solution) {
    const Balanced balanced = BalancedOf(problem);
    const int rows = static_cast<int>(balanced.supply.size());
    const int cols = static_cast<int>(balanced.demand.size());
    if (solution.rows != rows || solution.cols != cols || solution.enteredRows != problem.rows ||
        solution.enteredCols != problem.cols)
        return ::testing::AssertionFailure() << "sizes " << solution.rows << " x " << solution.cols;
    if (solution.supply != balanced.supply || solution.demand != balanced.demand)
        return ::testing::AssertionFailure() << "balanced amounts";
    if (solution.u.at(0) != 0) return ::testing::AssertionFailure() << "u(0) is " << solution.u[0];
    testing_support::OccupiedCells occupied(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::int64_t cost = balanced.Cost(problem, r, c);
            const std::int64_t estimate =
                solution.u[static_cast<std::size_t>(r)] + solution.v[static_cast<std::size_t>(c)] - cost;
            if (!solution.Occupied(r, c)) {
                if (solution.Amount(r, c) != 0) return ::testing::AssertionFailure() << "free cell ships";
                if (estimate > 0)
                    return ::testing::AssertionFailure() << "free cell (" << r << "," << c << ") estimate " << estimate;
                continue;
            }
            if (auto added = occupied.Add(r, c, solution.Amount(r, c), estimate, cost); !added) return added;
        }
    if (auto complete = occupied.Complete(balanced.supply, balanced.demand); !complete) return complete;
    if (occupied.Total() != solution.total)
        return ::testing::AssertionFailure() << "total " << problem::IntToStr(solution.total) << ", the plan costs "
                                             << problem::IntToStr(occupied.Total());
    return ::testing::AssertionSuccess();
}

solver::SolveOptions With(EnteringRule rule) {
    solver::SolveOptions options;
    options.entering = rule;
    return options;
}

constexpr EnteringRule kEveryRule[] = {EnteringRule::Automatic, EnteringRule::TextOrder, EnteringRule::BlockSearch,
                                       EnteringRule::LargestEstimate, EnteringRule::AutomaticLargest};

// Random problems of the property tests (ties, degenerate plans, open both
// ways, costs near the 32-bit limit) up to maxSize lines; every rule must end
// with a certificate, and all with the same total, the optimum being unique
// in cost.
void ExpectEveryRuleOptimal(std::uint64_t seed, int problems, int minSize, int maxSize) {
    std::mt19937_64 rng(seed);
    for (int trial = 0; trial < problems; ++trial) {
        testing_support::Problem typed;
        do typed = testing_support::RandomProblem(rng, maxSize, maxSize);
        while (static_cast<int>(std::max(typed.costs.size(), typed.costs[0].size())) < minSize);
        const problem::Problem problem = Numeric(typed);
        Int128 firstTotal = 0;
        for (EnteringRule rule : kEveryRule) {
            const solver::SolveOutcome outcome = solver::Solve(problem, With(rule));
            ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
            ASSERT_TRUE(HasOptimalityCertificate(problem, outcome.solution))
                << "trial " << trial << ", rule " << solver::RuleName(rule) << ", " << problem.rows << " x "
                << problem.cols;
            if (rule == kEveryRule[0]) firstTotal = outcome.solution.total;
            ASSERT_TRUE(outcome.solution.total == firstTotal) << "trial " << trial << ", rule " << solver::RuleName(rule);
        }
    }
}

TEST(SolveCore, EveryRuleEndsOptimalOnSmallTables) { ExpectEveryRuleOptimal(5, 4000, 1, 10); }

TEST(SolveCore, EveryRuleEndsOptimalUpToTheOldStorage) { ExpectEveryRuleOptimal(6, 300, 20, 51); }

TEST(SolveCore, EveryRuleEndsOptimalBeyondTheOldStorage) { ExpectEveryRuleOptimal(7, 40, 52, 90); }

// The long fuzz of every rule, run by hand:
//   core_tests --gtest_also_run_disabled_tests --gtest_filter='*EveryRuleLongFuzz*'
// FUZZ_PROBLEMS sets how many problems (a hundred thousand by default).
TEST(SolveCore, DISABLED_EveryRuleLongFuzz) {
    const char* count = std::getenv("FUZZ_PROBLEMS");
    ExpectEveryRuleOptimal(11, count ? std::atoi(count) : 100000, 1, 12);
}

// Many equal costs and amounts: long runs of shifts by zero, where a rule
// may come back to a plan it has seen.
TEST(SolveCore, EveryRuleEndsOnHeavilyDegenerateTables) {
    std::mt19937_64 rng(8);
    for (int trial = 0; trial < 60; ++trial) {
        problem::Problem problem;
        problem.rows = static_cast<int>(testing_support::Draw(rng, 5, 70));
        problem.cols = static_cast<int>(testing_support::Draw(rng, 5, 70));
        for (int cell = 0; cell < problem.rows * problem.cols; ++cell)
            problem.cost.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, 0, 2)));
        problem.supply.assign(static_cast<std::size_t>(problem.rows), problem.cols);
        problem.demand.assign(static_cast<std::size_t>(problem.cols), problem.rows);
        for (EnteringRule rule : kEveryRule) {
            const solver::SolveOutcome outcome = solver::Solve(problem, With(rule));
            ASSERT_TRUE(HasOptimalityCertificate(problem, outcome.solution)) << "rule " << solver::RuleName(rule);
        }
    }
}

problem::Problem Uniform(int rows, int cols, std::int32_t supply, std::int32_t demand, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    problem::Problem problem;
    problem.rows = rows;
    problem.cols = cols;
    for (int cell = 0; cell < rows * cols; ++cell)
        problem.cost.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, 1, 99)));
    problem.supply.assign(static_cast<std::size_t>(rows), supply);
    problem.demand.assign(static_cast<std::size_t>(cols), demand);
    return problem;
}

// The automatic choice follows the balanced size, not the entered one. The
// result is then exactly that of the rule named.
TEST(SolveCore, AutomaticRuleKeepsTextOrderUpTo51By51AfterBalancing) {
    struct Case {
        int rows;
        int cols;
        std::int32_t supply;
        EnteringRule expected;
    };
    const Case cases[] = {
        {51, 51, 10, EnteringRule::TextOrder},    // balanced at the limit
        {50, 51, 10, EnteringRule::TextOrder},    // 50 x 51, short of supply: 51 x 51
        {51, 50, 11, EnteringRule::TextOrder},    // 51 x 50, surplus of supply: 51 x 51
        {51, 51, 9, EnteringRule::BlockSearch},   // 51 x 51, short of supply: 52 x 51
        {52, 51, 10, EnteringRule::BlockSearch},  // balanced beyond the limit
    };
    for (const Case& c : cases) {
        problem::Problem problem = Uniform(c.rows, c.cols, c.supply, 10, 3);
        const EnteringRule expected = c.expected;
        solver::SolveRecord record;
        const auto automatic = solver::Solve(problem, With(EnteringRule::Automatic), &record);
        EXPECT_EQ(record.rule, expected) << c.rows << " x " << c.cols;
        const auto named = solver::Solve(problem, With(expected));
        EXPECT_EQ(automatic.solution.plan, named.solution.plan) << c.rows << " x " << c.cols;
        EXPECT_EQ(automatic.solution.u, named.solution.u);
        EXPECT_EQ(automatic.solution.v, named.solution.v);
        EXPECT_EQ(automatic.solution.pivots, named.solution.pivots);
    }
}

// The window's solve action is an adapter over the same core: its grids
// show exactly the numbers of a solve from numbers, on both sides of 51.
TEST(SolveCore, WindowShowsWhatTheCoreSolves) {
    std::mt19937_64 rng(9);
    for (int trial = 0; trial < 200; ++trial) {
        const auto typed = testing_support::RandomProblem(rng, trial % 10 == 0 ? 60 : 12, trial % 10 == 0 ? 60 : 12);
        const problem::Problem problem = Numeric(typed);
        const auto outcome = solver::Solve(problem);
        auto sheet = testing_support::SheetFor(typed);
        const auto result = classic_sheet::SolveWorksheet(sheet);
        ASSERT_EQ(result.status, classic_sheet::SolveActionStatus::Solved);
        const Solution& solution = outcome.solution;
        ASSERT_EQ(result.solution.pivots, solution.pivots);
        ASSERT_EQ(sheet.Plan().RowCount(), solution.rows);
        ASSERT_EQ(sheet.Plan().ColCount(), solution.cols);
        for (int r = 0; r < solution.rows; ++r) {
            ASSERT_EQ(sheet.U().Cell(0, r), problem::IntToStr(solution.u[static_cast<std::size_t>(r)]));
            for (int c = 0; c < solution.cols; ++c)
                ASSERT_EQ(sheet.Plan().Cell(c, r),
                          solution.Occupied(r, c) ? problem::IntToStr(solution.Amount(r, c)) : "");
        }
        for (int c = 0; c < solution.cols; ++c)
            ASSERT_EQ(sheet.V().Cell(c, 0), problem::IntToStr(solution.v[static_cast<std::size_t>(c)]));
        ASSERT_EQ(sheet.ResultLine(),
                  std::string(texts::kResultPrefix) + problem::IntToStr(solution.total) + texts::kResultSuffix);
    }
}

// Under the fast rule the first plan takes the added consumer's or
// supplier's cells after every real cell; the classic rule takes them at
// their cost of 0, first.
TEST(SolveCore, FastRuleTakesTheAddedLineLastInTheFirstPlan) {
    const problem::Problem surplus{2, 2, {1, 2, 3, 4}, {10, 10}, {5, 5}, {}};
    const problem::Problem shortage{2, 2, {1, 2, 3, 4}, {5, 5}, {10, 10}, {}};
    for (const problem::Problem* problem : {&surplus, &shortage}) {
        for (EnteringRule rule : {EnteringRule::TextOrder, EnteringRule::BlockSearch}) {
            solver::SolveRecord record;
            solver::Solve(*problem, With(rule), &record);
            const auto added = [&](const solver::FirstPlanStep& step) {
                return step.cell.row == problem->rows || step.cell.col == problem->cols;
            };
            const auto firstAdded = std::find_if(record.firstPlan.begin(), record.firstPlan.end(), added);
            ASSERT_NE(firstAdded, record.firstPlan.end());
            if (rule == EnteringRule::BlockSearch)
                EXPECT_TRUE(std::all_of(firstAdded, record.firstPlan.end(), added)) << "a real cell after an added one";
            else
                EXPECT_EQ(firstAdded, record.firstPlan.begin()) << "the classic rule takes cost 0 first";
        }
    }
}

// A second press starts from the balanced worksheet the first left: the line
// added then is still the added line, so the fast rule reaches the same plan.
TEST(SolveCore, SecondPressOfALargeOpenProblemGivesTheSameResult) {
    std::mt19937_64 rng(12);
    testing_support::Problem typed;
    typed.costs.assign(60, std::vector<std::string>(55));
    for (auto& row : typed.costs)
        for (auto& cost : row) cost = std::to_string(testing_support::Draw(rng, 1, 99));
    typed.supplies.assign(60, "10");
    typed.demands.assign(55, "10");  // 600 against 550: a consumer is added
    auto sheet = testing_support::SheetFor(typed);
    const auto first = classic_sheet::SolveWorksheet(sheet);
    const auto afterFirst = sheet;
    const auto second = classic_sheet::SolveWorksheet(sheet);
    EXPECT_EQ(second.solution.pivots, first.solution.pivots);
    EXPECT_EQ(testing_support::SheetText(sheet), testing_support::SheetText(afterFirst));
}

TEST(SolveCore, RefusesAProblemWithTheReason) {
    problem::Problem negative{1, 2, {1, 2}, {3}, {-1, 4}, {}};
    problem::Problem shortCosts{2, 2, {1, 2, 3}, {1, 1}, {1, 1}, {}};
    problem::Problem noRows{0, 2, {}, {}, {1, 1}, {}};
    struct Case {
        const problem::Problem* problem;
        solver::SolveStatus status;
        const char* reason;
        const char* name;
    };
    const Case cases[] = {
        {&negative, solver::SolveStatus::NegativeAmount, texts::kNegativeAmount, "negative-amount"},
        {&shortCosts, solver::SolveStatus::BadShape, texts::kBadShape, "bad-shape"},
        {&noRows, solver::SolveStatus::BadShape, texts::kBadShape, "bad-shape"},
    };
    for (const Case& c : cases) {
        const auto outcome = solver::Solve(*c.problem);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_STREQ(solver::StatusName(outcome.status), c.name);
    }
}

TEST(SolveCore, RuleNamesReadBack) {
    for (EnteringRule rule : kEveryRule) {
        EnteringRule parsed = EnteringRule::Automatic;
        ASSERT_TRUE(solver::ParseRuleName(solver::RuleName(rule), parsed));
        EXPECT_EQ(parsed, rule);
    }
    EnteringRule parsed = EnteringRule::TextOrder;
    EXPECT_FALSE(solver::ParseRuleName("fastest", parsed));
    EXPECT_EQ(parsed, EnteringRule::TextOrder);
}

// The two automatic rules differ below the limit only; a chosen rule is kept
// at any size.
TEST(SolveCore, AutomaticRulesResolveBySizeAfterBalancing) {
    struct Case {
        EnteringRule requested;
        int rows, cols;
        EnteringRule resolved;
    };
    constexpr int limit = solver::kTextOrderLimit;
    for (const Case& c : {Case{EnteringRule::Automatic, limit, limit, EnteringRule::TextOrder},
                          Case{EnteringRule::Automatic, limit + 1, 3, EnteringRule::BlockSearch},
                          Case{EnteringRule::AutomaticLargest, limit, limit, EnteringRule::LargestEstimate},
                          Case{EnteringRule::AutomaticLargest, 3, limit + 1, EnteringRule::BlockSearch},
                          Case{EnteringRule::LargestEstimate, 1000, 1000, EnteringRule::LargestEstimate},
                          Case{EnteringRule::TextOrder, 1000, 1000, EnteringRule::TextOrder}})
        EXPECT_EQ(solver::ResolveRule(c.requested, c.rows, c.cols), c.resolved)
            << solver::RuleName(c.requested) << " " << c.rows << " x " << c.cols;
}

// The record names the rule the table was solved by, not the one asked for.
TEST(SolveCore, RecordNamesTheRuleUsed) {
    const problem::Problem textbook{3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {5, 15, 15, 15}, {}};
    solver::SolveOptions options;
    options.entering = EnteringRule::AutomaticLargest;
    solver::SolveRecord record;
    const auto outcome = solver::Solve(textbook, options, &record);
    ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
    EXPECT_EQ(outcome.solution.total, 435);
    EXPECT_EQ(record.rule, EnteringRule::LargestEstimate);
}

}  // namespace

// The largest tables are solved on a sparse core. Tried here on tables small
// enough to check cell by cell, the size it starts from lowered: each result
// certified optimal with the full block search's total, on costs where the
// core is strongest (uniform), where it takes rounds (distances between
// points) and where it must give up (few distinct costs), on wide costs,
// balanced and open both ways; below that size, exactly the full search.
enum class CostKind { Uniform, Distances, FewDistinct, Wide };

problem::Problem Generated(int rows, int cols, CostKind kind, int surplus, std::mt19937_64& rng) {
    using testing_support::Draw;
    problem::Problem problem;
    problem.rows = rows;
    problem.cols = cols;
    std::vector<std::pair<std::int64_t, std::int64_t>> points;
    for (int line = 0; line < rows + cols; ++line) points.emplace_back(Draw(rng, 0, 1000), Draw(rng, 0, 1000));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const auto [x1, y1] = points[static_cast<std::size_t>(r)];
            const auto [x2, y2] = points[static_cast<std::size_t>(rows + c)];
            const double distance = std::hypot(static_cast<double>(x1 - x2), static_cast<double>(y1 - y2));
            const std::int64_t cost = kind == CostKind::Uniform     ? Draw(rng, 1, 10000)
                                      : kind == CostKind::Distances ? std::llround(distance)
                                      : kind == CostKind::FewDistinct ? Draw(rng, 0, 10)
                                                                      : Draw(rng, 0, 2000000000);
            problem.cost.push_back(static_cast<std::int32_t>(cost));
        }
    for (int r = 0; r < rows; ++r) problem.supply.push_back(static_cast<std::int32_t>(Draw(rng, 1, 1000)));
    for (int c = 0; c < cols; ++c) problem.demand.push_back(static_cast<std::int32_t>(Draw(rng, 1, 1000)));
    // Nudged until the demands total the supplies, then a tenth more of one side.
    std::int64_t gap = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0}) -
                       std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0});
    for (std::size_t c = 0; gap != 0; c = (c + 1) % problem.demand.size()) {
        const std::int64_t step = std::clamp<std::int64_t>(gap, -(problem.demand[c] - 1), 1000);
        problem.demand[c] = static_cast<std::int32_t>(problem.demand[c] + step);
        gap -= step;
    }
    if (surplus > 0) problem.supply[0] += problem.supply[0] / 10 + 1;
    if (surplus < 0) problem.demand[0] += problem.demand[0] / 10 + 1;
    return problem;
}

TEST(SolveCore, SparseCoreEndsOptimalWithTheFullSearchsTotal) {
    constexpr std::size_t kLowered = 60 * 60;
    std::mt19937_64 rng(34);
    bool otherPivots = false;
    for (const CostKind kind : {CostKind::Uniform, CostKind::Distances, CostKind::FewDistinct, CostKind::Wide})
        for (const int surplus : {0, 1, -1})
            for (int trial = 0; trial < 6; ++trial) {
                const int rows = static_cast<int>(testing_support::Draw(rng, 33, 130));
                const int cols = static_cast<int>(testing_support::Draw(rng, 33, 130));
                const problem::Problem problem = Generated(rows, cols, kind, surplus, rng);
                solver::SolveOptions core;
                core.sparseCoreFromCells = kLowered;
                // The minimum element starts from the core's cells; the other methods as ever.
                if (trial % 3 == 2) core.firstPlan = solver::FirstPlanMethod::Vogel;
                // Wide costs also take potentials beyond the 32-bit pricing width now and then.
                if (kind == CostKind::Wide) core.narrowPotentialLimit = std::int64_t{1} << 20;
                solver::SolveOptions full = core;
                full.entering = EnteringRule::BlockSearch;
                const solver::SolveOutcome onCore = solver::Solve(problem, core);
                const solver::SolveOutcome whole = solver::Solve(problem, full);
                const std::string label = std::to_string(static_cast<int>(kind)) + ", " + std::to_string(rows) +
                                          " x " + std::to_string(cols) + ", surplus " + std::to_string(surplus);
                ASSERT_TRUE(HasOptimalityCertificate(problem, onCore.solution)) << label;
                ASSERT_TRUE(onCore.solution.total == whole.solution.total) << label;
                const bool below = static_cast<std::size_t>(onCore.solution.rows) *
                                       static_cast<std::size_t>(onCore.solution.cols) <
                                   kLowered;
                if (below) {
                    solver::SolveOptions today = core;
                    today.sparseCoreFromCells = solver::kSparseCoreFromCells;
                    const solver::SolveOutcome asToday = solver::Solve(problem, today);
                    EXPECT_EQ(onCore.solution.plan, asToday.solution.plan) << label;
                    EXPECT_EQ(onCore.solution.pivots, asToday.solution.pivots) << label;
                }
                otherPivots = otherPivots || onCore.solution.pivots != whole.solution.pivots;
            }
    // Else the core was never taken, and the above proves nothing about it.
    EXPECT_TRUE(otherPivots);
}

// A record (the windows keep one) keeps the full search at any size.
TEST(SolveCore, RecordedSolveKeepsTheFullSearch) {
    std::mt19937_64 rng(35);
    const problem::Problem problem = Generated(80, 90, CostKind::Uniform, 0, rng);
    solver::SolveOptions core;
    core.sparseCoreFromCells = 1;
    solver::SolveOptions full;
    full.entering = EnteringRule::BlockSearch;
    solver::SolveRecord record;
    const solver::SolveOutcome recorded = solver::Solve(problem, core, &record);
    const solver::SolveOutcome whole = solver::Solve(problem, full);
    EXPECT_EQ(recorded.solution.plan, whole.solution.plan);
    EXPECT_EQ(recorded.solution.pivots, whole.solution.pivots);
}
