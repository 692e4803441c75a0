// The solve of problems with conditions: random problems of every variant
// and their combinations against LEMON's NetworkSimplex with the same bounds,
// small cases worked out by hand, and conditions refused as given.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "conditions_on_core.h"
#include "lemon_bounded.h"
#include "problem/problem.h"
#include "solver/solve.h"

namespace {

using problem::Int128;
using solver::SolveStatus;

constexpr std::int32_t kM = -1;  // a forbidden route in the tables below

// A problem from a table, kM marking forbidden routes.
problem::Problem Make(std::vector<std::vector<std::int32_t>> tariffs, std::vector<std::int32_t> supply,
                      std::vector<std::int32_t> demand) {
    problem::Problem made;
    made.rows = static_cast<int>(tariffs.size());
    made.cols = static_cast<int>(tariffs[0].size());
    for (const auto& row : tariffs)
        for (std::int32_t tariff : row) {
            made.cost.push_back(tariff == kM ? 0 : tariff);
            made.conditions.forbidden.push_back(tariff == kM ? 1 : 0);
        }
    if (std::find(made.conditions.forbidden.begin(), made.conditions.forbidden.end(), 1) ==
        made.conditions.forbidden.end())
        made.conditions.forbidden.clear();
    made.supply = std::move(supply);
    made.demand = std::move(demand);
    return made;
}

void SetMinimum(problem::Problem& made, int row, int col, std::int32_t amount) {
    made.conditions.minimum.resize(made.cost.size(), 0);
    made.conditions.minimum[made.Index(row, col)] = amount;
}

void SetCapacity(problem::Problem& made, int row, int col, std::int32_t amount) {
    made.conditions.capacity.resize(made.cost.size(), problem::kNoCapacity);
    made.conditions.capacity[made.Index(row, col)] = amount;
}

// The plan keeps to every condition, ships exactly the balanced amounts, and
// its total is what the solution says; the potentials prove it optimal by
// complementary slackness with bounds (M parts compared first).
::testing::AssertionResult FeasibleAndOptimal(const problem::Problem& given, const solver::Solution& solution) {
    const problem::Conditions& conditions = given.conditions;
    const solver::GridShape shape = solution.Shape();
    std::vector<std::int64_t> amount(shape.Cells(), 0);
    for (const solver::PlanCell& cell : solution.plan) {
        if (cell.amount < 0) return ::testing::AssertionFailure() << "negative amount at " << cell.cell;
        amount[cell.cell] = cell.amount;
    }
    std::vector<std::int64_t> rowSum(static_cast<std::size_t>(shape.rows), 0), colSum(static_cast<std::size_t>(shape.cols), 0);
    Int128 total = 0;
    const std::int64_t sign = conditions.maximise ? -1 : 1;
    auto ownTariff = [&](int row, int col) -> std::int64_t {
        if (row < given.rows && col < given.cols) return given.Cost(row, col);
        const std::int64_t penalty = col >= given.cols ? (conditions.storage.empty() ? 0 : conditions.storage[row])
                                                        : (conditions.shortage.empty() ? 0 : conditions.shortage[col]);
        return sign * penalty;
    };
    for (int row = 0; row < shape.rows; ++row)
        for (int col = 0; col < shape.cols; ++col) {
            const std::int64_t x = amount[shape.Index(row, col)];
            rowSum[row] += x;
            colSum[col] += x;
            total += static_cast<Int128>(x) * ownTariff(row, col);
            if (row >= given.rows || col >= given.cols) continue;
            const std::size_t cell = given.Index(row, col);
            if (conditions.Forbidden(cell) && x != 0) return ::testing::AssertionFailure() << "ships along forbidden " << cell;
            if (x < conditions.Minimum(cell)) return ::testing::AssertionFailure() << "below minimum at " << cell;
            if (conditions.Capacity(cell) != problem::kNoCapacity && x > conditions.Capacity(cell))
                return ::testing::AssertionFailure() << "above capacity at " << cell;
        }
    if (rowSum != solution.supply || colSum != solution.demand) return ::testing::AssertionFailure() << "amounts do not balance";
    for (int row = 0; row < given.rows; ++row)
        if (solution.supply[row] != given.supply[row]) return ::testing::AssertionFailure() << "supply changed";
    for (int col = 0; col < given.cols; ++col)
        if (solution.demand[col] != given.demand[col]) return ::testing::AssertionFailure() << "demand changed";
    if (total != solution.total) return ::testing::AssertionFailure() << "total differs from the plan's";
    if (solution.u.empty() || solution.u[0] != 0) return ::testing::AssertionFailure() << "u(0) is not 0";
    // Slackness in cost terms: a route strictly inside its range has estimate
    // 0, one at 0 at most 0, one at its capacity at least 0; an overflow (M)
    // never pays, so u + v - M is at most 0 wherever there is one.
    auto potentialM = [&](const std::vector<std::int64_t>& parts, int at) { return parts.empty() ? 0 : parts[at]; };
    for (int row = 0; row < shape.rows; ++row)
        for (int col = 0; col < shape.cols; ++col) {
            const solver::WithM estimate{sign * (potentialM(solution.uM, row) + potentialM(solution.vM, col)),
                                         sign * (solution.u[row] + solution.v[col] - ownTariff(row, col))};
            const bool entered = row < given.rows && col < given.cols;
            const std::size_t cell = entered ? given.Index(row, col) : 0;
            const std::int64_t minimum = entered ? conditions.Minimum(cell) : 0;
            const std::int64_t capacity = entered ? conditions.Capacity(cell) : problem::kNoCapacity;
            const bool bounded = entered && (capacity != problem::kNoCapacity || conditions.Forbidden(cell));
            if (bounded && solver::WithM{estimate.m - 1, estimate.number + (sign * ownTariff(row, col))} > solver::WithM{})
                return ::testing::AssertionFailure() << "an overflow would pay at (" << row << "," << col << ")";
            if (entered && conditions.Forbidden(cell)) continue;
            const std::int64_t x = amount[shape.Index(row, col)] - minimum;
            const std::int64_t room = capacity == problem::kNoCapacity ? -1 : capacity - minimum;
            const bool atLower = x == 0;
            const bool atUpper = room >= 0 && x == room;
            const bool fine = (atLower && atUpper) || (atLower && estimate <= solver::WithM{}) ||
                              (atUpper && estimate >= solver::WithM{}) || estimate == solver::WithM{};
            if (!fine) return ::testing::AssertionFailure() << "estimate breaks optimality at (" << row << "," << col << ")";
        }
    return ::testing::AssertionSuccess();
}

// What the record tells agrees with the solution: one step per pivot, costs
// that never worsen, the final plan and total.
::testing::AssertionResult RecordAgrees(const solver::SolveRecord& record, const solver::Solution& solution,
                                        bool maximise) {
    if (static_cast<int>(record.steps.size()) != solution.pivots) return ::testing::AssertionFailure() << "steps";
    for (const solver::ImprovementStep& step : record.steps) {
        // A step whose estimate has an M part lowers the cost's M part; its
        // number may grow.
        const bool lowersM = step.estimateM != 0;
        const bool worse = !lowersM && (maximise ? step.costAfter < step.costBefore : step.costAfter > step.costBefore);
        if (worse) return ::testing::AssertionFailure() << "a step worsened the cost";
        if (record.detailed && !step.costChecked) return ::testing::AssertionFailure() << "cost not checked";
        if (step.boundReached != (step.leaving == step.entering)) return ::testing::AssertionFailure() << "bound";
    }
    // Each detailed step's plan is the one before shifted by theta along
    // the cycle, and the last one with the minimums is the final plan.
    if (record.detailed) {
        std::vector<std::int64_t> amounts = record.startingPlan.amount;
        for (const solver::ImprovementStep& step : record.steps) {
            for (const solver::SignedCell& along : step.cycle)
                amounts[solution.Shape().Index(along.cell)] += along.sign * step.theta;
            if (amounts != step.planAfter.amount) return ::testing::AssertionFailure() << "a step's plan";
            const bool enteringInTree = step.planAfter.occupied[solution.Shape().Index(step.entering)] != 0;
            if (!step.boundReached && !enteringInTree) return ::testing::AssertionFailure() << "entering cell's place";
        }
        const std::vector<std::int64_t>& minimum = record.conditions.minimum;
        for (int row = 0; row < record.rows; ++row)
            for (int col = 0; col < record.cols; ++col) {
                const bool entered = row < record.enteredRows && col < record.enteredCols;
                const std::int64_t fixed =
                    entered && !minimum.empty() ? minimum[static_cast<std::size_t>(row * record.enteredCols + col)] : 0;
                const std::size_t cell = solution.Shape().Index(row, col);
                if (amounts[cell] + fixed != record.finalPlan.amount[cell])
                    return ::testing::AssertionFailure() << "final plan at (" << row << "," << col << ")";
            }
    }
    if (record.total != solution.total || record.u != solution.u || record.v != solution.v)
        return ::testing::AssertionFailure() << "final numbers";
    for (const solver::PlanCell& cell : solution.plan)
        if (record.finalPlan.amount[cell.cell] != cell.amount || (record.finalPlan.occupied[cell.cell] != 0) != cell.inTree)
            return ::testing::AssertionFailure() << "final plan at " << cell.cell;
    return ::testing::AssertionSuccess();
}

std::int32_t Draw(std::mt19937_64& rng, std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
}

// Small problems where conditions bite: few distinct tariffs (ties, zero
// estimates), amounts that often leave no plan, each variant on or off.
problem::Problem RandomProblem(std::mt19937_64& rng) {
    problem::Problem made;
    made.rows = Draw(rng, 1, 5);
    made.cols = Draw(rng, 1, 5);
    const std::size_t cells = static_cast<std::size_t>(made.rows) * static_cast<std::size_t>(made.cols);
    const std::int32_t spread = Draw(rng, 0, 1) ? 3 : 30;
    for (std::size_t cell = 0; cell < cells; ++cell) made.cost.push_back(Draw(rng, -spread / 3, spread));
    for (int row = 0; row < made.rows; ++row) made.supply.push_back(Draw(rng, 0, 12));
    for (int col = 0; col < made.cols; ++col) made.demand.push_back(Draw(rng, 0, 12));
    problem::Conditions& conditions = made.conditions;
    conditions.maximise = Draw(rng, 0, 2) == 0;
    conditions.decimals = Draw(rng, 0, 3) == 0 ? Draw(rng, 1, problem::kMaxDecimals) : 0;
    const int forbiddenPercent = Draw(rng, 0, 1) ? Draw(rng, 5, 40) : 0;
    const int minimumPercent = Draw(rng, 0, 2) == 0 ? Draw(rng, 5, 30) : 0;
    const int capacityPercent = Draw(rng, 0, 1) ? Draw(rng, 10, 60) : 0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const bool forbidden = Draw(rng, 1, 100) <= forbiddenPercent;
        const std::int32_t minimum = !forbidden && Draw(rng, 1, 100) <= minimumPercent ? Draw(rng, 0, 4) : 0;
        const bool capped = Draw(rng, 1, 100) <= capacityPercent;
        conditions.forbidden.push_back(forbidden ? 1 : 0);
        conditions.minimum.push_back(minimum);
        conditions.capacity.push_back(capped ? minimum + Draw(rng, 0, 8) : problem::kNoCapacity);
    }
    if (!forbiddenPercent) conditions.forbidden.clear();
    if (!minimumPercent) conditions.minimum.clear();
    if (!capacityPercent) conditions.capacity.clear();
    if (Draw(rng, 0, 1))
        for (int row = 0; row < made.rows; ++row) conditions.storage.push_back(Draw(rng, -2, 9));
    if (Draw(rng, 0, 1))
        for (int col = 0; col < made.cols; ++col) conditions.shortage.push_back(Draw(rng, -2, 9));
    return made;
}

