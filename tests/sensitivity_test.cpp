// The sensitivity report against an independent optimum (LEMON's
// NetworkSimplex, bench/lemon_bounded.h) on random problems: the plan the
// solver reports costs the optimum at each end of every tariff's range; one
// unit beyond a finite end it does not, where the optimum is unique and not
// degenerate; and one more unit at a supplier or a consumer changes the
// optimum by what the report says. Plain problems, open both ways, with
// maximisation, decimals, forbidden routes and storage or shortage tariffs.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lemon_bounded.h"
#include "problem/problem.h"
#include "solver/sensitivity.h"
#include "solver/solve.h"

namespace {

using solver::Sensitivity;
using solver::Solution;

std::int64_t Draw(std::mt19937_64& rng, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
}

enum class Kind { Plain, Maximise, Forbidden, AddedLineTariffs, Decimals };

// Small tables of small tariffs: many ties, degenerate plans and zero estimates.
problem::Problem RandomProblem(std::mt19937_64& rng, Kind kind) {
    problem::Problem made;
    made.rows = static_cast<int>(Draw(rng, 1, 4));
    made.cols = static_cast<int>(Draw(rng, 1, 4));
    const std::int64_t largest = Draw(rng, 0, 1) ? 6 : 40;
    for (int cell = 0; cell < made.rows * made.cols; ++cell)
        made.cost.push_back(static_cast<std::int32_t>(Draw(rng, 0, largest)));
    for (int row = 0; row < made.rows; ++row) made.supply.push_back(static_cast<std::int32_t>(Draw(rng, 0, 9)));
    for (int col = 0; col < made.cols; ++col) made.demand.push_back(static_cast<std::int32_t>(Draw(rng, 0, 9)));
    // A third closed: the demands cut where the supplies add up.
    if (Draw(rng, 0, 2) == 0) {
        std::int64_t left = 0;
        for (const std::int32_t supply : made.supply) left += supply;
        for (int col = 0; col < made.cols; ++col) {
            const std::int64_t take = col + 1 == made.cols ? left : Draw(rng, 0, left);
            made.demand[static_cast<std::size_t>(col)] = static_cast<std::int32_t>(take);
            left -= take;
        }
    }
    problem::Conditions& conditions = made.conditions;
    switch (kind) {
        case Kind::Plain: break;
        case Kind::Maximise: conditions.maximise = true; break;
        case Kind::Forbidden:
            for (int cell = 0; cell < made.rows * made.cols; ++cell)
                conditions.forbidden.push_back(Draw(rng, 0, 3) == 0 ? 1 : 0);
            break;
        case Kind::AddedLineTariffs:
            for (int row = 0; row < made.rows; ++row) conditions.storage.push_back(static_cast<std::int32_t>(Draw(rng, 0, 9)));
            for (int col = 0; col < made.cols; ++col) conditions.shortage.push_back(static_cast<std::int32_t>(Draw(rng, 0, 9)));
            conditions.maximise = Draw(rng, 0, 1) == 1;
            break;
        case Kind::Decimals: conditions.decimals = 1; break;
    }
    return made;
}

std::optional<std::int64_t> Optimum(const problem::Problem& given) {
    const bench::LemonBoundedRun run = bench::LemonBounded(given).Run();
    return run.feasible ? std::optional(run.total) : std::nullopt;
}

// A tariff of the added line in the problem's terms: a storage or shortage
// cost, which counts against a profit.
std::int64_t AddedLineTariff(const problem::Problem& given, solver::Cell cell) {
    const auto& tariffs = cell.col >= given.cols ? given.conditions.storage : given.conditions.shortage;
    if (tariffs.empty()) return 0;
    const std::int64_t cost = tariffs[static_cast<std::size_t>(cell.col >= given.cols ? cell.row : cell.col)];
    return given.conditions.maximise ? -cost : cost;
}

std::int64_t Tariff(const problem::Problem& given, solver::Cell cell) {
    const bool entered = cell.row < given.rows && cell.col < given.cols;
    return entered ? given.Cost(cell.row, cell.col) : AddedLineTariff(given, cell);
}

// The reported plan's total under the problem's tariffs.
std::int64_t PlanTotal(const problem::Problem& given, const Solution& solution) {
    std::int64_t total = 0;
    for (const solver::PlanCell& shipped : solution.plan)
        total += shipped.amount * Tariff(given, solution.Shape().CellOf(shipped.cell));
    return total;
}

// Every free allowed cell's estimate is not 0 and the plan ships through
// rows + cols - 1 cells: the optimum is the one plan.
bool UniqueAndNotDegenerate(const problem::Problem& given, const Solution& solution, const Sensitivity& report) {
    if (report.degenerate) return false;
    for (int row = 0; row < solution.rows; ++row)
        for (int col = 0; col < solution.cols; ++col) {
            if (solution.Occupied(row, col)) continue;
            const bool entered = row < given.rows && col < given.cols;
            if (entered && given.conditions.Forbidden(given.Index(row, col))) continue;
            const std::int64_t tariff = Tariff(given, {row, col});
            if (solution.u[static_cast<std::size_t>(row)] + solution.v[static_cast<std::size_t>(col)] == tariff) return false;
        }
    return true;
}

// Whether the reported plan is optimal with the tariff of one cell set to value.
bool OptimalWith(problem::Problem given, const Solution& solution, std::size_t cell, std::int64_t value) {
    given.cost.Set(cell, static_cast<std::int32_t>(value));
    const std::optional<std::int64_t> optimum = Optimum(given);
    return optimum && *optimum == PlanTotal(given, solution);
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Plain: return "plain";
        case Kind::Maximise: return "maximise";
        case Kind::Forbidden: return "forbidden";
        case Kind::AddedLineTariffs: return "storage and shortage";
        case Kind::Decimals: return "decimals";
    }
    return "?";
}

