// First plans by the north-west corner and by Vogel's approximation, over
// balanced tables: the cells each takes, in order, and what every plan of
// either method must be on random tables; the minimum-element method taken
// in stages against one pass over every cell sorted.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "first_plan_text.h"
#include "random_problems.h"
#include "solver/first_plans.h"
#include "solver/solve.h"

namespace {

using solver::BalancedTable;
using solver::FirstPlanStep;
using solver::LinePenalty;

struct Table {
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> cost;
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    int lastRow = -1;
    int lastCol = -1;
    BalancedTable View() const { return {{rows, cols}, cost, supply, demand, lastRow, lastCol}; }
};

// The classic exercise: north-west 520, minimum element and Vogel 475.
Table Textbook() {
    return {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {5, 15, 15, 15}};
}

std::int64_t CostOf(const Table& table, const std::vector<FirstPlanStep>& plan) {
    std::int64_t total = 0;
    for (const auto& take : plan) total += take.amount * table.View().Cost(take.cell.row, take.cell.col);
    return total;
}

using testing_support::Taken;

struct PlanCase {
    const char* name;
    Table table;
    const char* northWest;
    const char* vogel;
};

// The case's name in test output instead of its bytes.
void PrintTo(const PlanCase& planCase, std::ostream* out) { *out << planCase.name; }

class FirstPlans : public testing::TestWithParam<PlanCase> {};

TEST_P(FirstPlans, TakeTheCellsInTheTextbookOrder) {
    const PlanCase& c = GetParam();
    EXPECT_EQ(Taken(solver::NorthWestCornerPlan(c.table.View())), c.northWest);
    EXPECT_EQ(Taken(solver::VogelPlan(c.table.View())), c.vogel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPlans,
    testing::Values(
        PlanCase{"Textbook", Textbook(), "0,0=5 0,1=10 1,1=5 1,2=15 1,3=5 2,3=10",
                 // Row 2 (penalty 10), row 0 (9: both lines run out), row 1 (11), row 1 (20), row before column at 18.
                 "2,0=5 0,1=15 1,2=15 1,3=10 2,3=5"},
        // Row and column run out at once: north-west moves right, finds the
        // row empty and goes down, one cell short of a tree.
        PlanCase{"BothRunOut", {2, 2, {1, 2, 3, 4}, {10, 20}, {10, 20}}, "0,0=10 1,1=20", "0,0=10 1,1=20"},
        // Lines entered with nothing are passed; nothing ships through them.
        PlanCase{"EmptyLines", {2, 3, {1, 2, 3, 4, 5, 6}, {0, 7}, {5, 0, 2}}, "1,0=5 1,2=2", "1,2=2 1,0=5"},
        // An open problem balanced by a consumer with zero tariffs, which
        // Vogel's penalties count like any other (row 0 first: 6 - 0).
        PlanCase{"AddedConsumer", {2, 4, {6, 6, 8, 0, 7, 2, 3, 0}, {30, 20}, {5, 10, 15, 20}},
                 "0,0=5 0,1=10 0,2=15 1,3=20", "0,3=20 1,2=15 1,1=5 0,0=5 0,1=5"},
        // Every penalty 0: row 0 before the columns, its first cell of equal tariffs.
        PlanCase{"AllEqual", {2, 2, {1, 1, 1, 1}, {5, 5}, {5, 5}}, "0,0=5 1,1=5", "0,0=5 1,1=5"},
        // A line with one open cell has its tariff as its penalty: row 0 (3)
        // beats row 2 (2), row 1 (1) and the column (2 - 1).
        PlanCase{"SingleColumn", {3, 1, {3, 1, 2}, {1, 1, 1}, {3}}, "0,0=1 1,0=1 2,0=1", "0,0=1 2,0=1 1,0=1"}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(VogelPlan, AccountHoldsEveryOpenLinesPenaltyAndTheLineChosen) {
    std::vector<solver::VogelChoice> account;
    const auto plan = solver::VogelPlan(Textbook().View(), &account);
    ASSERT_EQ(account.size(), plan.size());
    const std::vector<LinePenalty> first{{true, 0, 8},   {true, 1, 2},   {true, 2, 10}, {false, 0, 6},
                                         {false, 1, 5},  {false, 2, 7},  {false, 3, 7}};
    EXPECT_EQ(account[0].penalties, first);
    EXPECT_EQ(account[0].chosen, (LinePenalty{true, 2, 10}));
    // Column 0 has closed; row 0's cheapest open cells are now 2 and 11.
    EXPECT_EQ(account[1].chosen, (LinePenalty{true, 0, 9}));
    EXPECT_EQ(account[1].penalties.size(), 6u);
    // The last step: row 2 and column 3, one open cell each, tariff 18; the row wins.
    const std::vector<LinePenalty> last{{true, 2, 18}, {false, 3, 18}};
    EXPECT_EQ(account.back().penalties, last);
    EXPECT_EQ(account.back().chosen, (LinePenalty{true, 2, 18}));
    for (std::size_t k = 0; k < plan.size(); ++k) EXPECT_EQ(account[k].take.cell, plan[k].cell);
}

// Double preference worked by hand: the marks, the cells in the order
// filled, the cost. Ties: every cell of a line's least tariff is marked,
// and within a group equal tariffs go row after row.
struct DoublePreferenceCase {
    const char* name;
    Table table;
    std::vector<std::uint8_t> marks;
    const char* taken;
    std::int64_t cost;
};
void PrintTo(const DoublePreferenceCase& c, std::ostream* out) { *out << c.name; }

class DoublePreference : public testing::TestWithParam<DoublePreferenceCase> {};

TEST_P(DoublePreference, FillsTwoMarksThenOneThenTheRestAsWorkedByHand) {
    const DoublePreferenceCase& c = GetParam();
    EXPECT_EQ(solver::DoublePreferenceMarks(c.table.View()), c.marks);
    const auto plan = solver::DoublePreferencePlan(c.table.View());
    EXPECT_EQ(Taken(plan), c.taken);
    EXPECT_EQ(CostOf(c.table, plan), c.cost);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoublePreference,
    testing::Values(
        // Two marks: (0,1) tariff 2, (2,0) 4; one: (1,1) 7 (its column is
        // closed by then), (1,2) 9, (0,3) 11 (its row closed); the rest:
        // (2,3) 18 before (1,3) 20. The cost of Vogel's plan, 475.
        DoublePreferenceCase{"Textbook", Textbook(), {0, 2, 0, 1, 0, 1, 1, 0, 2, 0, 0, 0},
                             "0,1=15 2,0=5 1,2=15 2,3=5 1,3=10", 475},
        // An added consumer: its zero tariffs are least in every row and tie
        // in its column, so both its cells have two marks; the first row's
        // takes all 20. One mark: (1,1) 2, (1,2) 3, (0,0) 6 (least of column 0).
        DoublePreferenceCase{"AddedConsumerTies",
                             {2, 4, {6, 6, 8, 0, 7, 2, 3, 0}, {30, 20}, {5, 10, 15, 20}},
                             {1, 0, 0, 2, 0, 1, 1, 2},
                             "0,3=20 1,1=10 1,2=10 0,0=5 0,2=5", 120},
        // One tariff throughout: every cell has two marks, taken row after row.
        DoublePreferenceCase{"AllEqual", {2, 2, {3, 3, 3, 3}, {5, 7}, {6, 6}}, {2, 2, 2, 2},
                             "0,0=5 1,0=1 1,1=6", 36},
        // A two-mark cell dearer than a one-mark one still goes first: (1,2)
        // at 5, least in row 1 and column 2, before (0,1) at 2, least only
        // in column 1 (row 0 has 1). The minimum-element method takes them
        // the other way round.
        DoublePreferenceCase{"TwoMarksBeforeCheaperOne",
                             {2, 3, {1, 2, 9, 9, 9, 5}, {10, 10}, {5, 10, 5}},
                             {2, 1, 0, 0, 0, 2},
                             "0,0=5 1,2=5 0,1=5 1,1=5", 85},
        // Lines entered with nothing: the marked cells there ship nothing
        // and the rest goes by tariff.
        DoublePreferenceCase{"EmptyLines", {2, 3, {1, 2, 3, 4, 5, 6}, {0, 7}, {5, 0, 2}}, {2, 1, 1, 1, 0, 0},
                             "1,0=5 1,2=2", 32}),
    [](const testing::TestParamInfo<DoublePreferenceCase>& info) { return std::string(info.param.name); });

TEST(FirstPlanCosts, TextbookCase) {
    const Table table = Textbook();
    EXPECT_EQ(CostOf(table, solver::NorthWestCornerPlan(table.View())), 520);
    EXPECT_EQ(CostOf(table, solver::VogelPlan(table.View())), 475);
}

// Vogel's approximation done the slow way, beside each step the method
// recorded: the penalty of every open line from its open cells, the first
// largest (rows before columns), the cheapest open cell of that line (the
// first of equal ones), the amount both lines allow. Lines longer than the
// part of a line the method sorts at first, and few distinct tariffs.
TEST(VogelPlan, EveryStepIsWhatTheRuleSaysDoneByHand) {
    std::mt19937_64 rng(17);
    for (int trial = 0; trial < 60; ++trial) {
        Table table;
        table.rows = static_cast<int>(testing_support::Draw(rng, 1, 70));
        table.cols = static_cast<int>(testing_support::Draw(rng, 1, 70));
        const std::int64_t spread = testing_support::Draw(rng, 0, 1) ? 5 : 1000;
        for (int cell = 0; cell < table.rows * table.cols; ++cell)
            table.cost.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, -spread, spread)));
        table.supply = testing_support::RandomAmounts(rng, table.rows, static_cast<int>(testing_support::Draw(rng, 0, 2)));
        table.demand = testing_support::SplitSharingCuts(rng, table.supply, table.cols);

        std::vector<solver::VogelChoice> account;
        solver::VogelPlan(table.View(), &account);
        std::vector<std::int64_t> supplyLeft = table.supply;
        std::vector<std::int64_t> demandLeft = table.demand;
        auto openCells = [&](bool isRow, int line) {
            std::vector<std::pair<std::int64_t, int>> cells;  // tariff, index along the line
            const int length = isRow ? table.cols : table.rows;
            for (int at = 0; at < length; ++at)
                if ((isRow ? demandLeft : supplyLeft)[static_cast<std::size_t>(at)] > 0)
                    cells.push_back({isRow ? table.View().Cost(line, at) : table.View().Cost(at, line), at});
            std::sort(cells.begin(), cells.end());
            return cells;
        };
        for (const solver::VogelChoice& choice : account) {
            std::vector<LinePenalty> expected;
            for (bool isRow : {true, false}) {
                const auto& left = isRow ? supplyLeft : demandLeft;
                for (int line = 0; line < static_cast<int>(left.size()); ++line) {
                    if (left[static_cast<std::size_t>(line)] == 0) continue;
                    const auto cells = openCells(isRow, line);
                    ASSERT_FALSE(cells.empty());
                    expected.push_back({isRow, line, cells.size() == 1 ? cells[0].first : cells[1].first - cells[0].first});
                }
            }
            ASSERT_EQ(choice.penalties, expected) << "trial " << trial;
            const auto largest = std::max_element(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
                return a.penalty < b.penalty;
            });
            ASSERT_EQ(choice.chosen, *largest);
            const int across = openCells(largest->isRow, largest->line)[0].second;
            const solver::CellPosition cell = largest->isRow ? solver::CellPosition{largest->line, across}
                                                             : solver::CellPosition{across, largest->line};
            ASSERT_EQ(choice.take.cell, cell);
            auto& supply = supplyLeft[static_cast<std::size_t>(cell.row)];
            auto& demand = demandLeft[static_cast<std::size_t>(cell.col)];
            ASSERT_EQ(choice.take.amount, std::min(supply, demand));
            supply -= choice.take.amount;
            demand -= choice.take.amount;
        }
        EXPECT_TRUE(std::all_of(supplyLeft.begin(), supplyLeft.end(), [](std::int64_t left) { return left == 0; }));
    }
}

