// Properties of every final worksheet, checked from the texts alone on
// thousands of seeded random problems, and exact agreement with the literal
// classic method wherever that method ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>

#include "literal_method.h"
#include "phases.h"
#include "plan_certificate.h"
#include "problem/number_text.h"
#include "random_problems.h"
#include "solver_fixture.h"
#include "texts/russian.h"
#include "classic_sheet/solve_action.h"

namespace {

using testing_support::GridText;
using testing_support::Problem;
using testing_support::RandomProblem;
using testing_support::SheetFor;
using problem::Int128;
using problem::IntToStr;

std::int64_t Number(const std::string& text) { return std::stoll(text); }

// The numbers of a solved worksheet's balanced table, the added line included.
solver::SolveInput BalancedInput(const classic_sheet::Worksheet& sheet) {
    solver::SolveInput input;
    input.rows = sheet.Costs().RowCount();
    input.cols = sheet.Costs().ColCount();
    input.addedRow = sheet.AddedRow;
    input.addedCol = sheet.AddedColumn;
    for (int r = 0; r < input.rows; ++r)
        for (int c = 0; c < input.cols; ++c) input.cost.push_back(problem::StrToInt(sheet.Costs().Cell(c, r)));
    for (int r = 0; r < input.rows; ++r) input.supply.push_back(Number(sheet.Supplies().Cell(0, r)));
    for (int c = 0; c < input.cols; ++c) input.demand.push_back(Number(sheet.Demands().Cell(c, 0)));
    return input;
}

// The plan meets the balanced supplies and demands, its occupied cells are a
// spanning tree, the potentials fit it, no free cell could lower the cost,
// and the line shows its total.
::testing::AssertionResult IsOptimalSolution(const classic_sheet::Worksheet& sheet) {
    const int rows = sheet.Costs().RowCount();
    const int cols = sheet.Costs().ColCount();
    if (sheet.U().Cell(0, 0) != "0") return ::testing::AssertionFailure() << "u(0) is not 0";
    testing_support::OccupiedCells occupied(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::int64_t cost = problem::StrToInt(sheet.Costs().Cell(c, r));
            const std::int64_t reduced = Number(sheet.U().Cell(0, r)) + Number(sheet.V().Cell(c, 0)) - cost;
            const std::string& amountText = sheet.Plan().Cell(c, r);
            if (amountText.empty()) {
                if (reduced > 0) return ::testing::AssertionFailure() << "free cell (" << r << "," << c << ") has " << reduced;
                if (sheet.Estimates().Cell(c, r) != IntToStr(reduced))
                    return ::testing::AssertionFailure() << "work grid at (" << r << "," << c << ")";
                continue;
            }
            if (!sheet.Estimates().Cell(c, r).empty()) return ::testing::AssertionFailure() << "work grid on occupied";
            if (auto added = occupied.Add(r, c, Number(amountText), reduced, cost); !added) return added;
        }
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    for (int r = 0; r < rows; ++r) supply.push_back(Number(sheet.Supplies().Cell(0, r)));
    for (int c = 0; c < cols; ++c) demand.push_back(Number(sheet.Demands().Cell(c, 0)));
    if (auto complete = occupied.Complete(supply, demand); !complete) return complete;
    const std::string line = std::string(texts::kResultPrefix) + IntToStr(occupied.Total()) + texts::kResultSuffix;
    if (sheet.ResultLine() != line) return ::testing::AssertionFailure() << sheet.ResultLine() << " vs " << line;
    return ::testing::AssertionSuccess();
}

std::string Describe(const Problem& problem) {
    std::string text;
    for (const auto& row : problem.costs) {
        for (const auto& cost : row) text += cost + " ";
        text += "/ ";
    }
    text += "supplies ";
    for (const auto& s : problem.supplies) text += s + " ";
    text += "demands ";
    for (const auto& d : problem.demands) text += d + " ";
    return text;
}

// Random problems, every largeEvery-th up to 30 x 30 and the others small.
void ExpectRandomProblemsEndOptimal(std::uint64_t seed, long problems, int largeEvery, int smallSize) {
    std::mt19937_64 rng(seed);
    for (long trial = 0; trial < problems; ++trial) {
        const int maxSize = trial % largeEvery == 0 ? 30 : smallSize;
        const Problem problem = RandomProblem(rng, maxSize, maxSize);
        auto sheet = SheetFor(problem);
        ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved) << Describe(problem);
        ASSERT_TRUE(IsOptimalSolution(sheet)) << "trial " << trial << ": " << Describe(problem);
    }
}

TEST(SolverProperties, EveryRandomProblemEndsOptimal) { ExpectRandomProblemsEndOptimal(20261214, 20000, 4, 8); }

