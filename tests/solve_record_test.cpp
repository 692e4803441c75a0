// The account a solve action keeps of what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "random_problems.h"
#include "solver/solve_record.h"
#include "solver_fixture.h"
#include "classic_sheet/cell_text.h"
#include "classic_sheet/solve_action.h"

namespace {

using solver::CellPosition;
using solver::SolveRecord;
using testing_support::Problem;
using testing_support::SheetFor;

// Builds the worksheet from the typed problem, runs the window's solve action with default options
// and a record to fill, and returns that record. EXPECT is used rather than ASSERT because a fatal
// assertion cannot sit in a function that returns a value, so the record comes back even when the
// status check fails.
SolveRecord RecordOf(const Problem& problem) {
    auto sheet = SheetFor(problem);
    SolveRecord record;
    EXPECT_EQ(classic_sheet::SolveWorksheet(sheet, {}, &record).status, classic_sheet::SolveActionStatus::Solved);
    return record;
}

// Recounts a plan's cost from its own cells. Only occupied cells count, and each amount is widened
// to Int128 before the multiply so that the product cannot overflow. record.cost is read at the
// plan's cell index, so both must share one layout.
problem::Int128 PlanCost(const SolveRecord& record, const solver::PlanTable& plan) {
    problem::Int128 total = 0;
    for (std::size_t cell = 0; cell < plan.amount.size(); ++cell)
        if (plan.occupied[cell]) total += static_cast<problem::Int128>(plan.amount[cell]) * record.cost[cell];
    return total;
}

// Each pass: the entering cell opens the cycle with +, the signs alternate,
// each cell shares a line with the next and the last with the first, the
// leaving cell loses theta, and the cost falls by theta times the estimate.
void ExpectConsistentPasses(const SolveRecord& record) {
    // The passes must chain. The first starts from the first plan's cost, each later one starts
    // where the previous ended, and the last must end at the record's total. With no passes at
    // all, the first plan's cost must already equal the total.
    problem::Int128 cost = record.firstPlanCost;
    for (const auto& step : record.steps) {
        // A cycle needs at least two rows and two columns, so four cells is the smallest; ASSERT
        // stops checking this record on a shorter one.
        ASSERT_GE(step.cycle.size(), 4u);
        EXPECT_EQ(step.cycle.size() % 2, 0u);
        EXPECT_EQ(step.cycle.front().cell, step.entering);
        for (std::size_t k = 0; k < step.cycle.size(); ++k) {
            const auto& here = step.cycle[k];
            // The modulo wraps the last cell onto the first, so the closing link of the cycle is
            // checked too.
            const auto& next = step.cycle[(k + 1) % step.cycle.size()];
            // Even positions, starting with the entering cell at 0, gain (+); odd positions lose
            // (-).
            EXPECT_EQ(here.sign, k % 2 == 0 ? +1 : -1);
            // Lines alternate: column first (from the entering cell), then row.
            if (k % 2 == 0) EXPECT_EQ(here.cell.col, next.cell.col);
            else EXPECT_EQ(here.cell.row, next.cell.row);
        }
        bool leavingLoses = false;
        // The leaving cell must be a losing cell, one whose amount falls by theta.
        for (const auto& cell : step.cycle) leavingLoses |= cell.cell == step.leaving && cell.sign < 0;
        EXPECT_TRUE(leavingLoses);
        // Only a free cell with a positive estimate lowers the cost when it enters.
        EXPECT_GT(step.estimate, 0);
        EXPECT_EQ(step.costBefore, cost);
        // In the first worked example, theta 10 and estimate 96 end at 565, so that pass must
        // start from 565 + 960 = 1525. A theta of 0 leaves the cost where it was.
        EXPECT_EQ(step.costAfter, step.costBefore - static_cast<problem::Int128>(step.theta) * step.estimate);
        EXPECT_TRUE(step.costChecked);
        // Recounting the plan after the pass ties the stated cost to the actual shipments, not
        // only to the formula above.
        EXPECT_EQ(PlanCost(record, step.planAfter), step.costAfter);
        cost = step.costAfter;
    }
    EXPECT_EQ(cost, record.total);
}

TEST(SolveRecord, WholeSolvesOfTheKnownProblems) {
    struct Case {
        Problem problem;
        solver::Balancing balancing;
        std::vector<std::int64_t> thetas;
        long long total;
    };
    // In the first case, supply 30 + 20 = 50 against demand 30 adds a consumer of 20. The third
    // case has 40 against 90 and adds a supplier. The second totals 65 on both sides. An empty
    // thetas list pins no pass by number.
    const Case cases[] = {
        {{{{"6", "6", "8"}, {"7", "2", "3"}}, {"30", "20"}, {"5", "10", "15"}}, solver::Balancing::AddedConsumer, {5}, 115},
        {{{{"9", "2", "8"}, {"9", "8", "6"}}, {"30", "35"}, {"15", "30", "20"}}, solver::Balancing::Balanced, {0}, 315},
        {{{{"2", "4", "4"}, {"3", "4", "9"}}, {"20", "20"}, {"10", "20", "60"}}, solver::Balancing::AddedSupplier, {}, 140},
        {{{{"4", "8", "8"}, {"16", "24", "16"}, {"8", "16", "24"}}, {"76", "82", "77"}, {"72", "102", "41"}},
         solver::Balancing::AddedConsumer, {}, 2424},
    };
    for (const Case& c : cases) {
        const SolveRecord record = RecordOf(c.problem);
        EXPECT_TRUE(record.detailed);
        EXPECT_EQ(record.balancing, c.balancing);
        EXPECT_EQ(PlanCost(record, record.finalPlan), record.total);
        EXPECT_EQ(static_cast<long long>(record.total), c.total);
        // at() throws on a record with fewer passes than listed, failing the test instead of
        // reading past the end.
        for (std::size_t k = 0; k < c.thetas.size(); ++k) EXPECT_EQ(record.steps.at(k).theta, c.thetas[k]);
        ExpectConsistentPasses(record);
    }
}

TEST(SolveRecord, PassesOfTheWorkedExamples) {
    struct Case {
        Problem problem;
        CellPosition entering;
        std::int64_t estimate;
        std::int64_t theta;
        CellPosition leaving;
        long long costAfter;
    };
    // Traced for the first case: a plan of 10 at (0,0), 5 at (1,0) and 15 at (1,1) costs 1525 and
    // gives u = (0, 2) and v = (1, 98). Free cell (0,1) then estimates 0 + 98 - 2 = 96, and its
    // cycle loses 15 at (1,1) and 10 at (0,0), so theta is 10 and (0,0) leaves.
    const Case cases[] = {
        {{{{"1", "2"}, {"3", "100"}}, {"10", "20"}, {"15", "15"}}, {0, 1}, 96, 10, {0, 0}, 565},
        {{{{"1", "2"}, {"3", "100"}}, {"10", "10"}, {"10", "10"}}, {1, 0}, 96, 10, {1, 1}, 50},
        {{{{"5", "4", "9"}, {"3", "8", "6"}}, {"10", "40"}, {"20", "10", "20"}}, {0, 0}, 1, 0, {0, 2}, 220},
        {{{{"9", "2", "8"}, {"9", "8", "6"}}, {"30", "35"}, {"15", "30", "20"}}, {0, 0}, 2, 0, {0, 2}, 315},
        {{{{"7", "3", "18"}, {"8", "2", "6"}}, {"3", "35"}, {"39", "24", "27"}}, {0, 0}, 0, 3, {0, 2}, 0},
    };
    for (const Case& c : cases) {
        const SolveRecord record = RecordOf(c.problem);
        ASSERT_FALSE(record.steps.empty());
        const auto& step = record.steps.front();
        EXPECT_EQ(step.entering, c.entering);
        // Zero in a case's estimate or costAfter means the field goes unchecked, so no case can
        // pin either at exactly zero; the fifth case skips both.
        if (c.estimate != 0) {
            EXPECT_EQ(step.estimate, c.estimate);
        }
        EXPECT_EQ(step.theta, c.theta);
        EXPECT_EQ(step.leaving, c.leaving);
        if (c.costAfter != 0) {
            EXPECT_EQ(static_cast<long long>(step.costAfter), c.costAfter);
        }
        ExpectConsistentPasses(record);
    }
}

TEST(SolveRecord, SixCellCycleInOrderWithItsSigns) {
    // Supply 140 against demand 90 adds a consumer, column 2, so the single pass runs its six-cell
    // cycle through that added column.
    const SolveRecord record = RecordOf({{{"9", "1"}, {"9", "6"}, {"7", "1"}}, {"40", "50", "50"}, {"40", "50"}});
    ASSERT_EQ(record.steps.size(), 1u);
    const auto& cycle = record.steps[0].cycle;
    std::vector<std::pair<CellPosition, int>> got;
    for (const auto& cell : cycle) got.push_back({cell.cell, cell.sign});
    // The order traced: (2,0) to (1,0) by column 0, to (1,2) by row 1, to (0,2) by column 2, to
    // (0,1) by row 0, to (2,1) by column 1, and back to (2,0) by row 2.
    const std::vector<std::pair<CellPosition, int>> expected{{{2, 0}, +1}, {{1, 0}, -1}, {{1, 2}, +1},
                                                             {{0, 2}, -1}, {{0, 1}, +1}, {{2, 1}, -1}};
    EXPECT_EQ(got, expected);
    // Theta 40 is the least amount among the three minus cells.
    EXPECT_EQ(record.steps[0].theta, 40);
}

TEST(SolveRecord, FirstPlanAndZeroShipments) {
    // The counting rule alone would close a cycle; the second zero links row 2.
    const SolveRecord record =
        RecordOf({{{"9", "9", "1"}, {"9", "1", "9"}, {"1", "9", "9"}}, {"20", "40", "20"}, {"20", "40", "20"}});
    ASSERT_EQ(record.firstPlan.size(), 3u);
    EXPECT_EQ(record.firstPlan[0].cell, (CellPosition{0, 2}));
    EXPECT_EQ(record.firstPlan[1].cell, (CellPosition{1, 1}));
    EXPECT_EQ(record.firstPlan[2].cell, (CellPosition{2, 0}));
    EXPECT_EQ(record.firstPlan[1].amount, 40);
    // 80 = 20 + 40 + 20, each shipment at cost 1.
    EXPECT_EQ(static_cast<long long>(record.firstPlanCost), 80);
    EXPECT_EQ(record.occupiedInFirstPlan, 3);
    EXPECT_EQ(record.basisSize, 5);
    ASSERT_EQ(record.zeros.size(), 2u);
    EXPECT_EQ(record.zeros[0].cell, (CellPosition{1, 2}));
    EXPECT_FALSE(record.zeros[0].lineIsRow);
    EXPECT_EQ(record.zeros[0].line, 2);
    EXPECT_TRUE(record.zeros[0].inChosenLine);
    EXPECT_EQ(record.zeros[1].cell, (CellPosition{2, 1}));
    EXPECT_EQ(record.zeros[1].line, 1);
    EXPECT_TRUE(record.zeros[1].inChosenLine) << "row 0 of column 1 would close a cycle; row 2 links";
    ExpectConsistentPasses(record);
}

TEST(SolveRecord, OpenProblemsEachWay) {
    // Supply 30 against demand 15 adds a fourth column taking 15. Below, supply 15 against demand
    // 30 adds a third row giving 15.
    const SolveRecord bySupply = RecordOf({{{"3", "2", "5"}, {"2", "8", "8"}}, {"10", "20"}, {"5", "5", "5"}});
    EXPECT_EQ(bySupply.balancing, solver::Balancing::AddedConsumer);
    EXPECT_EQ(bySupply.imbalance, 15);
    EXPECT_EQ(bySupply.totalSupply, 30);
    EXPECT_EQ(bySupply.totalDemand, 15);
    EXPECT_EQ(bySupply.enteredCols, 3);
    EXPECT_EQ(bySupply.cols, 4);
    ExpectConsistentPasses(bySupply);

    const SolveRecord byDemand = RecordOf({{{"3", "3"}, {"7", "3"}}, {"10", "5"}, {"20", "10"}});
    EXPECT_EQ(byDemand.balancing, solver::Balancing::AddedSupplier);
    EXPECT_EQ(byDemand.imbalance, 15);
    EXPECT_EQ(byDemand.rows, 3);
    // (2, 1) has estimate 0: another plan costs the same.
    EXPECT_EQ(byDemand.zeroEstimates, (std::vector<CellPosition>{{2, 1}}));
}

// Full tables go by the size as entered: the added line of an open 30 x 30
// problem keeps them, one more entered line does not.
TEST(SolveRecord, FullTablesGoByTheSizeAsEntered) {
    struct Case {
        int rows, cols;
        const char* supply;
        bool detailed;
    };
    // Demands are 10 per column. On 30 x 30, a supply of 11 gives 330 against 300 and adds a
    // column, and a supply of 9 gives 270 and adds a row; both stay detailed. The 31 x 30 and 30 x
    // 31 cases, balanced by one added line, are not detailed.
    for (const Case& c : {Case{30, 30, "11", true}, Case{30, 30, "9", true}, Case{31, 30, "10", false},
                          Case{30, 31, "10", false}}) {
        Problem problem;
        problem.costs.assign(c.rows, std::vector<std::string>(c.cols));
        // The costs (r*7 + col*13) % 50 + 1 fall in 1 to 50 and need no random source.
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) problem.costs[r][col] = std::to_string((r * 7 + col * 13) % 50 + 1);
        problem.supplies.assign(c.rows, c.supply);
        problem.demands.assign(c.cols, "10");
        const SolveRecord record = RecordOf(problem);
        EXPECT_EQ(record.detailed, c.detailed) << c.rows << " x " << c.cols << ", supply " << c.supply;
        if (c.detailed) {
            // A detailed record keeps the starting plan's cells.
            EXPECT_FALSE(record.startingPlan.amount.empty());
        }
    }
}