struct Method {
    solver::FirstPlanMethod firstPlan;
    solver::EnteringRule entering;
    bool smallestIndexOnly;
};

std::vector<Method> EveryMethod() {
    std::vector<Method> methods;
    for (auto firstPlan : {solver::FirstPlanMethod::NorthWestCorner, solver::FirstPlanMethod::MinimumElement,
                           solver::FirstPlanMethod::Vogel, solver::FirstPlanMethod::DoublePreference})
        for (auto entering : {solver::EnteringRule::Automatic, solver::EnteringRule::TextOrder,
                              solver::EnteringRule::BlockSearch, solver::EnteringRule::LargestEstimate,
                              solver::EnteringRule::AutomaticLargest})
            methods.push_back({firstPlan, entering, false});
    methods.push_back({solver::FirstPlanMethod::MinimumElement, solver::EnteringRule::BlockSearch, true});
    return methods;
}

TEST(ConditionsSolve, RandomProblemsAgreeWithNetworkSimplexByEveryMethod) {
    std::mt19937_64 rng(20261214);
    const std::vector<Method> methods = EveryMethod();
    int infeasibleSeen = 0, pivotsSeen = 0;
    for (int round = 0; round < 1500; ++round) {
        problem::Problem given = RandomProblem(rng);
        if (given.conditions.Plain()) given.conditions.maximise = true;
        const bench::LemonBoundedRun reference = bench::LemonBounded(given).Run();
        for (const Method& method : methods) {
            solver::SolveOptions options;
            options.firstPlan = method.firstPlan;
            options.entering = method.entering;
            options.smallestIndexRuleOnly = method.smallestIndexOnly;
            solver::SolveRecord record;
            const solver::SolveOutcome outcome = solver::Solve(given, options, &record);
            SCOPED_TRACE("round " + std::to_string(round) + ", first plan " + solver::FirstPlanName(method.firstPlan) +
                         ", rule " + solver::RuleName(method.entering));
            if (!reference.feasible) {
                ++infeasibleSeen;
                ASSERT_EQ(outcome.status, SolveStatus::NoFeasiblePlan) << outcome.reason;
                ASSERT_FALSE(outcome.reason.empty());
                continue;
            }
            ASSERT_EQ(outcome.status, SolveStatus::Solved) << outcome.reason;
            ASSERT_EQ(outcome.solution.total, Int128{reference.total});
            ASSERT_TRUE(FeasibleAndOptimal(given, outcome.solution));
            ASSERT_TRUE(RecordAgrees(record, outcome.solution, given.conditions.maximise));
            ASSERT_EQ(outcome.solution.maximise, given.conditions.maximise);
            ASSERT_EQ(outcome.solution.decimals, given.conditions.decimals);
            pivotsSeen += outcome.solution.pivots;
        }
    }
    // The generator reaches both outcomes and plans that need improving.
    EXPECT_GT(infeasibleSeen, 0);
    EXPECT_GT(pivotsSeen, 0);
}