// The whole solve from each first plan and by each rule: the first plans
// cost what the textbook says, the record compares all four, and every way
// ends at the one optimum.
TEST(FirstPlanCosts, TextbookCaseSolvedEveryWayEndsAt435) {
    const Table table = Textbook();
    problem::Problem problem{3, 4, {table.cost.begin(), table.cost.end()}, {15, 25, 10}, {5, 15, 15, 15}, {}};
    const std::pair<solver::FirstPlanMethod, int> firstPlans[] = {{solver::FirstPlanMethod::NorthWestCorner, 520},
                                                                  {solver::FirstPlanMethod::MinimumElement, 475},
                                                                  {solver::FirstPlanMethod::Vogel, 475},
                                                                  {solver::FirstPlanMethod::DoublePreference, 475}};
    for (const auto& [method, firstCost] : firstPlans)
        for (const auto rule : {solver::EnteringRule::TextOrder, solver::EnteringRule::LargestEstimate}) {
            solver::SolveRecord record;
            const auto outcome = solver::Solve(problem, {.entering = rule, .firstPlan = method}, &record);
            ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
            EXPECT_EQ(outcome.solution.total, 435) << solver::FirstPlanName(method) << " " << solver::RuleName(rule);
            EXPECT_EQ(record.firstPlanMethod, method);
            EXPECT_EQ(record.firstPlanCost, firstCost);
            const solver::FirstPlanCosts costs = solver::EveryFirstPlanCost(record);
            EXPECT_EQ(costs.northWest, 520);
            EXPECT_EQ(costs.minimumElement, 475);
            EXPECT_EQ(costs.vogel, 475);
            EXPECT_EQ(costs.doublePreference, 475);
            EXPECT_EQ(record.vogelChoices.size(), method == solver::FirstPlanMethod::Vogel ? 5u : 0u);
            EXPECT_EQ(record.rule, rule);
        }
}