TEST(SensitivityProperty, RangesHoldAtTheirEndsAndNotOneUnitBeyond) {
    std::mt19937_64 rng(31);
    int finiteEnds = 0;
    int beyondChecked = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const Kind kind = static_cast<Kind>(trial % 5);
        const problem::Problem given = RandomProblem(rng, kind);
        const solver::SolveOutcome outcome = solver::Solve(given);
        if (outcome.status != solver::SolveStatus::Solved) continue;
        const Solution& solution = outcome.solution;
        const Sensitivity report = solver::SensitivityOf(given, solution);
        ASSERT_EQ(report.status, solver::SensitivityStatus::Given);
        const bool strict = UniqueAndNotDegenerate(given, solution, report);
        for (std::size_t cell = 0; cell < report.costs.size(); ++cell) {
            const solver::TariffRange& range = report.costs[cell];
            SCOPED_TRACE(testing::Message() << KindName(kind) << ", trial " << trial << ", cell " << cell);
            ASSERT_EQ(range.defined, !given.conditions.Forbidden(cell));
            if (!range.defined) continue;
            const std::int64_t tariff = given.cost[cell];
            if (range.low) {
                ASSERT_LE(*range.low, tariff);
            }
            if (range.high) {
                ASSERT_GE(*range.high, tariff);
            }
            // Far beyond an open side, the plan is still optimal.
            ASSERT_TRUE(OptimalWith(given, solution, cell, range.low ? *range.low : tariff - 1000));
            ASSERT_TRUE(OptimalWith(given, solution, cell, range.high ? *range.high : tariff + 1000));
            finiteEnds += (range.low ? 1 : 0) + (range.high ? 1 : 0);
            if (!strict) continue;
            if (range.low) {
                ASSERT_FALSE(OptimalWith(given, solution, cell, *range.low - 1));
            }
            if (range.high) {
                ASSERT_FALSE(OptimalWith(given, solution, cell, *range.high + 1));
            }
            beyondChecked += (range.low ? 1 : 0) + (range.high ? 1 : 0);
        }
    }
    EXPECT_GT(finiteEnds, 3000);
    EXPECT_GT(beyondChecked, 1000);
}