// Without an account the rules run on the plain problems' method with the
// routes' bounds, from the minimum element's plan and from each of the
// other first plans; a first plan that cannot ship everything within them
// goes through a first phase of artificial routes. The smallest-index rule throughout checks its pivots on their
// own, and with narrow potentials of a tiny limit the shifts leave the
// 32-bit values time and again. The ranked rules keep each row's best cells
// across pivots, a cell at its capacity ranked by how much it gains going
// down; the text order and the automatic choice on these small tables stand
// for the largest estimate under bounds.
TEST(ConditionsSolve, SolveWithoutAccountAgreesWithNetworkSimplex) {
    struct Variant {
        solver::EnteringRule entering;
        bool smallestIndexOnly = false;
        std::int64_t narrowPotentialLimit = 0;  // 0: the default
        solver::FirstPlanMethod firstPlan = solver::FirstPlanMethod::MinimumElement;
    };
    const std::vector<Variant> variants = {
        {solver::EnteringRule::BlockSearch},
        {solver::EnteringRule::BlockSearch, true},
        {solver::EnteringRule::BlockSearch, false, 4},
        {solver::EnteringRule::LargestEstimate},
        {solver::EnteringRule::LargestEstimate, false, 4},
        {solver::EnteringRule::TextOrder},
        {solver::EnteringRule::Automatic},
        // The other first plans, each keeping to the bounds and leaving to
        // the first phase what they could not ship within them.
        {.entering = solver::EnteringRule::BlockSearch, .firstPlan = solver::FirstPlanMethod::NorthWestCorner},
        {.entering = solver::EnteringRule::LargestEstimate, .firstPlan = solver::FirstPlanMethod::Vogel},
        {.entering = solver::EnteringRule::BlockSearch, .firstPlan = solver::FirstPlanMethod::DoublePreference},
    };
    std::mt19937_64 rng(20261215);
    int infeasibleSeen = 0, pivotsSeen = 0;
    for (int round = 0; round < 3000; ++round) {
        problem::Problem given = RandomProblem(rng);
        if (given.conditions.Plain()) given.conditions.maximise = true;
        const bench::LemonBoundedRun reference = bench::LemonBounded(given).Run();
        for (std::size_t variant = 0; variant < variants.size(); ++variant) {
            solver::SolveOptions options;
            options.entering = variants[variant].entering;
            options.smallestIndexRuleOnly = variants[variant].smallestIndexOnly;
            options.firstPlan = variants[variant].firstPlan;
            if (variants[variant].narrowPotentialLimit != 0)
                options.narrowPotentialLimit = variants[variant].narrowPotentialLimit;
            const solver::SolveOutcome outcome = solver::Solve(given, options);
            SCOPED_TRACE("round " + std::to_string(round) + ", variant " + std::to_string(variant));
            if (!reference.feasible) {
                ++infeasibleSeen;
                ASSERT_EQ(outcome.status, SolveStatus::NoFeasiblePlan) << outcome.reason;
                continue;
            }
            ASSERT_EQ(outcome.status, SolveStatus::Solved) << outcome.reason;
            ASSERT_EQ(outcome.solution.total, Int128{reference.total});
            ASSERT_TRUE(FeasibleAndOptimal(given, outcome.solution));
            pivotsSeen += outcome.solution.pivots;
        }
    }
    EXPECT_GT(infeasibleSeen, 0);
    EXPECT_GT(pivotsSeen, 0);
}