// Where the classic method, carried out literally on the text grids, ends
// with a spanning tree of zero shipments, the fast solver must give exactly
// its plan, potentials, work grid and number of pivots.
TEST(SolverProperties, MatchesTheLiteralMethodWhereverItEnds) {
    std::mt19937_64 rng(42);
    int compared = 0;
    // LITERAL_TRIALS sets how many, for a longer run by hand.
    const char* wanted = std::getenv("LITERAL_TRIALS");
    const int trials = wanted ? std::atoi(wanted) : 20000;
    for (int trial = 0; trial < trials; ++trial) {
        const Problem problem = RandomProblem(rng, 8, 8);

        // The literal method starts from the first plan the solver builds and
        // from the cell it took last, on the grids the solve action balanced.
        auto literalSheet = SheetFor(problem);
        ASSERT_EQ(classic_sheet::SolveWorksheet(literalSheet).status, classic_sheet::SolveActionStatus::Solved);
        const solver::BalancedProblem balanced = solver::Balance(BalancedInput(literalSheet), nullptr);
        const solver::FirstPlanOutcome first = solver::BuildFirstPlan(
            balanced, solver::FirstPlanMethod::MinimumElement,
            solver::ResolveRule(solver::EnteringRule::Automatic, balanced.shape.rows, balanced.shape.cols), nullptr);
        literalSheet.Plan().ClearCells();
        literalSheet.Estimates().ClearCells();
        literalSheet.V().ClearCells();
        literalSheet.U().ClearCells();
        first.plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
            const solver::Cell at = balanced.shape.CellOf(cell);
            literalSheet.Plan().SetCell(at.col, at.row, IntToStr(amount));
        });
        const auto literal = testing_support::RunLiteralMethod(literalSheet, first.lastTaken.row, first.lastTaken.col, 500);
        if (!literal.tree || !literal.ended) continue;
        ++compared;

        auto sheet = SheetFor(problem);
        const auto result = classic_sheet::SolveWorksheet(sheet);
        ASSERT_EQ(result.solution.pivots, literal.pivots) << Describe(problem);
        ASSERT_EQ(GridText(sheet.Plan()), GridText(literalSheet.Plan())) << Describe(problem);
        ASSERT_EQ(GridText(sheet.Estimates()), GridText(literalSheet.Estimates())) << Describe(problem);
        ASSERT_EQ(GridText(sheet.V()), GridText(literalSheet.V())) << Describe(problem);
        ASSERT_EQ(GridText(sheet.U()), GridText(literalSheet.U())) << Describe(problem);
    }
    // The comparison must not pass by comparing nothing.
    EXPECT_GT(compared, trials / 3);
    std::printf("compared %d of %d\n", compared, trials);
}

// Several degenerate pivots in a row are where a pivot rule can cycle: many
// equal costs and amounts, larger tables.
TEST(SolverProperties, HeavilyDegenerateProblemsEnd) {
    std::mt19937_64 rng(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int rows = static_cast<int>(testing_support::Draw(rng, 5, 40));
        const int cols = static_cast<int>(testing_support::Draw(rng, 5, 40));
        Problem problem;
        problem.costs.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
        for (auto& row : problem.costs)
            for (auto& cost : row) cost = std::to_string(testing_support::Draw(rng, 0, 2));
        problem.supplies.assign(static_cast<std::size_t>(rows), std::to_string(cols));
        problem.demands.assign(static_cast<std::size_t>(cols), std::to_string(rows));
        auto sheet = SheetFor(problem);
        ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
        ASSERT_TRUE(IsOptimalSolution(sheet)) << Describe(problem);
    }
}

// The whole solve action with the options given.
classic_sheet::Worksheet SolvedWith(const Problem& problem, const solver::SolveOptions& options, int* pivots = nullptr) {
    auto sheet = SheetFor(problem);
    const classic_sheet::SolveActionOutcome result = classic_sheet::SolveWorksheet(sheet, options);
    EXPECT_EQ(result.status, classic_sheet::SolveActionStatus::Solved) << "the input checks failed";
    if (pivots) *pivots = result.solution.pivots;
    return sheet;
}

constexpr solver::FirstPlanMethod kFirstPlans[] = {solver::FirstPlanMethod::NorthWestCorner,
                                                   solver::FirstPlanMethod::MinimumElement,
                                                   solver::FirstPlanMethod::Vogel,
                                                   solver::FirstPlanMethod::DoublePreference};
constexpr solver::EnteringRule kRules[] = {solver::EnteringRule::TextOrder, solver::EnteringRule::LargestEstimate,
                                           solver::EnteringRule::BlockSearch};