TEST(SensitivityProperty, ChangesAreTheOptimumsForOneMoreUnit) {
    std::mt19937_64 rng(37);
    int checked = 0;
    int potentialsChecked = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const Kind kind = static_cast<Kind>(trial % 5);
        const problem::Problem given = RandomProblem(rng, kind);
        const solver::SolveOutcome outcome = solver::Solve(given);
        if (outcome.status != solver::SolveStatus::Solved) continue;
        const Sensitivity report = solver::SensitivityOf(given, outcome.solution);
        ASSERT_EQ(report.status, solver::SensitivityStatus::Given);
        const std::optional<std::int64_t> before = Optimum(given);
        ASSERT_TRUE(before.has_value());
        SCOPED_TRACE(testing::Message() << KindName(kind) << ", trial " << trial);
        auto changeWith = [&](int row, int col) {
            problem::Problem more = given;
            if (row >= 0) ++more.supply[static_cast<std::size_t>(row)];
            if (col >= 0) ++more.demand[static_cast<std::size_t>(col)];
            const std::optional<std::int64_t> after = Optimum(more);
            return after ? std::optional(*after - *before) : std::nullopt;
        };
        const bool potentialsAreChanges = !report.degenerate;
        if (report.balancing == solver::Balancing::Balanced) {
            ASSERT_EQ(report.pairChange.size(), static_cast<std::size_t>(given.rows * given.cols));
            for (int row = 0; row < given.rows; ++row)
                for (int col = 0; col < given.cols; ++col) {
                    const auto expected = changeWith(row, col);
                    ASSERT_EQ(report.pairChange[given.Index(row, col)], expected) << "A" << row + 1 << ", B" << col + 1;
                    ++checked;
                    if (potentialsAreChanges && expected) {
                        ASSERT_EQ(report.u[static_cast<std::size_t>(row)] + report.v[static_cast<std::size_t>(col)], *expected);
                        ++potentialsChecked;
                    }
                }
            continue;
        }
        for (int row = 0; row < given.rows; ++row) {
            const auto expected = changeWith(row, -1);
            ASSERT_EQ(report.supplierChange[static_cast<std::size_t>(row)], expected) << "A" << row + 1;
            ++checked;
            if (potentialsAreChanges && expected) {
                ASSERT_EQ(report.u[static_cast<std::size_t>(row)], *expected) << "A" << row + 1;
                ++potentialsChecked;
            }
        }
        for (int col = 0; col < given.cols; ++col) {
            const auto expected = changeWith(-1, col);
            ASSERT_EQ(report.consumerChange[static_cast<std::size_t>(col)], expected) << "B" << col + 1;
            ++checked;
            if (potentialsAreChanges && expected) {
                ASSERT_EQ(report.v[static_cast<std::size_t>(col)], *expected) << "B" << col + 1;
                ++potentialsChecked;
            }
        }
    }
    EXPECT_GT(checked, 5000);
    EXPECT_GT(potentialsChecked, 1000);
}

// Worked by hand. The classic exercise, optimum 435 (x12 = 5, x14 = 10,
// x22 = 10, x23 = 15, x31 = 5, x34 = 5; u = 0, 5, 7; v = −3, 2, 4, 11),
// unique and not degenerate. A1 → B2 ships at 2: cut out of the tree, it
// leaves v2, u2, v3 on one side, which move by the change δ of its tariff;
// A2 → B4 (estimate −4) then bounds δ below by −4, A3 → B2 and A3 → B3
// (−5) above by 5: from −2 to 7. A1 → B3 is free: from u1 + v3 = 4 up.
// Bounds on routes: no report. A table too large: no report.
TEST(Sensitivity, WorkedCasesAndWhereNoneIsGiven) {
    problem::Problem textbook;
    textbook.rows = 3;
    textbook.cols = 4;
    textbook.cost = {10, 2, 20, 11, 12, 7, 9, 20, 4, 14, 16, 18};
    textbook.supply = {15, 25, 10};
    textbook.demand = {5, 15, 15, 15};
    const solver::SolveOutcome solved = solver::Solve(textbook);
    ASSERT_EQ(solved.solution.total, 435);
    const Sensitivity report = solver::SensitivityOf(textbook, solved.solution);
    ASSERT_EQ(report.status, solver::SensitivityStatus::Given);
    EXPECT_FALSE(report.degenerate);
    EXPECT_EQ(report.costs[1], (solver::TariffRange{true, -2, 7}));
    EXPECT_EQ(report.costs[2], (solver::TariffRange{true, 4, std::nullopt}));
    EXPECT_EQ(report.u, (std::vector<std::int64_t>{0, 5, 7}));
    EXPECT_EQ(report.v, (std::vector<std::int64_t>{-3, 2, 4, 11}));

    problem::Problem bounded = textbook;
    bounded.conditions.capacity.assign(bounded.cost.size(), problem::kNoCapacity);
    bounded.conditions.capacity[1] = 10;
    const solver::SolveOutcome boundedSolved = solver::Solve(bounded);
    ASSERT_EQ(boundedSolved.status, solver::SolveStatus::Solved);
    EXPECT_EQ(solver::SensitivityOf(bounded, boundedSolved.solution).status, solver::SensitivityStatus::BoundedRoutes);

    problem::Problem large;
    large.rows = solver::kSensitivityLimit + 1;
    large.cols = 2;
    large.cost.assign(static_cast<std::size_t>(large.rows * large.cols), 1);
    large.supply.assign(static_cast<std::size_t>(large.rows), 1);
    large.demand = {large.rows, 0};
    const solver::SolveOutcome largeSolved = solver::Solve(large);
    ASSERT_EQ(largeSolved.status, solver::SolveStatus::Solved);
    const Sensitivity largeReport = solver::SensitivityOf(large, largeSolved.solution);
    EXPECT_EQ(largeReport.status, solver::SensitivityStatus::TooLarge);
    EXPECT_TRUE(largeReport.costs.empty());
}

}  // namespace