// A larger table with every condition at once, by the fast rule and the
// largest estimate: the tree updates of long cycles and the block pricing;
// every third table has only three tariffs, for long runs of pivots by 0;
// the later tables cap half their routes tightly, so that cells go from one
// bound to the other while the ranked rule keeps its lists of best cells.
TEST(ConditionsSolve, LargerTablesAgreeWithNetworkSimplex) {
    std::mt19937_64 rng(7);
    for (int round = 0; round < 40; ++round) {
        // From round 20 on, half the routes have a small capacity.
        const int cappedInTen = round < 20 ? 1 : 5;
        const int capacityMax = round < 20 ? 30 : 8;
        problem::Problem given;
        given.rows = Draw(rng, 20, 60);
        given.cols = Draw(rng, 20, 60);
        const std::size_t cells = static_cast<std::size_t>(given.rows) * static_cast<std::size_t>(given.cols);
        for (std::size_t cell = 0; cell < cells; ++cell) {
            given.cost.push_back(round % 3 == 0 ? Draw(rng, 0, 2) : Draw(rng, 1, 100));
            const bool forbidden = Draw(rng, 1, 10) == 1;
            given.conditions.forbidden.push_back(forbidden ? 1 : 0);
            given.conditions.capacity.push_back(Draw(rng, 1, 10) <= cappedInTen ? Draw(rng, 0, capacityMax)
                                                                                : problem::kNoCapacity);
        }
        for (int row = 0; row < given.rows; ++row) given.supply.push_back(Draw(rng, 0, 100));
        for (int col = 0; col < given.cols; ++col) given.demand.push_back(Draw(rng, 0, 100));
        given.conditions.maximise = round % 2 == 1;
        const bench::LemonBoundedRun reference = bench::LemonBounded(given).Run();
        for (auto entering : {solver::EnteringRule::BlockSearch, solver::EnteringRule::LargestEstimate}) {
            solver::SolveOptions options;
            options.entering = entering;
            const solver::SolveOutcome outcome = solver::Solve(given, options);
            ASSERT_EQ(outcome.status == SolveStatus::Solved, reference.feasible) << outcome.reason;
            if (!reference.feasible) continue;
            ASSERT_EQ(outcome.solution.total, Int128{reference.total});
            ASSERT_TRUE(FeasibleAndOptimal(given, outcome.solution));
        }
    }
}

// A refusal's wording without the routes it names.
std::string Wording(const std::string& reason) { return reason.substr(0, reason.rfind("маршрут")); }