// The costs the account compares are worked out from the record after the
// solve: each must be what a solve by that method builds, also where block
// search takes an added line last, whether balancing added it or an earlier
// solve did.
TEST(FirstPlanCosts, FromTheRecordAsEachMethodBuildsThem) {
    struct Case {
        const char* name;
        Table table;
        int addedRow;
        int addedCol;
        solver::EnteringRule rule;
    };
    const Case cases[] = {
        {"balanced", Textbook(), -1, -1, solver::EnteringRule::TextOrder},
        {"surplus, block search",
         {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {25, 25, 10}, {5, 15, 15, 15}},
         -1, -1, solver::EnteringRule::BlockSearch},
        {"shortage, block search",
         {3, 4, {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18}, {15, 25, 10}, {15, 15, 15, 15}},
         -1, -1, solver::EnteringRule::BlockSearch},
        {"added by an earlier solve, block search",
         {3, 5, {10, 2, 20, 11, 0, 12, 7, 9, 20, 0, 4, 14, 16, 18, 0}, {25, 25, 10}, {5, 15, 15, 15, 10}},
         -1, 4, solver::EnteringRule::BlockSearch},
    };
    constexpr solver::FirstPlanMethod kMethods[] = {solver::FirstPlanMethod::NorthWestCorner,
                                                    solver::FirstPlanMethod::MinimumElement,
                                                    solver::FirstPlanMethod::Vogel,
                                                    solver::FirstPlanMethod::DoublePreference};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto solveBy = [&](solver::FirstPlanMethod method, solver::SolveRecord& record) {
            solver::SolveInput input{test.table.rows, test.table.cols,
                                     {test.table.cost.begin(), test.table.cost.end()},
                                     test.table.supply, test.table.demand, test.addedRow, test.addedCol};
            const auto outcome = solver::Solve(std::move(input), {.entering = test.rule, .firstPlan = method}, &record);
            ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
        };
        solver::SolveRecord records[std::size(kMethods)];
        for (std::size_t method = 0; method < std::size(kMethods); ++method) solveBy(kMethods[method], records[method]);
        for (const solver::SolveRecord& record : records) {
            SCOPED_TRACE(solver::FirstPlanName(record.firstPlanMethod));
            const solver::FirstPlanCosts costs = solver::EveryFirstPlanCost(record);
            EXPECT_EQ(costs.northWest, records[0].firstPlanCost);
            EXPECT_EQ(costs.minimumElement, records[1].firstPlanCost);
            EXPECT_EQ(costs.vogel, records[2].firstPlanCost);
            EXPECT_EQ(costs.doublePreference, records[3].firstPlanCost);
        }
    }
}