// Whatever plan the method starts from and whichever rule chooses the
// entering cell, it ends with a certified optimum, and so with one total.
TEST(SolverProperties, EveryFirstPlanAndEveryRuleEndsOptimal) {
    std::mt19937_64 rng(2026);
    for (int trial = 0; trial < 1500; ++trial) {
        const Problem problem = RandomProblem(rng, trial % 10 == 0 ? 30 : 8, trial % 10 == 0 ? 30 : 8);
        std::string total;
        for (const auto firstPlan : kFirstPlans)
            for (const auto rule : kRules) {
                const auto sheet = SolvedWith(problem, {.entering = rule, .firstPlan = firstPlan});
                ASSERT_TRUE(IsOptimalSolution(sheet))
                    << solver::FirstPlanName(firstPlan) << " " << solver::RuleName(rule) << ", trial " << trial
                    << ": " << Describe(problem);
                if (total.empty()) total = sheet.ResultLine();
                ASSERT_EQ(sheet.ResultLine(), total) << Describe(problem);
            }
    }
}

// On a table with a short side of a few lines, a pivot moves the long side's
// potentials by their parents' shift in one pass instead of down the tree;
// it must end exactly where text order does, however the potentials' width
// switches: rows or columns short, the short side either side of the pass's
// limit of 32 lines.
TEST(SolverProperties, SkinnyTablesEndOptimalWithBlockSearch) {
    struct Shape {
        int rows;
        int cols;
    };
    constexpr Shape kShapes[] = {{4, 120}, {120, 4}, {34, 200}, {200, 34}};
    std::mt19937_64 rng(3141);
    for (const Shape shape : kShapes)
        for (int trial = 0; trial < 150; ++trial) {
            const Problem problem = RandomProblem(rng, shape.rows, shape.cols);
            const auto byText = SolvedWith(problem, {.entering = solver::EnteringRule::TextOrder});
            for (const std::int64_t limit : {std::int64_t{1} << 29, std::int64_t{1000}}) {
                const auto sheet =
                    SolvedWith(problem, {.entering = solver::EnteringRule::BlockSearch, .narrowPotentialLimit = limit});
                ASSERT_TRUE(IsOptimalSolution(sheet)) << "limit " << limit << ": " << Describe(problem);
                ASSERT_EQ(sheet.ResultLine(), byText.ResultLine()) << Describe(problem);
            }
        }
}

// On a table of fewer than 32 columns block search reads whole rows sixteen
// to a vector from a column-major copy of the costs, while the potentials
// are narrow. It must choose every entering cell the row-by-row read would:
// a narrow limit of 1 keeps the potentials wide, and so the read row by row,
// and the two solves must agree pass for pass, to the last potential.
TEST(SolverProperties, TallTablesEnterWhatTheRowByRowReadEnters) {
    struct Shape {
        int rows;
        int cols;
    };
    constexpr Shape kShapes[] = {{300, 5}, {200, 31}, {80, 12}};
    std::mt19937_64 rng(2718);
    for (const Shape shape : kShapes)
        for (int trial = 0; trial < 100; ++trial) {
            const Problem problem = RandomProblem(rng, shape.rows, shape.cols);
            int pivots = 0;
            const auto byRows = SolvedWith(
                problem, {.entering = solver::EnteringRule::BlockSearch, .narrowPotentialLimit = 1}, &pivots);
            int tallPivots = 0;
            const auto sheet = SolvedWith(problem, {.entering = solver::EnteringRule::BlockSearch}, &tallPivots);
            ASSERT_TRUE(IsOptimalSolution(sheet)) << Describe(problem);
            ASSERT_EQ(tallPivots, pivots) << Describe(problem);
            ASSERT_EQ(GridText(sheet.Plan()), GridText(byRows.Plan())) << Describe(problem);
            ASSERT_EQ(GridText(sheet.U()), GridText(byRows.U())) << Describe(problem);
            ASSERT_EQ(GridText(sheet.V()), GridText(byRows.V())) << Describe(problem);
        }
}