// The solution is an optimum of the M-method: no plan ships less along
// forbidden routes, and none of those that ship as little costs less on the
// other routes. LEMON, with a forbidden route at a tariff far above any
// total, finds both least figures as its optimum's quotient and remainder.
::testing::AssertionResult OptimalAtM(const problem::Problem& given, const solver::Solution& solution) {
    constexpr std::int64_t kBigM = std::int64_t{1} << 24;
    const std::int64_t sign = given.conditions.maximise ? -1 : 1;
    problem::Problem atM = given;
    for (std::size_t cell = 0; cell < given.cost.size(); ++cell)
        if (given.conditions.Forbidden(cell)) atM.cost.Set(cell, static_cast<std::int32_t>(sign * kBigM));
    atM.conditions.forbidden.clear();
    const bench::LemonBoundedRun reference = bench::LemonBounded(atM).Run();
    if (!reference.feasible) return ::testing::AssertionFailure() << "no plan even at M";
    const std::int64_t inCost = sign * reference.total;
    const std::int64_t leastForbidden = (inCost + kBigM / 2) / kBigM;
    const Int128 leastRest = inCost - leastForbidden * kBigM;
    std::int64_t forbidden = 0;
    Int128 rest = sign * solution.total;
    const solver::GridShape shape = solution.Shape();
    for (const solver::PlanCell& cell : solution.plan) {
        const solver::Cell at = shape.CellOf(cell.cell);
        if (at.row >= given.rows || at.col >= given.cols || !given.conditions.Forbidden(given.Index(at.row, at.col)))
            continue;
        forbidden += cell.amount;
        rest -= sign * static_cast<Int128>(cell.amount) * given.Cost(at.row, at.col);
    }
    if (forbidden != leastForbidden)
        return ::testing::AssertionFailure() << "ships " << forbidden << " along forbidden routes, " << leastForbidden
                                             << " would do";
    if (rest != leastRest) return ::testing::AssertionFailure() << "the other routes cost more than they could";
    return ::testing::AssertionSuccess();
}

// Forbidden routes read at M on the one method, without an account: most
// routes forbidden, so that the tree often needs one and the first plan often
// ships along them, and many problems have no plan without them. Capacities
// on a few problems only, where the first phase stands in for M. The bounded
// method (an account makes the solve take it) is the oracle for the refusal,
// its text and its routes, and for the potentials' M parts where the tree
// keeps a forbidden route; LEMON for the optimum.
TEST(ConditionsSolve, ForbiddenRoutesAtMAgreeWithTheBoundedMethodAndNetworkSimplex) {
    std::mt19937_64 rng(20261216);
    int treeHeldForbidden = 0, refusedOnForbidden = 0, sameRoutes = 0;
    for (int round = 0; round < 3000; ++round) {
        const bool larger = round % 10 == 0;
        problem::Problem given = RandomProblem(rng);
        if (larger) {
            given = problem::Problem{};
            given.rows = Draw(rng, 8, 30);
            given.cols = Draw(rng, 8, 30);
            for (int row = 0; row < given.rows; ++row) given.supply.push_back(Draw(rng, 0, 40));
            for (int col = 0; col < given.cols; ++col) given.demand.push_back(Draw(rng, 0, 40));
            for (int cell = 0; cell < given.rows * given.cols; ++cell) given.cost.push_back(Draw(rng, 1, 20));
            given.conditions.maximise = Draw(rng, 0, 2) == 0;
        }
        // Without minimums, so that the core can be asked on its own.
        given.conditions.minimum.clear();
        const std::size_t cells = given.cost.size();
        const int forbiddenPercent = Draw(rng, 40, 85);
        given.conditions.forbidden.assign(cells, 0);
        for (std::size_t cell = 0; cell < cells; ++cell)
            if (Draw(rng, 1, 100) <= forbiddenPercent) given.conditions.forbidden[cell] = 1;
        if (Draw(rng, 0, 4) != 0) given.conditions.capacity.clear();
        const bench::LemonBoundedRun reference = bench::LemonBounded(given).Run();
        for (auto entering : {solver::EnteringRule::BlockSearch, solver::EnteringRule::LargestEstimate}) {
            for (const bool smallestIndexOnly : {false, true}) {
                SCOPED_TRACE("round " + std::to_string(round) + ", rule " + solver::RuleName(entering) +
                             (smallestIndexOnly ? ", smallest index" : ""));
                solver::SolveOptions options;
                options.entering = entering;
                options.smallestIndexRuleOnly = smallestIndexOnly;
                const solver::SolveOutcome outcome = solver::Solve(given, options);
                solver::SolveRecord record;
                const solver::SolveOutcome bounded = solver::Solve(given, options, &record);
                ASSERT_EQ(outcome.status, bounded.status) << outcome.reason;
                if (!reference.feasible) {
                    ASSERT_EQ(outcome.status, SolveStatus::NoFeasiblePlan) << outcome.reason;
                    EXPECT_EQ(outcome.overForbidden, bounded.overForbidden);
                    EXPECT_EQ(Wording(outcome.reason), Wording(bounded.reason));
                    // With capacities the bounded method decides which condition to name.
                    if (!outcome.overForbidden || !given.conditions.capacity.empty()) continue;
                    ++refusedOnForbidden;
                    // Where several optima of the M-method ship along other
                    // forbidden routes the two may name other ones; the
                    // core's are those of an optimum of the M-method.
                    const std::optional<solver::CoreOutcome> core =
                        solver::SolveOnCore(given, {given.supply.begin(), given.supply.end()},
                                            {given.demand.begin(), given.demand.end()}, options);
                    ASSERT_TRUE(core.has_value());
                    ASSERT_TRUE(OptimalAtM(given, core->solution));
                    std::vector<solver::Cell> named;
                    for (const std::size_t cell : core->forbiddenShipped)
                        if (named.size() < 5) named.push_back(core->shape.CellOf(cell));
                    EXPECT_EQ(outcome.overRoutes, named);
                    sameRoutes += outcome.overRoutes == bounded.overRoutes ? 1 : 0;
                    continue;
                }
                ASSERT_EQ(outcome.status, SolveStatus::Solved) << outcome.reason;
                ASSERT_EQ(outcome.solution.total, Int128{reference.total});
                ASSERT_TRUE(FeasibleAndOptimal(given, outcome.solution));
                if (outcome.solution.uM.empty()) continue;
                ++treeHeldForbidden;
                // The same tree gives the same potentials; where another
                // optimal tree was reached both still prove the optimum.
                if (outcome.solution.plan.size() == bounded.solution.plan.size() &&
                    std::equal(outcome.solution.plan.begin(), outcome.solution.plan.end(),
                               bounded.solution.plan.begin(), [](const solver::PlanCell& a, const solver::PlanCell& b) {
                                   return a.cell == b.cell && a.amount == b.amount && a.inTree == b.inTree;
                               })) {
                    EXPECT_EQ(outcome.solution.u, bounded.solution.u);
                    EXPECT_EQ(outcome.solution.v, bounded.solution.v);
                    EXPECT_EQ(outcome.solution.uM, bounded.solution.uM);
                    EXPECT_EQ(outcome.solution.vM, bounded.solution.vM);
                }
            }
        }
    }
    EXPECT_GT(treeHeldForbidden, 0);
    EXPECT_GT(refusedOnForbidden, 0);
    // Most refusals name the very routes the bounded method names.
    EXPECT_GT(sameRoutes, refusedOnForbidden / 2);
}

