// Another optimal plan: on random problems with few distinct tariffs (so
// that zero estimates are common), plain and with conditions, the shift the
// search finds keeps the plan feasible and the total, changes the plan, and
// moves along a true cycle of the tree; the record's plan is the same one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "problem/problem.h"
#include "solver/other_optimum.h"
#include "solver/solve.h"

namespace {

using problem::Int128;

int Draw(std::mt19937_64& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Tariffs 0..2 tie often; open problems both ways; with `conditions`, also
// capacities, minimums, forbidden routes, a maximisation and tariffs of the
// added line.
problem::Problem RandomProblem(std::mt19937_64& rng, bool conditions) {
    problem::Problem made;
    made.rows = Draw(rng, 1, 5);
    made.cols = Draw(rng, 1, 5);
    const std::size_t cells = static_cast<std::size_t>(made.rows) * static_cast<std::size_t>(made.cols);
    for (std::size_t cell = 0; cell < cells; ++cell) made.cost.push_back(Draw(rng, 0, 2));
    for (int row = 0; row < made.rows; ++row) made.supply.push_back(Draw(rng, 0, 12));
    for (int col = 0; col < made.cols; ++col) made.demand.push_back(Draw(rng, 0, 12));
    if (!conditions) return made;
    problem::Conditions& given = made.conditions;
    given.maximise = Draw(rng, 0, 1) == 1;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const bool forbidden = Draw(rng, 1, 10) == 1;
        const std::int32_t minimum = !forbidden && Draw(rng, 1, 6) == 1 ? Draw(rng, 1, 3) : 0;
        given.forbidden.push_back(forbidden ? 1 : 0);
        given.minimum.push_back(minimum);
        given.capacity.push_back(Draw(rng, 1, 3) == 1 ? minimum + Draw(rng, 0, 6) : problem::kNoCapacity);
    }
    if (Draw(rng, 0, 1))
        for (int row = 0; row < made.rows; ++row) given.storage.push_back(Draw(rng, 0, 2));
    if (Draw(rng, 0, 1))
        for (int col = 0; col < made.cols; ++col) given.shortage.push_back(Draw(rng, 0, 2));
    return made;
}

// The tariff of a balanced cell in the problem's own terms: the added line's
// costs count against a maximum's profit.
std::int64_t OwnTariff(const problem::Problem& given, int row, int col) {
    const problem::Conditions& conditions = given.conditions;
    if (row < given.rows && col < given.cols) return given.Cost(row, col);
    const std::int64_t penalty = col >= given.cols ? (conditions.storage.empty() ? 0 : conditions.storage[row])
                                                    : (conditions.shortage.empty() ? 0 : conditions.shortage[col]);
    return conditions.maximise ? -penalty : penalty;
}

// The plan of a table keeps every bound and ships the solution's amounts;
// its total, summed here, is returned through `total`.
::testing::AssertionResult Feasible(const problem::Problem& given, const solver::Solution& solution,
                                    const solver::PlanTable& plan, Int128& total) {
    const solver::GridShape shape = solution.Shape();
    if (plan.amount.size() != shape.Cells()) return ::testing::AssertionFailure() << "wrong size";
    std::vector<std::int64_t> rowSum(static_cast<std::size_t>(shape.rows), 0);
    std::vector<std::int64_t> colSum(static_cast<std::size_t>(shape.cols), 0);
    total = 0;
    for (int row = 0; row < shape.rows; ++row)
        for (int col = 0; col < shape.cols; ++col) {
            const std::int64_t amount = plan.amount[shape.Index(row, col)];
            if (amount < 0) return ::testing::AssertionFailure() << "negative at " << row << "," << col;
            rowSum[row] += amount;
            colSum[col] += amount;
            total += static_cast<Int128>(amount) * OwnTariff(given, row, col);
            if (row >= given.rows || col >= given.cols) continue;
            const std::size_t cell = given.Index(row, col);
            const problem::Conditions& conditions = given.conditions;
            if (conditions.Forbidden(cell) && amount != 0) return ::testing::AssertionFailure() << "forbidden " << cell;
            if (amount < conditions.Minimum(cell)) return ::testing::AssertionFailure() << "below minimum " << cell;
            if (conditions.Capacity(cell) != problem::kNoCapacity && amount > conditions.Capacity(cell))
                return ::testing::AssertionFailure() << "above capacity " << cell;
        }
    if (rowSum != solution.supply || colSum != solution.demand)
        return ::testing::AssertionFailure() << "supplies or demands not met";
    return ::testing::AssertionSuccess();
}

// The cells alternate row and column links, signs alternate, the entering
// cell first with its sign, and the last cell closes back on its column.
::testing::AssertionResult IsCycle(const solver::OtherOptimum& other) {
    const auto& cycle = other.cycle;
    if (cycle.size() < 4 || cycle.size() % 2 != 0) return ::testing::AssertionFailure() << "length " << cycle.size();
    if (!(cycle.front().cell == other.entering)) return ::testing::AssertionFailure() << "does not start at the entering cell";
    for (std::size_t k = 0; k < cycle.size(); ++k) {
        const solver::SignedCell& here = cycle[k];
        const solver::SignedCell& next = cycle[(k + 1) % cycle.size()];
        if (here.sign + next.sign != 0) return ::testing::AssertionFailure() << "signs do not alternate at " << k;
        // From the entering cell the cycle goes along its column first.
        const bool alongColumn = k % 2 == 0;
        const bool linked = alongColumn ? here.cell.col == next.cell.col : here.cell.row == next.cell.row;
        if (!linked) return ::testing::AssertionFailure() << "cells " << k << " and " << k + 1 << " share no line";
    }
    return ::testing::AssertionSuccess();
}

solver::PlanTable TableOf(const solver::Solution& solution) {
    solver::PlanTable table;
    table.amount.assign(solution.Shape().Cells(), 0);
    table.occupied.assign(solution.Shape().Cells(), 0);
    for (const solver::PlanCell& cell : solution.plan) {
        table.amount[cell.cell] = cell.amount;
        table.occupied[cell.cell] = cell.inTree ? 1 : 0;
    }
    return table;
}

TEST(OtherOptimum, RandomProblemsShiftToAnotherFeasiblePlanOfTheSameTotal) {
    std::mt19937_64 rng(14122026);
    int found = 0;
    for (bool conditions : {false, true})
        for (int round = 0; round < 400; ++round) {
            const problem::Problem given = RandomProblem(rng, conditions);
            solver::SolveRecord record;
            const solver::SolveOutcome outcome = solver::Solve(given, {}, &record);
            if (outcome.status != solver::SolveStatus::Solved) continue;
            const solver::Solution& first = outcome.solution;
            const std::optional<solver::OtherOptimum> other = solver::FindOtherOptimum(given, first);
            SCOPED_TRACE(::testing::Message() << (conditions ? "with conditions" : "plain") << ", round " << round);
            ASSERT_EQ(other.has_value(), !record.otherOptimum.empty()) << "the record finds what the solution finds";
            if (!other) continue;
            ++found;
            Int128 firstTotal = 0, otherTotal = 0;
            ASSERT_TRUE(Feasible(given, first, TableOf(first), firstTotal));
            ASSERT_EQ(firstTotal, first.total);
            ASSERT_TRUE(Feasible(given, first, other->plan, otherTotal));
            EXPECT_EQ(otherTotal, first.total);
            EXPECT_GT(other->theta, 0);
            EXPECT_NE(other->plan.amount, TableOf(first).amount);
            EXPECT_TRUE(IsCycle(*other));
            EXPECT_EQ(record.otherOptimum.front().plan.amount, other->plan.amount);
            // The potentials still fit the other plan's tree.
            const solver::Solution shifted = solver::WithOtherPlan(first, *other);
            EXPECT_EQ(shifted.total, first.total);
            for (const solver::PlanCell& cell : shifted.plan) {
                if (!cell.inTree) continue;
                const solver::Cell at = shifted.Shape().CellOf(cell.cell);
                const bool forbidden = at.row < given.rows && at.col < given.cols &&
                                       given.conditions.Forbidden(given.Index(at.row, at.col));
                if (forbidden) continue;  // its tariff is M, the potentials' M parts carry it
                EXPECT_EQ(shifted.u[at.row] + shifted.v[at.col], OwnTariff(given, at.row, at.col)) << cell.cell;
            }
        }
    EXPECT_GT(found, 50) << "ties so common that many problems have another optimum";
}

// A unique optimum has no other plan, and a zero estimate whose cycle is
// blocked by a cell at its lower bound moves nothing.
TEST(OtherOptimum, NoneWhenNoShiftMovesThePlan) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> cost;
        std::vector<std::int32_t> supply, demand;
    };
    const Case cases[] = {
        {"unique optimum", {1, 5, 5, 1}, {10, 10}, {10, 10}},
        // Every plan costs the same, but the only free cell's cycle runs
        // through the zero shipment of a degenerate plan.
        {"degenerate tie", {1, 1, 1, 1}, {10, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        problem::Problem given;
        given.rows = 2;
        given.cols = 2;
        given.cost.assign(c.cost.begin(), c.cost.end());
        given.supply = c.supply;
        given.demand = c.demand;
        const solver::SolveOutcome outcome = solver::Solve(given);
        ASSERT_EQ(outcome.status, solver::SolveStatus::Solved) << c.name;
        EXPECT_FALSE(solver::FindOtherOptimum(given, outcome.solution).has_value()) << c.name;
    }
}

// The textbook's case: a cell at its capacity with a zero estimate falls,
// and the cell that grows is bounded by its own capacity.
TEST(OtherOptimum, ACellAtItsCapacityFallsWithinTheBoundsOfTheOthers) {
    problem::Problem given;
    given.rows = 2;
    given.cols = 2;
    given.cost = {1, 1, 1, 1};
    given.supply = {10, 10};
    given.demand = {10, 10};
    given.conditions.capacity = {6, problem::kNoCapacity, problem::kNoCapacity, 7};
    const solver::SolveOutcome outcome = solver::Solve(given);
    ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
    const solver::PlanCell& capped = outcome.solution.plan.front();
    ASSERT_EQ(capped, (solver::PlanCell{0, 6, false})) << "the case needs (1, 1) held at its capacity";
    const auto other = solver::FindOtherOptimum(given, outcome.solution);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->entering, (solver::Cell{0, 0}));
    EXPECT_EQ(other->cycle.front().sign, -1);
    Int128 total = 0;
    ASSERT_TRUE(Feasible(given, outcome.solution, other->plan, total));
    EXPECT_EQ(total, 20);
    // x11 = x22 in every plan of this table; x11 falls by all it holds, which
    // x22 (room up to 7) allows, and stays outside the tree at 0.
    EXPECT_EQ(other->theta, 6);
    EXPECT_EQ(other->plan.amount, (std::vector<std::int64_t>{0, 10, 10, 0}));
    EXPECT_EQ(other->plan.occupied, (std::vector<std::uint8_t>{0, 1, 1, 1}));
}

}  // namespace
