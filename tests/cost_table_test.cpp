// Costs held in 16 bits while they fit: the table reads back every cost it was
// given whatever its width, the readers fill it narrow exactly when every cost
// fits, and the same costs in either width are solved identically.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "problem/cost_table.h"
#include "problem/problem_file.h"
#include "phases.h"
#include "solver/solve.h"

namespace {

using problem::CostTable;

std::vector<std::int32_t> Values(const CostTable& table) { return {table.begin(), table.end()}; }

constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(CostTable, AppendedCostsReadBackAndTheTableWidensOnlyForOneThatDoesNotFit) {
    struct Case {
        std::vector<std::int32_t> costs;
        bool narrow;
    };
    const Case cases[] = {
        {{}, true},
        {{1, 2, 10000}, true},
        {{kLow, kHigh, 0, -1}, true},
        {{kHigh + 1, 5, 6}, false},          // the first
        {{5, kLow - 1, 6}, false},           // one in the middle
        {{5, 6, kInt32Max}, false},          // the last
        {{-7, kInt32Min, kInt32Max, 3}, false},
    };
    for (const Case& c : cases) {
        CostTable table;
        table.StartNarrow();
        table.reserve(c.costs.size());
        for (std::int32_t cost : c.costs) table.push_back(cost);
        EXPECT_EQ(Values(table), c.costs);
        EXPECT_EQ(table.IsNarrow(), c.narrow) << testing::PrintToString(c.costs);
        for (std::size_t at = 0; at < c.costs.size(); ++at) EXPECT_EQ(table[at], c.costs[at]);
        // Equal to the same costs held wide, in either order of comparison.
        const CostTable wide(c.costs.begin(), c.costs.end());
        EXPECT_FALSE(wide.IsNarrow());
        EXPECT_EQ(table, wide);
        EXPECT_EQ(wide, table);
    }
}

TEST(CostTable, EveryWriterKeepsTheOtherCostsAndTheRightWidth) {
    CostTable table{3, 1, 4, 1, 5};
    ASSERT_TRUE(table.NarrowIfFits());
    EXPECT_TRUE(table.IsNarrow());
    table.Set(2, -9);
    EXPECT_TRUE(table.IsNarrow());
    table.Set(4, 70000);
    EXPECT_FALSE(table.IsNarrow());
    EXPECT_EQ(Values(table), (std::vector<std::int32_t>{3, 1, -9, 1, 70000}));
    EXPECT_FALSE(table.NarrowIfFits());
    EXPECT_EQ(Values(table), (std::vector<std::int32_t>{3, 1, -9, 1, 70000}));

    CostTable grown{1, 2};
    grown.NarrowIfFits();
    grown.resize(4, 7);
    EXPECT_TRUE(grown.IsNarrow());
    grown.resize(5, kHigh + 1);
    EXPECT_EQ(Values(grown), (std::vector<std::int32_t>{1, 2, 7, 7, kHigh + 1}));

    CostTable appended;
    appended.StartNarrow();
    const std::vector<std::int32_t> small{4, 5};
    const std::vector<std::int32_t> large{6, -40000};
    appended.Append(small);
    appended.Append(CostTable::CompactCopy(small));
    EXPECT_TRUE(appended.IsNarrow());
    appended.Append(large);
    EXPECT_EQ(Values(appended), (std::vector<std::int32_t>{4, 5, 4, 5, 6, -40000}));
    const problem::CostView view = appended;
    EXPECT_EQ(Values(CostTable::CompactCopy(view.Part(1, 3))), (std::vector<std::int32_t>{5, 4, 5}));
    EXPECT_TRUE(CostTable::CompactCopy(view.Part(1, 3)).IsNarrow());
    EXPECT_FALSE(CostTable::CompactCopy(view).IsNarrow());

    CostTable written;
    written.StartNarrow();
    written.push_back(2);
    for (std::int32_t& cost : written.MutableWide()) cost *= 100000;
    EXPECT_EQ(Values(written), (std::vector<std::int32_t>{200000}));
}

problem::ReadStatus Read(const std::string& text, problem::Problem& problem) {
    std::istringstream in(text);
    return problem::ReadProblem(in, problem, {20000, 20000});
}

// Every way a problem file is written, the plain whole numbers the narrow
// table takes and all that must go the long way: the reader's costs are the
// numbers of the file, narrow exactly when every one fits in 16 bits.
TEST(CostTable, ReadersGiveTheFileCostsNarrowExactlyWhenTheyFit) {
    struct Case {
        const char* text;
        std::vector<std::int32_t> costs;
        bool narrow;
    };
    const Case cases[] = {
        {"2 2 1 2 3 4 5 5 5 5", {1, 2, 3, 4}, true},
        {"2 2\r\n1\t2\r\n3\t4\r\n5 5\r\n5 5\r\n", {1, 2, 3, 4}, true},
        {"\xEF\xBB\xBF" "2 2\n-32768 32767\n0 -1\n5 5\n5 5\n", {kLow, kHigh, 0, -1}, true},
        {"2 2 32768 2 3 4 5 5 5 5", {kHigh + 1, 2, 3, 4}, false},
        {"2 2 1 -32769 3 4 5 5 5 5", {1, kLow - 1, 3, 4}, false},
        {"2 2 1 2 3 2147483647 5 5 5 5", {1, 2, 3, kInt32Max}, false},
        {"2 2 1 2 3 -2147483648 5 5 5 5", {1, 2, 3, kInt32Min}, false},
        {"2 2 $10 0x20 +3 0004 5 5 5 5", {16, 32, 3, 4}, true},
        {"2 2 1,5 2 3 4 5 5 5 5", {15, 20, 30, 40}, false},
        {"2 2 1 M 3 4 5 5 5 5", {1, 0, 3, 4}, true},
        {"Максимизировать\n2 2 1 2 3 4 5 5 5 5", {1, 2, 3, 4}, true},
        {"2 2 1 2 3 4 5 5 5 5\nНе более: 1 1 3\n", {1, 2, 3, 4}, true},
        {"1;2;5\n3;4;5\n5;5\n", {1, 2, 3, 4}, true},
        {"1;40000;5\n3;4;5\n5;5\n", {1, 40000, 3, 4}, false},
    };
    for (const Case& c : cases) {
        problem::Problem read;
        const problem::ReadStatus status = Read(c.text, read);
        ASSERT_TRUE(status.ok()) << c.text << ": " << status.ToString();
        EXPECT_EQ(Values(read.cost), c.costs) << c.text;
        EXPECT_EQ(read.cost.IsNarrow(), c.narrow) << c.text;
    }
}

// A cost too large for 16 bits after tens of thousands of narrow ones, past
// several of the reader's blocks: the table turns wide there and keeps every
// cost before it. A file short of numbers is refused as before.
TEST(CostTable, ALargeCostLateInALargeFileWidensTheTableWithNothingLost) {
    constexpr int kSize = 300;
    std::mt19937_64 rng(21);
    problem::Problem made{kSize, kSize, {}, {}, {}, {}};
    for (int cell = 0; cell < kSize * kSize; ++cell)
        made.cost.push_back(static_cast<std::int32_t>(rng() % 20001) - 10000);
    made.cost.Set(70001, 1'000'000);
    for (int line = 0; line < kSize; ++line) {
        made.supply.push_back(7);
        made.demand.push_back(7);
    }
    std::ostringstream written;
    problem::WriteProblem(made, written);
    problem::Problem read;
    ASSERT_TRUE(Read(written.str(), read).ok());
    EXPECT_FALSE(read.cost.IsNarrow());
    EXPECT_EQ(read, made);

    const std::string text = written.str();
    problem::Problem cut;
    const problem::ReadStatus refused = Read(text.substr(0, text.rfind(' ')), cut);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(cut.cost.empty());
}

// The same costs held in 16 and in 32 bits, one balanced problem: every
// first plan, every entering rule, the same plan, potentials and pivots. A
// table whose costs do not fit is solved by the 32-bit reads this compares.
TEST(CostTable, TheSameCostsInEitherWidthAreSolvedIdentically) {
    std::mt19937_64 rng(5);
    for (int trial = 0; trial < 30; ++trial) {
        solver::SolveInput input;
        input.rows = 1 + static_cast<int>(rng() % 70);
        input.cols = 1 + static_cast<int>(rng() % 70);
        // Few distinct costs (ties, degenerate plans), negative ones, and the ends of the 16-bit range.
        const int spread = trial % 3 == 0 ? 3 : trial % 3 == 1 ? 10000 : kHigh;
        for (int cell = 0; cell < input.rows * input.cols; ++cell)
            input.cost.push_back(static_cast<std::int32_t>(rng() % (2 * spread + 1)) - spread);
        for (int row = 0; row < input.rows; ++row) input.supply.push_back(static_cast<std::int64_t>(rng() % 50));
        for (int col = 0; col < input.cols; ++col) input.demand.push_back(static_cast<std::int64_t>(rng() % 50));
        const solver::BalancedProblem narrow = solver::Balance(input, nullptr);
        ASSERT_TRUE(narrow.cost.IsNarrow());
        solver::BalancedProblem wide = narrow;
        wide.cost = CostTable(narrow.cost.begin(), narrow.cost.end());
        ASSERT_FALSE(wide.cost.IsNarrow());
        for (solver::FirstPlanMethod method : {solver::FirstPlanMethod::NorthWestCorner,
                                               solver::FirstPlanMethod::MinimumElement, solver::FirstPlanMethod::Vogel})
            for (solver::EnteringRule rule : {solver::EnteringRule::BlockSearch, solver::EnteringRule::TextOrder,
                                              solver::EnteringRule::LargestEstimate}) {
                solver::SolveOptions options;
                options.firstPlan = method;
                options.entering = rule;
                const auto solve = [&](const solver::BalancedProblem& problem) {
                    solver::FirstPlanOutcome first = solver::BuildFirstPlan(problem, method, rule, nullptr);
                    solver::Plan tree =
                        solver::CompleteDegeneratePlan(problem.shape, std::move(first.plan), first.lastTaken, nullptr);
                    return solver::Improve(problem, std::move(tree), options, nullptr);
                };
                const solver::ImprovedPlan a = solve(narrow);
                const solver::ImprovedPlan b = solve(wide);
                const std::string where = "trial " + std::to_string(trial) + ", rule " + solver::RuleName(rule);
                EXPECT_EQ(a.pivots, b.pivots) << where;
                EXPECT_EQ(a.u, b.u) << where;
                EXPECT_EQ(a.v, b.v) << where;
                ASSERT_EQ(a.plan.occupied, b.plan.occupied) << where;
                for (std::size_t cell = 0; cell < a.plan.occupied.size(); ++cell)
                    if (a.plan.Occupied(cell)) {
                        EXPECT_EQ(a.plan.amounts.At(cell), b.plan.amounts.At(cell)) << where;
                    }
                EXPECT_TRUE(solver::PlanTotal(narrow.cost, a.plan.amounts) == solver::PlanTotal(wide.cost, b.plan.amounts));
            }
    }
}

}  // namespace