struct HandCase {
    const char* name;
    problem::Problem given;
    SolveStatus status;
    Int128 total;                          // when solved
    std::vector<std::int64_t> plan;        // entered cells, row after row, when solved
    const char* reasonHas;                 // a piece of the reason when refused
};

// Worked out by hand, each in a line of the comment above it.
std::vector<HandCase> HandCases() {
    std::vector<HandCase> cases;
    // Consumer 2 is reached only from supplier 2 and takes all 20 of it;
    // supplier 1 then serves consumers 1 and 3: 20*1 + 10*2 + 20*4 = 120.
    cases.push_back({"forbidden routes leave one plan", Make({{2, kM, 4}, {3, 1, kM}}, {30, 20}, {10, 20, 20}),
                     SolveStatus::Solved, 120, {10, 0, 20, 0, 20, 0}, nullptr});
    // Supplier 1 can only serve consumer 1, who needs 3 of its 5.
    cases.push_back({"forbidden routes leave no plan", Make({{1, kM}, {kM, 2}}, {5, 5}, {3, 7}),
                     SolveStatus::NoFeasiblePlan, 0, {}, "без запрещённых перевозок"});
    // With x11 = a the plan is (a, 10-a / 10-a, a) and costs 60 - 2a: a as
    // large as route (2, 2) allows, 6: 48.
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
        SetCapacity(given, 1, 1, 6);
        cases.push_back({"a capacity binds", given, SolveStatus::Solved, 48, {6, 4, 4, 6}, nullptr});
    }
    // Supplier 1 can send at most 2 + 2 of its 10.
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
        SetCapacity(given, 0, 0, 2);
        SetCapacity(given, 0, 1, 2);
        cases.push_back({"capacities leave no plan", given, SolveStatus::NoFeasiblePlan, 0, {}, "не более"});
    }
    // Route (1, 2) carries at least 3: 10 - a >= 3, so a = 7: 60 - 14 = 46.
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
        SetMinimum(given, 0, 1, 3);
        cases.push_back({"a minimum binds", given, SolveStatus::Solved, 46, {7, 3, 3, 7}, nullptr});
    }
    // Supplier 1 must send 6 + 6 but has 10.
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
        SetMinimum(given, 0, 0, 6);
        SetMinimum(given, 0, 1, 6);
        cases.push_back({"minimums exceed a supply", given, SolveStatus::NoFeasiblePlan, 0, {}, "поставщика 1"});
    }
    // As profits the same plans bring 60 - 2a: a = 0, 60.
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
        given.conditions.maximise = true;
        cases.push_back({"a maximum", given, SolveStatus::Solved, 60, {0, 10, 10, 0}, nullptr});
    }
    // 10 of the 20 are kept; supplier 1 keeps k at 5 a unit and ships 10 - k,
    // supplier 2 ships k to consumer 2: 5 + 4(5 - k) + 3k + 5k = 25 + 4k, so
    // k = 0: 25 (with free storage the same plans cost 25 - k, 20 at k = 5).
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {5, 5});
        given.conditions.storage = {5, 0};
        cases.push_back({"storage tariffs", given, SolveStatus::Solved, 25, {5, 5, 0, 0}, nullptr});
    }
    // 10 of the 20 are not delivered; a unit short at consumer 2 costs 6, and
    // moving one there from consumer 1 costs 3 more than it saves: all 10 to
    // consumer 2, 5*4 + 5*3 = 35.
    {
        problem::Problem given = Make({{1, 4}, {2, 3}}, {5, 5}, {10, 10});
        given.conditions.shortage = {0, 6};
        cases.push_back({"shortage penalties", given, SolveStatus::Solved, 35, {0, 5, 0, 5}, nullptr});
    }
    // Profits, route (1, 2) forbidden, (2, 2) carries 8 (forced: only
    // supplier 2 reaches consumer 2). With x11 = a in [6, 8] the profit is
    // 98 + 2a; route (1, 1) at most 7: a = 7, 112.
    {
        problem::Problem given = Make({{7, kM, 3}, {4, 6, 2}}, {10, 10}, {8, 8, 4});
        given.conditions.maximise = true;
        SetCapacity(given, 0, 0, 7);
        cases.push_back({"a maximum with a forbidden route and a capacity", given, SolveStatus::Solved, 112,
                         {7, 0, 3, 1, 8, 1}, nullptr});
    }
    return cases;
}