// On a table of few rows and many columns the columns' potentials are left
// behind by a pivot, and block search reads each row's segment with what they
// owe added on the fly, a run of 1024 columns at a time, the later runs asked
// only for more than the best so far. It must choose every entering cell the
// read of wide potentials chooses (a narrow limit of 1 keeps them wide): the
// two solves agree pass for pass, to the last potential, with few distinct
// costs among the random ones, so that equal estimates meet across runs. A
// limit of 1000 has every value brought up to date again and again (the
// bound of what is owed reaches it), and the potentials switch width.
TEST(SolverProperties, WideTablesEnterWhatTheWideReadEnters) {
    struct Shape {
        int rows;
        int cols;
    };
    constexpr Shape kShapes[] = {{3, 2500}, {10, 2100}, {31, 1100}};
    std::mt19937_64 rng(1618);
    for (const Shape shape : kShapes)
        for (int trial = 0; trial < 12; ++trial) {
            const Problem problem = RandomProblem(rng, shape.rows, shape.cols);
            int pivots = 0;
            const auto wide = SolvedWith(
                problem, {.entering = solver::EnteringRule::BlockSearch, .narrowPotentialLimit = 1}, &pivots);
            for (const std::int64_t limit : {std::int64_t{1} << 29, std::int64_t{1000}}) {
                int behindPivots = 0;
                const auto sheet = SolvedWith(
                    problem, {.entering = solver::EnteringRule::BlockSearch, .narrowPotentialLimit = limit},
                    &behindPivots);
                ASSERT_TRUE(IsOptimalSolution(sheet)) << "limit " << limit << ": " << Describe(problem);
                ASSERT_EQ(behindPivots, pivots) << "limit " << limit << ": " << Describe(problem);
                ASSERT_EQ(GridText(sheet.Plan()), GridText(wide.Plan())) << Describe(problem);
                ASSERT_EQ(GridText(sheet.U()), GridText(wide.U())) << Describe(problem);
                ASSERT_EQ(GridText(sheet.V()), GridText(wide.V())) << Describe(problem);
            }
        }
}

// Entering by the largest estimate is meant to shorten the work by hand: on
// random problems it must not take more passes on average than text order,
// from any first plan.
TEST(SolverProperties, LargestEstimateTakesNoMorePassesThanTextOrder) {
    for (const auto firstPlan : kFirstPlans) {
        std::mt19937_64 rng(30);
        long textPasses = 0;
        long largestPasses = 0;
        for (int trial = 0; trial < 200; ++trial) {
            const Problem problem = RandomProblem(rng, 30, 30);
            int pivots = 0;
            SolvedWith(problem, {.entering = solver::EnteringRule::TextOrder, .firstPlan = firstPlan}, &pivots);
            textPasses += pivots;
            SolvedWith(problem, {.entering = solver::EnteringRule::LargestEstimate, .firstPlan = firstPlan}, &pivots);
            largestPasses += pivots;
        }
        EXPECT_LE(largestPasses, textPasses) << solver::FirstPlanName(firstPlan);
        std::printf("%s: %ld passes by text order, %ld by the largest estimate\n", solver::FirstPlanName(firstPlan),
                    textPasses, largestPasses);
    }
}

// The rule that takes over when degenerate pivots come back to a plan seen
// before: no random problem has needed it so far, so it is checked on its
// own, from the first pivot to the last.
TEST(SolverProperties, SmallestIndexRuleAloneEndsOptimal) {
    std::mt19937_64 rng(99);
    for (int trial = 0; trial < 3000; ++trial) {
        const Problem problem = RandomProblem(rng, 10, 10);
        const auto sheet = SolvedWith(problem, {.smallestIndexRuleOnly = true});
        ASSERT_TRUE(IsOptimalSolution(sheet)) << "trial " << trial << ": " << Describe(problem);
    }
}

// Pricing switches between 32-bit and 64-bit potentials as they grow and
// shrink; with a tiny bound it switches all the time, and must give exactly
// what the solver gives without the switch.
TEST(SolverProperties, SwitchingPricingWidthChangesNothing) {
    std::mt19937_64 rng(11);
    for (int trial = 0; trial < 3000; ++trial) {
        const Problem problem = RandomProblem(rng, 9, 9);
        std::vector<classic_sheet::Worksheet> sheets;
        for (std::int64_t limit : {std::int64_t{1} << 29, std::int64_t{6}, std::int64_t{3}}) {
            sheets.push_back(
                SolvedWith(problem, {.narrowPotentialLimit = limit}));
        }
        for (std::size_t k = 1; k < sheets.size(); ++k) {
            ASSERT_EQ(GridText(sheets[k].Plan()), GridText(sheets[0].Plan())) << Describe(problem);
            ASSERT_EQ(GridText(sheets[k].Estimates()), GridText(sheets[0].Estimates())) << Describe(problem);
            ASSERT_EQ(GridText(sheets[k].V()), GridText(sheets[0].V())) << Describe(problem);
        }
    }
}

// The long fuzz, run once by hand:
//   core_tests --gtest_also_run_disabled_tests --gtest_filter='*LongFuzz*'
// FUZZ_PROBLEMS sets how many problems (a million by default).
TEST(SolverProperties, DISABLED_LongFuzz) {
    const char* count = std::getenv("FUZZ_PROBLEMS");
    ExpectRandomProblemsEndOptimal(1, count ? std::atol(count) : 1000000, 10, 10);
}

}  // namespace