// Every plan ships exactly the supplies and demands through cells with a
// positive amount, each cell once, and its cells close no cycle.
::testing::AssertionResult IsFirstPlan(const Table& table, const std::vector<FirstPlanStep>& plan) {
    std::vector<std::int64_t> rowSum(static_cast<std::size_t>(table.rows), 0);
    std::vector<std::int64_t> colSum(static_cast<std::size_t>(table.cols), 0);
    std::vector<int> parent(static_cast<std::size_t>(table.rows + table.cols));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
        while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
        return x;
    };
    for (const auto& take : plan) {
        if (take.amount <= 0) return ::testing::AssertionFailure() << "amount " << take.amount;
        rowSum[static_cast<std::size_t>(take.cell.row)] += take.amount;
        colSum[static_cast<std::size_t>(take.cell.col)] += take.amount;
        const int a = find(take.cell.row);
        const int b = find(table.rows + take.cell.col);
        if (a == b) return ::testing::AssertionFailure() << "a cycle or a cell taken twice at " << take.cell.row << "," << take.cell.col;
        parent[static_cast<std::size_t>(a)] = b;
    }
    if (rowSum != table.supply) return ::testing::AssertionFailure() << "rows ship other than their supplies";
    if (colSum != table.demand) return ::testing::AssertionFailure() << "columns get other than their demands";
    return ::testing::AssertionSuccess();
}