TEST(ConditionsSolve, HandWorkedCasesByEveryMethod) {
    for (const HandCase& hand : HandCases())
        for (const Method& method : EveryMethod()) {
            SCOPED_TRACE(hand.name);
            solver::SolveOptions options;
            options.firstPlan = method.firstPlan;
            options.entering = method.entering;
            const solver::SolveOutcome outcome = solver::Solve(hand.given, options);
            ASSERT_EQ(outcome.status, hand.status) << outcome.reason;
            if (hand.status != SolveStatus::Solved) {
                EXPECT_NE(outcome.reason.find(hand.reasonHas), std::string::npos) << outcome.reason;
                continue;
            }
            EXPECT_EQ(outcome.solution.total, hand.total);
            for (int row = 0; row < hand.given.rows; ++row)
                for (int col = 0; col < hand.given.cols; ++col)
                    EXPECT_EQ(outcome.solution.Amount(row, col), hand.plan[hand.given.Index(row, col)])
                        << "(" << row + 1 << ", " << col + 1 << ")";
        }
}

// A route carrying only its minimum stays outside the tree; the plan shows
// the minimum added back. Potentials and estimates of a maximum read in
// profits: u + v = profit on the tree, no estimate of a free cell negative.
TEST(ConditionsSolve, MinimumsAddedBackAndMaximumInItsOwnTerms) {
    problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
    SetMinimum(given, 0, 1, 3);
    given.conditions.maximise = true;
    solver::SolveRecord record;
    const solver::SolveOutcome outcome = solver::Solve(given, {}, &record);
    ASSERT_EQ(outcome.status, SolveStatus::Solved) << outcome.reason;
    // Profit 60 - 2a at a = 0: (0, 10 / 10, 0).
    EXPECT_EQ(outcome.solution.total, 60);
    for (const solver::PlanCell& cell : outcome.solution.plan) {
        if (!cell.inTree) continue;
        const solver::Cell at = outcome.solution.Shape().CellOf(cell.cell);
        EXPECT_EQ(outcome.solution.u[at.row] + outcome.solution.v[at.col], given.Cost(at.row, at.col));
    }
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            if (outcome.solution.Occupied(row, col)) continue;
            EXPECT_GE(outcome.solution.u[row] + outcome.solution.v[col] - given.Cost(row, col), 0);
        }
    EXPECT_EQ(record.conditions.supplyBeforeMinimum, (std::vector<std::int64_t>{10, 10}));
    EXPECT_EQ(record.supply, (std::vector<std::int64_t>{7, 10}));
    EXPECT_EQ(record.cost, (std::vector<std::int32_t>{1, 4, 2, 3}));
}

TEST(ConditionsSolve, ForbiddenZeroOnlyWhereTheTreeNeedsIt) {
    // Supplier 1 reaches only consumer 1, supplier 2 only consumer 2: the
    // tree of 3 cells must take one forbidden route at 0, which gives the
    // potentials an M part.
    const problem::Problem given = Make({{2, kM}, {kM, 3}}, {4, 6}, {4, 6});
    solver::SolveRecord record;
    const solver::SolveOutcome outcome = solver::Solve(given, {}, &record);
    ASSERT_EQ(outcome.status, SolveStatus::Solved) << outcome.reason;
    EXPECT_EQ(outcome.solution.total, 26);
    ASSERT_EQ(outcome.solution.plan.size(), 3u);
    EXPECT_FALSE(outcome.solution.uM.empty());
    ASSERT_EQ(record.zeros.size(), 1u);
    EXPECT_TRUE(record.zeros[0].beyondBound);
}

struct BadCase {
    const char* name;
    void (*spoil)(problem::Problem&);
    const char* reason;
};