TEST(SolveRecord, LargeProblemsKeepALinePerPass) {
    const Problem problem = testing_support::LargeProblem();
    const SolveRecord record = RecordOf(problem);
    // A large problem's record keeps each pass without potentials or a plan, yet the last pass's
    // cost and the final plan must still match the total.
    EXPECT_FALSE(record.detailed);
    ASSERT_FALSE(record.steps.empty());
    for (const auto& step : record.steps) {
        EXPECT_TRUE(step.u.empty());
        EXPECT_TRUE(step.planAfter.amount.empty());
    }
    EXPECT_EQ(record.steps.back().costAfter, record.total);
    EXPECT_EQ(PlanCost(record, record.finalPlan), record.total);
}

// Each recorded pass of random problems is checked against the rules as a
// reader states them: the entering cell holds the greatest estimate in TEXT
// order (of equal texts the last free cell in row-major order if it holds
// one, else the first), and the leaving cell holds the least amount among the
// losing cells (of equal amounts the last losing cell if it holds one, else
// the first).
TEST(SolveRecord, EnteringAndLeavingCellsFollowTheTextOrderRules) {
    std::mt19937_64 rng(5);
    int textBeatsNumber = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Problem problem = testing_support::RandomProblem(rng, 7, 7);
        const SolveRecord record = RecordOf(problem);
        // Each pass is judged against the plan it starts from: the starting plan for the first
        // pass, then the previous pass's plan after.
        const solver::PlanTable* before = &record.startingPlan;
        for (const auto& step : record.steps) {
            std::vector<std::pair<int, int>> cells;
            std::string bestText;
            // numericMax starts at 0, so only positive estimates raise it.
            std::int64_t numericMax = 0;
            int lastFree = -1;
            // Only strictly greater text replaces the best, so firstBest stays on the first free
            // cell in row-major order that holds the best text; lastFree ends on the last free
            // cell.
            int firstBest = -1;
            for (int r = 0; r < record.rows; ++r)
                for (int c = 0; c < record.cols; ++c) {
                    const int index = r * record.cols + c;
                    if (before->occupied[static_cast<std::size_t>(index)]) continue;
                    const std::int64_t estimate = step.u[static_cast<std::size_t>(r)] + step.v[static_cast<std::size_t>(c)] - record.Cost(r, c);
                    const std::string text = problem::IntToStr(estimate);
                    lastFree = index;
                    numericMax = std::max(numericMax, estimate);
                    if (firstBest < 0 || classic_sheet::GreaterInTextOrder(text, bestText)) bestText = text, firstBest = index;
                }
            const auto& lastCell = CellPosition{lastFree / record.cols, lastFree % record.cols};
            const std::int64_t lastEstimate = step.u[static_cast<std::size_t>(lastCell.row)] +
                                              step.v[static_cast<std::size_t>(lastCell.col)] - record.Cost(lastCell.row, lastCell.col);
            // Tie rule: if the last free cell's text equals the best text, that cell enters;
            // otherwise the first cell holding the best text does.
            const int expected = problem::IntToStr(lastEstimate) == bestText ? lastFree : firstBest;
            ASSERT_EQ(step.entering, (CellPosition{expected / record.cols, expected % record.cols})) << "trial " << trial;
            ASSERT_EQ(problem::IntToStr(step.estimate), bestText);
            // A pass counts when the entered estimate is numerically below the largest one, that
            // is, when text order chose a different cell than plain numbers would.
            textBeatsNumber += step.estimate < numericMax ? 1 : 0;

            // Over the minus cells, lastLosing ends as the highest row-major index, and firstLeast
            // as the lowest index holding the least amount, whatever their order in the cycle.
            int lastLosing = -1;
            int firstLeast = -1;
            std::int64_t least = 0;
            for (const auto& cell : step.cycle) {
                if (cell.sign > 0) continue;
                const int index = cell.cell.row * record.cols + cell.cell.col;
                const std::int64_t amount = before->amount[static_cast<std::size_t>(index)];
                lastLosing = std::max(lastLosing, index);
                if (firstLeast < 0 || amount < least || (amount == least && index < firstLeast)) least = amount, firstLeast = index;
            }
            // The highest-index losing cell leaves if it holds the least amount; otherwise the
            // lowest-index cell that does leaves.
            const int leaving = before->amount[static_cast<std::size_t>(lastLosing)] == least ? lastLosing : firstLeast;
            ASSERT_EQ(step.theta, least);
            ASSERT_EQ(step.leaving, (CellPosition{leaving / record.cols, leaving % record.cols})) << "trial " << trial;
            before = &step.planAfter;
        }
    }
    // The text order must have mattered somewhere, or the test proves little.
    EXPECT_GT(textBeatsNumber, 0);
}

}  // namespace