TEST(FirstPlanProperties, RandomTablesGetPlansThatShipEverythingWithoutACycle) {
    std::mt19937_64 rng(5);
    for (int trial = 0; trial < 3000; ++trial) {
        Table table;
        table.rows = static_cast<int>(testing_support::Draw(rng, 1, 9));
        table.cols = static_cast<int>(testing_support::Draw(rng, 1, 9));
        for (auto cost : testing_support::RandomCosts(rng, table.rows * table.cols))
            table.cost.push_back(static_cast<std::int32_t>(cost));
        table.supply = testing_support::RandomAmounts(rng, table.rows, static_cast<int>(testing_support::Draw(rng, 0, 2)));
        // Cut at the other side's partial sums, so that lines often run out together.
        table.demand = testing_support::SplitSharingCuts(rng, table.supply, table.cols);
        ASSERT_TRUE(IsFirstPlan(table, solver::NorthWestCornerPlan(table.View()))) << "trial " << trial;
        ASSERT_TRUE(IsFirstPlan(table, solver::VogelPlan(table.View()))) << "trial " << trial;
        ASSERT_TRUE(IsFirstPlan(table, solver::MinimumElementPlan(table.View()))) << "trial " << trial;
        ASSERT_TRUE(IsFirstPlan(table, solver::DoublePreferencePlan(table.View()))) << "trial " << trial;
    }
}

// The minimum-element method as one pass over every cell sorted: by cost,
// then row-major, the cells of an added line after all others.
// A table of 1..largest lines a side, random costs and amounts, balanced,
// with an added row or column one time in three each.
Table RandomTable(std::mt19937_64& rng, std::int64_t largest) {
    Table table;
    table.rows = static_cast<int>(testing_support::Draw(rng, 1, largest));
    table.cols = static_cast<int>(testing_support::Draw(rng, 1, largest));
    for (auto cost : testing_support::RandomCosts(rng, table.rows * table.cols))
        table.cost.push_back(static_cast<std::int32_t>(cost));
    table.supply = testing_support::RandomAmounts(rng, table.rows, static_cast<int>(testing_support::Draw(rng, 0, 2)));
    table.demand = testing_support::SplitSharingCuts(rng, table.supply, table.cols);
    const auto addedLine = testing_support::Draw(rng, 0, 2);
    if (addedLine == 1) table.lastRow = table.rows - 1;
    if (addedLine == 2) table.lastCol = table.cols - 1;
    return table;
}