TEST(ConditionsSolve, BadConditionsAreRefusedNamingTheRoute) {
    const std::vector<BadCase> cases{
        {"capacity below minimum",
         [](problem::Problem& p) { SetMinimum(p, 1, 2, 5), SetCapacity(p, 1, 2, 4); },
         "Клетка (2, 3): наибольший объём перевозки 4 меньше наименьшего 5."},
        {"negative capacity", [](problem::Problem& p) { SetCapacity(p, 0, 1, -3); },
         "Клетка (1, 2): наибольший объём перевозки не может быть отрицательным (-3)."},
        {"negative minimum", [](problem::Problem& p) { SetMinimum(p, 1, 0, -1); },
         "Клетка (2, 1): наименьший объём перевозки не может быть отрицательным (-1)."},
        {"minimum on a forbidden route",
         [](problem::Problem& p) {
             p.conditions.forbidden.assign(p.cost.size(), 0);
             p.conditions.forbidden[p.Index(0, 2)] = 1;
             SetMinimum(p, 0, 2, 2);
         },
         "Клетка (1, 3): маршрут запрещён, а перевозка по нему не менее 2."},
        {"storage list too short", [](problem::Problem& p) { p.conditions.storage = {1}; },
         "Тарифов хранения задано 1, а поставщиков 2."},
        {"shortage list too long", [](problem::Problem& p) { p.conditions.shortage = {1, 2, 3, 4}; },
         "Штрафов за дефицит задано 4, а потребителей 3."},
        {"too many decimals", [](problem::Problem& p) { p.conditions.decimals = 7; },
         "У тарифов может быть не более 6 знаков после запятой."},
        {"capacity list of the wrong size", [](problem::Problem& p) { p.conditions.capacity = {1, 2}; },
         "Перевозки «не более»: задано 2 значений, а клеток в таблице 6."},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.name);
        problem::Problem given = Make({{1, 2, 3}, {4, 5, 6}}, {5, 5}, {3, 3, 4});
        bad.spoil(given);
        const solver::SolveOutcome outcome = solver::Solve(given, {});
        EXPECT_EQ(outcome.status, SolveStatus::BadConditions);
        EXPECT_EQ(outcome.reason, bad.reason);
    }
}

}  // namespace

namespace {

// Worked by hand, minimum element and the largest estimate. Route (2, 2)
// carries at most 6. The first plan: (1, 1) takes 10, (2, 2) its 6 and
// stays outside the tree at its capacity, the 4 left between supplier 2 and
// consumer 2 go beyond it at M; the tree needs a zero, at (1, 2). Then
// u = (0, M - 4), v = (1, 4): cell (2, 1) has estimate M - 5 (at capacity
// (2, 2) has M - 3, the wrong sign to enter), its cycle (2,1)+ (1,1)-
// (1,2)+ (2,2)- shifts 4, the excess on (2, 2) leaves: 6, 4 / 4, 6 at 48,
// u = (0, 1), v = (1, 4), and (2, 2) at its capacity has estimate 2 >= 0.
TEST(ConditionsSolve, RecordOfABoundedSolveWorkedByHand) {
    problem::Problem given = Make({{1, 4}, {2, 3}}, {10, 10}, {10, 10});
    SetCapacity(given, 1, 1, 6);
    solver::SolveOptions options;
    options.entering = solver::EnteringRule::LargestEstimate;
    solver::SolveRecord record;
    const solver::SolveOutcome outcome = solver::Solve(given, options, &record);
    ASSERT_EQ(outcome.status, SolveStatus::Solved) << outcome.reason;

    using Cells = std::vector<solver::Cell>;
    Cells firstCells;
    std::vector<std::int64_t> firstAmounts;
    for (const solver::FirstPlanStep& step : record.firstPlan) {
        firstCells.push_back(step.cell);
        firstAmounts.push_back(step.amount);
    }
    EXPECT_EQ(firstCells, (Cells{{0, 0}, {1, 1}, {1, 1}}));
    EXPECT_EQ(firstAmounts, (std::vector<std::int64_t>{10, 6, 4}));
    EXPECT_TRUE(record.firstPlan[2].beyondBound);
    EXPECT_FALSE(record.firstPlan[1].beyondBound);
    ASSERT_EQ(record.zeros.size(), 1u);
    EXPECT_EQ(record.zeros[0].cell, (solver::Cell{0, 1}));

    ASSERT_EQ(record.steps.size(), 1u);
    const solver::ImprovementStep& step = record.steps[0];
    EXPECT_EQ(step.u, (std::vector<std::int64_t>{0, -4}));
    EXPECT_EQ(step.uM, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(step.v, (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(step.entering, (solver::Cell{1, 0}));
    EXPECT_EQ(step.estimateM, 1);
    EXPECT_EQ(step.estimate, -5);
    Cells cycle;
    std::vector<int> signs;
    for (const solver::SignedCell& along : step.cycle) {
        cycle.push_back(along.cell);
        signs.push_back(along.sign);
    }
    EXPECT_EQ(cycle, (Cells{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(signs, (std::vector<int>{1, -1, 1, -1}));
    EXPECT_TRUE(step.cycle[3].beyondBound);  // the excess on (2, 2) is what leaves
    EXPECT_EQ(step.theta, 4);
    EXPECT_EQ(step.leaving, (solver::Cell{1, 1}));
    EXPECT_FALSE(step.boundReached);
    EXPECT_FALSE(step.enteringFromCapacity);

    EXPECT_EQ(record.u, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(record.v, (std::vector<std::int64_t>{1, 4}));
    EXPECT_TRUE(record.uM.empty());
    EXPECT_EQ(record.finalPlan.amount, (std::vector<std::int64_t>{6, 4, 4, 6}));
    EXPECT_EQ(record.finalPlan.occupied, (std::vector<std::uint8_t>{1, 1, 1, 0}));
    EXPECT_TRUE(record.zeroEstimates.empty());
    EXPECT_EQ(record.total, 48);
    EXPECT_EQ(record.conditions.capacity, (std::vector<std::int64_t>{-1, -1, -1, 6}));
    const std::vector<solver::PlanCell> plan{{0, 6, true}, {1, 4, true}, {2, 4, true}, {3, 6, false}};
    EXPECT_EQ(outcome.solution.plan, plan);
}

}  // namespace