std::vector<FirstPlanStep> MinimumElementInOnePass(const Table& table) {
    auto added = [&](std::size_t cell) {
        const auto width = static_cast<std::size_t>(table.cols);
        return static_cast<int>(cell / width) == table.lastRow || static_cast<int>(cell % width) == table.lastCol;
    };
    std::vector<std::size_t> order(table.cost.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (added(a) != added(b)) return added(b);
        return !added(a) && table.cost[a] < table.cost[b];
    });
    std::vector<std::int64_t> supply = table.supply;
    std::vector<std::int64_t> demand = table.demand;
    std::vector<FirstPlanStep> plan;
    for (std::size_t cell : order) {
        const int row = static_cast<int>(cell / static_cast<std::size_t>(table.cols));
        const int col = static_cast<int>(cell % static_cast<std::size_t>(table.cols));
        const std::int64_t amount = std::min(supply[static_cast<std::size_t>(row)], demand[static_cast<std::size_t>(col)]);
        if (amount == 0) continue;
        supply[static_cast<std::size_t>(row)] -= amount;
        demand[static_cast<std::size_t>(col)] -= amount;
        plan.push_back({{row, col}, amount});
    }
    return plan;
}

// The method works in stages of rising cost over the lines still open; the
// plan must be the one pass's, cell for cell, with ties, extreme costs, an
// added line and tables large enough that the stages' bounds come from a
// sample.
TEST(FirstPlanProperties, MinimumElementInStagesTakesWhatOnePassOverSortedCellsTakes) {
    std::mt19937_64 rng(11);
    for (int trial = 0; trial < 300; ++trial) {
        const Table table = RandomTable(rng, trial % 10 == 0 ? 150 : 30);
        const auto plan = solver::MinimumElementPlan(table.View());
        ASSERT_EQ(Taken(plan), Taken(MinimumElementInOnePass(table))) << "trial " << trial;
    }
}

// Some cells offered first (the largest tables' cheapest cells a line):
// one pass over those cells sorted, an added line's left out, then the one
// pass over every cell, which finds each cell taken before with its row or
// its column closed. Cells repeat and include an added line's.
TEST(FirstPlanProperties, MinimumElementFromGivenCellsTakesThemFirstThenWhatOnePassTakes) {
    std::mt19937_64 rng(14);
    for (int trial = 0; trial < 300; ++trial) {
        const Table table = RandomTable(rng, trial % 10 == 0 ? 150 : 30);
        std::vector<std::size_t> given;
        const auto cells = static_cast<std::int64_t>(table.cost.size());
        for (std::int64_t k = testing_support::Draw(rng, 0, cells); k > 0; --k)
            given.push_back(static_cast<std::size_t>(testing_support::Draw(rng, 0, cells - 1)));

        const auto width = static_cast<std::size_t>(table.cols);
        std::vector<std::size_t> first;
        for (const std::size_t cell : given)
            if (static_cast<int>(cell / width) != table.lastRow && static_cast<int>(cell % width) != table.lastCol)
                first.push_back(cell);
        std::sort(first.begin(), first.end(), [&](std::size_t a, std::size_t b) {
            return std::pair(table.cost[a], a) < std::pair(table.cost[b], b);
        });
        std::vector<std::int64_t> supply = table.supply;
        std::vector<std::int64_t> demand = table.demand;
        std::vector<FirstPlanStep> expected;
        for (const std::size_t cell : first) {
            const auto row = cell / width;
            const auto col = cell % width;
            const std::int64_t amount = std::min(supply[row], demand[col]);
            if (amount == 0) continue;
            supply[row] -= amount;
            demand[col] -= amount;
            expected.push_back({{static_cast<int>(row), static_cast<int>(col)}, amount});
        }
        Table rest = table;
        rest.supply = supply;
        rest.demand = demand;
        for (const FirstPlanStep& take : MinimumElementInOnePass(rest)) expected.push_back(take);

        const auto plan = solver::MinimumElementPlanFrom(table.View(), given);
        ASSERT_EQ(Taken(plan), Taken(expected)) << "trial " << trial;
        ASSERT_TRUE(IsFirstPlan(table, plan)) << "trial " << trial;
    }
}

// Double preference as one pass over every cell sorted by marks (two, one,
// none; marks counted the slow way), then cost, then row-major: the method
// hands what the marked cells leave to the minimum element in stages, which
// must take the same cells in the same order, on tables with many ties.
TEST(FirstPlanProperties, DoublePreferenceTakesWhatOnePassOverMarkedThenSortedCellsTakes) {
    std::mt19937_64 rng(13);
    for (int trial = 0; trial < 300; ++trial) {
        Table table;
        table.rows = static_cast<int>(testing_support::Draw(rng, 1, trial % 10 == 0 ? 120 : 12));
        table.cols = static_cast<int>(testing_support::Draw(rng, 1, trial % 10 == 0 ? 120 : 12));
        const std::int64_t spread = testing_support::Draw(rng, 0, 1) ? 3 : 1000;
        for (int cell = 0; cell < table.rows * table.cols; ++cell)
            table.cost.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, -spread, spread)));
        table.supply = testing_support::RandomAmounts(rng, table.rows, static_cast<int>(testing_support::Draw(rng, 0, 2)));
        table.demand = testing_support::SplitSharingCuts(rng, table.supply, table.cols);
        auto marks = [&](std::size_t cell) {
            const int row = static_cast<int>(cell / static_cast<std::size_t>(table.cols));
            const int col = static_cast<int>(cell % static_cast<std::size_t>(table.cols));
            bool leastInRow = true;
            bool leastInCol = true;
            for (int across = 0; across < table.cols; ++across)
                leastInRow = leastInRow && table.cost[cell] <= table.View().Cost(row, across);
            for (int across = 0; across < table.rows; ++across)
                leastInCol = leastInCol && table.cost[cell] <= table.View().Cost(across, col);
            return int{leastInRow} + int{leastInCol};
        };
        std::vector<std::size_t> order(table.cost.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::pair(-marks(a), table.cost[a]) < std::pair(-marks(b), table.cost[b]);
        });
        std::vector<std::int64_t> supply = table.supply;
        std::vector<std::int64_t> demand = table.demand;
        std::vector<FirstPlanStep> expected;
        for (std::size_t cell : order) {
            const auto row = cell / static_cast<std::size_t>(table.cols);
            const auto col = cell % static_cast<std::size_t>(table.cols);
            const std::int64_t amount = std::min(supply[row], demand[col]);
            if (amount == 0) continue;
            supply[row] -= amount;
            demand[col] -= amount;
            expected.push_back({{static_cast<int>(row), static_cast<int>(col)}, amount});
        }
        ASSERT_EQ(Taken(solver::DoublePreferencePlan(table.View())), Taken(expected)) << "trial " << trial;
    }
}

// One cost shared by nine cells in ten, a few cheaper ones (some negative, so
// that costs differ in both halves) below it: the first stage then holds most
// of the table, unsorted, and is sorted by the radix passes.
TEST(FirstPlanProperties, MinimumElementStageHoldingMostOfALargeTable) {
    std::mt19937_64 rng(12);
    Table table;
    table.rows = 300;
    table.cols = 320;
    for (int cell = 0; cell < table.rows * table.cols; ++cell) {
        const auto kind = testing_support::Draw(rng, 0, 199);
        const std::int64_t cost = kind == 0   ? -70000 + testing_support::Draw(rng, 0, 3)
                                  : kind < 20 ? testing_support::Draw(rng, 3, 1 << 20)
                                              : 2;
        table.cost.push_back(static_cast<std::int32_t>(cost));
    }
    table.supply = testing_support::RandomAmounts(rng, table.rows, 1);
    table.demand = testing_support::SplitSharingCuts(rng, table.supply, table.cols);
    EXPECT_EQ(Taken(solver::MinimumElementPlan(table.View())), Taken(MinimumElementInOnePass(table)));
}

}  // namespace
