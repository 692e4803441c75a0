// The program's own solutions pass the check at every step, and the plans
// next to an optimal one are judged as the optimal potentials certify.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>

#include "random_problems.h"
#include "solver/solve.h"
#include "solver/solve_record.h"
#include "solver_fixture.h"
#include "tutor/check.h"
#include "tutor/next_step.h"
#include "classic_sheet/problem_sheet.h"

namespace {

using solver::Cell;
using solver::SolveRecord;

tutor::StudentPlan StudentPlanOf(const SolveRecord& record, const solver::PlanTable& plan) {
    tutor::StudentPlan student{record.rows, record.cols, {}};
    for (std::size_t cell = 0; cell < plan.amount.size(); ++cell)
        student.cells.push_back({plan.amount[cell], plan.occupied[cell] != 0 || plan.amount[cell] != 0, {}, plan.occupied[cell] != 0});
    return student;
}

tutor::Potentials Written(const std::vector<std::int64_t>& values) { return {values.begin(), values.end()}; }

std::vector<std::optional<std::int64_t>> EstimatesOf(const SolveRecord& record, const solver::PlanTable& plan,
                                                     const std::vector<std::int64_t>& u, const std::vector<std::int64_t>& v) {
    std::vector<std::optional<std::int64_t>> estimates(plan.amount.size());
    for (int row = 0; row < record.rows; ++row)
        for (int col = 0; col < record.cols; ++col) {
            const std::size_t cell = record.Shape().Index(row, col);
            if (!plan.occupied[cell]) estimates[cell] = u[static_cast<std::size_t>(row)] + v[static_cast<std::size_t>(col)] - record.Cost(row, col);
        }
    return estimates;
}

std::string FirstMistake(const tutor::Verdict& verdict) { return verdict.ok() ? "" : verdict.mistakes.front().text; }

// The cells of the tree's path from a row to a column, found by a search of
// the test's own: with the cell (row, col) they close its cycle.
std::vector<Cell> TreePath(const SolveRecord& record, const solver::PlanTable& plan, int row, int col) {
    const int nodes = record.rows + record.cols;
    std::vector<int> parent(static_cast<std::size_t>(nodes), -1);
    std::queue<int> next;
    parent[static_cast<std::size_t>(row)] = row;
    next.push(row);
    while (!next.empty()) {
        const int node = next.front();
        next.pop();
        const bool isRow = node < record.rows;
        for (int across = 0; across < (isRow ? record.cols : record.rows); ++across) {
            const Cell cell = isRow ? Cell{node, across} : Cell{across, node - record.rows};
            const int other = isRow ? record.rows + across : across;
            if (plan.occupied[record.Shape().Index(cell)] && parent[static_cast<std::size_t>(other)] < 0) {
                parent[static_cast<std::size_t>(other)] = node;
                next.push(other);
            }
        }
    }
    std::vector<Cell> path;
    for (int node = record.rows + col; node != row; node = parent[static_cast<std::size_t>(node)]) {
        const int up = parent[static_cast<std::size_t>(node)];
        path.push_back(node < record.rows ? Cell{node, up - record.rows} : Cell{up, node - record.rows});
    }
    return path;  // from the column back to the row: its cells lose, gain, lose, ...
}

// Every pass of the solve: the plan before it, its potentials, its
// estimates with the claim that it is not optimal, and its cycle, θ and new plan.
void ExpectPassesCheck(const tutor::Task& task, const SolveRecord& record, int trial) {
    const solver::PlanTable* before = &record.startingPlan;
    for (const solver::ImprovementStep& step : record.steps) {
        const tutor::PlanCheck plan = tutor::CheckPlan(task, StudentPlanOf(record, *before));
        ASSERT_TRUE(plan.isBasic) << "trial " << trial << ": " << FirstMistake(plan.verdict);
        const tutor::Potentials u = Written(step.u);
        const tutor::Potentials v = Written(step.v);
        ASSERT_TRUE(tutor::CheckPotentials(task, plan.plan, u, v).ok()) << "trial " << trial;
        const tutor::Verdict estimates = tutor::CheckEstimates(task, plan.plan, u, v, EstimatesOf(record, *before, step.u, step.v),
                                                               tutor::OptimalityClaim::NotOptimal);
        ASSERT_TRUE(estimates.ok()) << "trial " << trial << ": " << FirstMistake(estimates);
        tutor::StudentCycle cycle{step.entering, {}, step.theta, StudentPlanOf(record, step.planAfter)};
        for (const solver::SignedCell& mark : step.cycle) cycle.marks.push_back({mark.cell, mark.sign});
        const tutor::Verdict shifted = tutor::CheckCycle(task, plan.plan, cycle);
        ASSERT_TRUE(shifted.ok()) << "trial " << trial << ": " << FirstMistake(shifted);
        before = &step.planAfter;
    }
}

// Each free cell of the optimal plan entered by 1 and by its whole θ along
// its cycle: a plan still, optimal exactly when the optimal potentials
// certify it (its every shipment on a cell of estimate 0). Each cell
// changed alone breaks a sum and is no plan.
void ExpectNeighboursJudged(const problem::Problem& problem, const SolveRecord& record, int trial) {
    const solver::PlanTable& optimal = record.finalPlan;
    const auto estimate = [&](Cell cell) {
        return record.u[static_cast<std::size_t>(cell.row)] + record.v[static_cast<std::size_t>(cell.col)] -
               record.Cost(cell.row, cell.col);
    };
    for (int row = 0; row < record.rows; ++row)
        for (int col = 0; col < record.cols; ++col) {
            const std::size_t at = record.Shape().Index(row, col);
            if (optimal.occupied[at]) {
                solver::PlanTable changed = optimal;
                changed.amount[at] += 1;
                ASSERT_EQ(tutor::JudgePlan(problem, StudentPlanOf(record, changed)).verdict, tutor::PlanVerdict::NotAPlan);
                continue;
            }
            const std::vector<Cell> path = TreePath(record, optimal, row, col);
            std::int64_t theta = std::numeric_limits<std::int64_t>::max();
            for (std::size_t k = 0; k < path.size(); k += 2) theta = std::min(theta, optimal.amount[record.Shape().Index(path[k])]);
            for (const std::int64_t shift : {std::int64_t{1}, theta}) {
                if (shift == 0 || shift > theta) continue;
                solver::PlanTable changed = optimal;
                changed.amount[at] = shift;
                changed.occupied[at] = 1;
                for (std::size_t k = 0; k < path.size(); ++k)
                    changed.amount[record.Shape().Index(path[k])] += k % 2 == 0 ? -shift : shift;
                bool certified = true;
                for (int r = 0; r < record.rows; ++r)
                    for (int c = 0; c < record.cols; ++c)
                        certified &= changed.amount[record.Shape().Index(r, c)] == 0 || estimate({r, c}) == 0;
                const tutor::Judgement judgement = tutor::JudgePlan(problem, StudentPlanOf(record, changed));
                ASSERT_EQ(judgement.verdict, certified ? tutor::PlanVerdict::Optimal : tutor::PlanVerdict::NotOptimal)
                    << "trial " << trial << ", cell " << row << "," << col << " by " << shift;
                // Shifted by less than θ the shipments close a cycle, and no
                // potentials hold on them all; by θ they are a tree again.
                if (!certified && shift == theta) {
                    ASSERT_TRUE(judgement.entering.has_value()) << "trial " << trial;
                }
            }
        }
}

TEST(TutorProperty, TheProgramsOwnSolutionsPassAndNeighboursAreJudgedByCertificate) {
    std::mt19937_64 rng(29);
    const solver::FirstPlanMethod methods[] = {solver::FirstPlanMethod::NorthWestCorner,
                                               solver::FirstPlanMethod::MinimumElement, solver::FirstPlanMethod::Vogel,
                                               solver::FirstPlanMethod::DoublePreference};
    const solver::EnteringRule rules[] = {solver::EnteringRule::TextOrder, solver::EnteringRule::LargestEstimate,
                                          solver::EnteringRule::BlockSearch};
    int passes = 0;
    int optimalNeighbours = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const testing_support::Problem drawn = testing_support::RandomProblem(rng, 6, 6);
        problem::Problem problem = classic_sheet::EnteredProblem(testing_support::SheetFor(drawn));
        // Every fourth a maximum: the tariffs are profits, the estimates' signs reversed.
        problem.conditions.maximise = trial % 4 == 3;
        solver::SolveOptions options;
        options.firstPlan = methods[trial % std::size(methods)];
        options.entering = rules[(trial / 3) % 3];
        SolveRecord record;
        ASSERT_EQ(solver::Solve(problem, options, &record).status, solver::SolveStatus::Solved);
        const tutor::Task task = tutor::TaskOf(problem);

        const tutor::Verdict first = tutor::CheckFirstPlan(task, StudentPlanOf(record, record.startingPlan), options.firstPlan);
        ASSERT_TRUE(first.ok()) << "trial " << trial << ": " << FirstMistake(first);
        ExpectPassesCheck(task, record, trial);
        if (HasFatalFailure()) return;
        passes += static_cast<int>(record.steps.size());

        const tutor::PlanCheck final = tutor::CheckPlan(task, StudentPlanOf(record, record.finalPlan));
        ASSERT_TRUE(final.isBasic) << "trial " << trial << ": " << FirstMistake(final.verdict);
        const tutor::Verdict claim = tutor::CheckEstimates(task, final.plan, Written(record.u), Written(record.v),
                                                           EstimatesOf(record, record.finalPlan, record.u, record.v),
                                                           tutor::OptimalityClaim::Optimal);
        ASSERT_TRUE(claim.ok()) << "trial " << trial << ": " << FirstMistake(claim);
        ASSERT_EQ(tutor::JudgePlan(problem, StudentPlanOf(record, record.finalPlan)).verdict, tutor::PlanVerdict::Optimal);
        optimalNeighbours += static_cast<int>(record.zeroEstimates.size());
        ExpectNeighboursJudged(problem, record, trial);
        if (HasFatalFailure()) return;
    }
    // Passes and other optima must have come up, or the test shows little.
    EXPECT_GT(passes, 300);
    EXPECT_GT(optimalNeighbours, 20);
}

// Routes with capacities, costs or profits: every pass of the bounded method
// whose plan keeps within the capacities (the first passes may still ship
// beyond them at the tariff M) passes the check, and the optimum is judged so.
TEST(TutorProperty, BoundedSolvesPassTheirChecks) {
    std::mt19937_64 rng(2029);
    int checkedPasses = 0;
    int fromCapacity = 0;
    int claims = 0;
    for (int trial = 0; trial < 800; ++trial) {
        problem::Problem problem;
        problem.rows = static_cast<int>(testing_support::Draw(rng, 1, 5));
        problem.cols = static_cast<int>(testing_support::Draw(rng, 1, 5));
        for (int cell = 0; cell < problem.rows * problem.cols; ++cell) {
            problem.cost.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, 1, 9)));
            problem.conditions.capacity.push_back(testing_support::Draw(rng, 0, 2) == 0
                                                      ? static_cast<std::int32_t>(testing_support::Draw(rng, 0, 6))
                                                      : problem::kNoCapacity);
        }
        for (int row = 0; row < problem.rows; ++row)
            problem.supply.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, 0, 10)));
        for (int col = 0; col < problem.cols; ++col)
            problem.demand.push_back(static_cast<std::int32_t>(testing_support::Draw(rng, 0, 10)));
        problem.conditions.maximise = trial % 3 == 0;
        SolveRecord record;
        if (solver::Solve(problem, {}, &record).status != solver::SolveStatus::Solved) continue;
        const tutor::Task task = tutor::TaskOf(problem);
        const solver::PlanTable* before = &record.startingPlan;
        for (const solver::ImprovementStep& step : record.steps) {
            const tutor::PlanCheck plan = tutor::CheckPlan(task, StudentPlanOf(record, *before));
            const bool withinBounds = plan.isPlan && step.uM.empty() && step.vM.empty();
            before = &step.planAfter;
            if (!withinBounds) continue;
            ++checkedPasses;
            fromCapacity += step.enteringFromCapacity ? 1 : 0;
            const tutor::Potentials u = Written(step.u);
            const tutor::Potentials v = Written(step.v);
            ASSERT_TRUE(tutor::CheckPotentials(task, plan.plan, u, v).ok()) << "trial " << trial;
            const tutor::Verdict estimates = tutor::CheckEstimates(task, plan.plan, u, v, {}, tutor::OptimalityClaim::NotOptimal);
            ASSERT_TRUE(estimates.ok()) << "trial " << trial << ": " << FirstMistake(estimates);
            tutor::StudentCycle cycle{step.entering, {}, step.theta, StudentPlanOf(record, step.planAfter)};
            for (const solver::SignedCell& mark : step.cycle) cycle.marks.push_back({mark.cell, mark.sign});
            if (step.boundReached) cycle.next.reset();  // the entering route itself reaches its other bound
            const tutor::Verdict shifted = tutor::CheckCycle(task, plan.plan, cycle);
            ASSERT_TRUE(shifted.ok()) << "trial " << trial << ": " << FirstMistake(shifted);
        }
        const tutor::PlanCheck final = tutor::CheckPlan(task, StudentPlanOf(record, record.finalPlan));
        ASSERT_TRUE(final.isPlan) << "trial " << trial << ": " << FirstMistake(final.verdict);
        // Potentials with an M part (a zero beyond a bound kept in the tree) are not a student's.
        if (record.uM.empty() && record.vM.empty()) {
            ++claims;
            const tutor::Verdict claim = tutor::CheckEstimates(task, final.plan, Written(record.u), Written(record.v), {},
                                                               tutor::OptimalityClaim::Optimal);
            ASSERT_TRUE(claim.ok()) << "trial " << trial << ": " << FirstMistake(claim);
        }
        ASSERT_EQ(tutor::JudgePlan(problem, StudentPlanOf(record, record.finalPlan)).verdict, tutor::PlanVerdict::Optimal);
    }
    EXPECT_GT(checkedPasses, 200);
    EXPECT_GT(fromCapacity, 0);
    EXPECT_GT(claims, 400);
}

// A first plan built taking, wherever the method ties, the last of the
// cells it may take (the program takes the first): the minimum element
// among equal tariffs, double preference among cells of as many marks and
// equal tariffs, Vogel's approximation among lines of equal penalty
// and their equal cheapest cells. Built here by a replay of the test's own.
tutor::StudentPlan LastChoicePlan(const tutor::Task& task, solver::FirstPlanMethod method) {
    std::vector<std::int64_t> supply = task.supply;
    std::vector<std::int64_t> demand = task.demand;
    tutor::StudentPlan plan{task.rows, task.cols, std::vector<tutor::PlanEntry>(task.Shape().Cells())};
    const auto open = [&](int row, int col) { return supply[static_cast<std::size_t>(row)] > 0 && demand[static_cast<std::size_t>(col)] > 0; };
    std::vector<int> marks(task.Shape().Cells(), 0);
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            bool leastInRow = true;
            bool leastInCol = true;
            for (int across = 0; across < task.cols; ++across) leastInRow = leastInRow && task.Cost({row, col}) <= task.Cost({row, across});
            for (int across = 0; across < task.rows; ++across) leastInCol = leastInCol && task.Cost({row, col}) <= task.Cost({across, col});
            marks[task.Shape().Index(row, col)] = int{leastInRow} + int{leastInCol};
        }
    for (;;) {
        std::vector<Cell> choices;
        if (method == solver::FirstPlanMethod::DoublePreference) {
            // The most marks first (given once, on the whole table), then the least tariff.
            const auto key = [&](Cell cell) { return std::pair(-marks[task.Shape().Index(cell)], task.Cost(cell)); };
            for (int row = 0; row < task.rows; ++row)
                for (int col = 0; col < task.cols; ++col) {
                    if (!open(row, col)) continue;
                    if (!choices.empty() && key({row, col}) < key(choices.front())) choices.clear();
                    if (choices.empty() || key({row, col}) == key(choices.front())) choices.push_back({row, col});
                }
        } else if (method == solver::FirstPlanMethod::MinimumElement) {
            for (int row = 0; row < task.rows; ++row)
                for (int col = 0; col < task.cols; ++col) {
                    if (!open(row, col)) continue;
                    if (!choices.empty() && task.Cost({row, col}) < task.Cost(choices.front())) choices.clear();
                    if (choices.empty() || task.Cost({row, col}) == task.Cost(choices.front())) choices.push_back({row, col});
                }
        } else {
            std::int64_t largest = std::numeric_limits<std::int64_t>::min();
            std::vector<std::vector<Cell>> lines;  // the open cells of each line of the largest penalty
            const auto consider = [&](std::vector<Cell> cells) {
                if (cells.empty()) return;
                std::sort(cells.begin(), cells.end(), [&](Cell a, Cell b) { return task.Cost(a) < task.Cost(b); });
                const std::int64_t penalty = cells.size() > 1 ? task.Cost(cells[1]) - task.Cost(cells[0]) : task.Cost(cells[0]);
                if (penalty > largest) largest = penalty, lines.clear();
                if (penalty == largest) lines.push_back(cells);
            };
            for (int row = 0; row < task.rows; ++row) {
                std::vector<Cell> cells;
                for (int col = 0; col < task.cols; ++col)
                    if (open(row, col)) cells.push_back({row, col});
                consider(cells);
            }
            for (int col = 0; col < task.cols; ++col) {
                std::vector<Cell> cells;
                for (int row = 0; row < task.rows; ++row)
                    if (open(row, col)) cells.push_back({row, col});
                consider(cells);
            }
            if (!lines.empty())
                for (const Cell cell : lines.back())
                    if (task.Cost(cell) == task.Cost(lines.back().front())) choices.push_back(cell);
        }
        if (choices.empty()) return plan;
        const Cell cell = choices.back();
        const std::int64_t amount = std::min(supply[static_cast<std::size_t>(cell.row)], demand[static_cast<std::size_t>(cell.col)]);
        supply[static_cast<std::size_t>(cell.row)] -= amount;
        demand[static_cast<std::size_t>(cell.col)] -= amount;
        plan.cells[task.Shape().Index(cell)] = {amount, true, {}, false};
    }
}

TEST(TutorProperty, EveryChoiceTheMethodLeavesOpenIsAccepted) {
    std::mt19937_64 rng(7);
    int differing = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const problem::Problem problem =
            classic_sheet::EnteredProblem(testing_support::SheetFor(testing_support::RandomProblem(rng, 6, 6)));
        const tutor::Task task = tutor::TaskOf(problem);
        for (const auto method : {solver::FirstPlanMethod::MinimumElement, solver::FirstPlanMethod::Vogel,
                                  solver::FirstPlanMethod::DoublePreference}) {
            const tutor::StudentPlan plan = LastChoicePlan(task, method);
            SolveRecord record;
            solver::SolveOptions options;
            options.firstPlan = method;
            ASSERT_EQ(solver::Solve(problem, options, &record).status, solver::SolveStatus::Solved);
            for (std::size_t cell = 0; cell < plan.cells.size(); ++cell)
                if (plan.cells[cell].amount != (record.startingPlan.occupied[cell] ? record.startingPlan.amount[cell] : 0)) {
                    ++differing;
                    break;
                }
            // The plan may lack the zeros of a degenerate plan: that is told
            // for the whole table, never as a step of the method.
            for (const tutor::Mistake& mistake : tutor::CheckFirstPlan(task, plan, method).mistakes)
                ASSERT_EQ(mistake.where, tutor::Place{}) << "trial " << trial << ": " << mistake.text;
        }
    }
    EXPECT_GT(differing, 100) << "the choices must have differed from the program's often";
}



tutor::StudentPlan Written(const tutor::Plan& plan) {
    tutor::StudentPlan student{plan.shape.rows, plan.shape.cols, {}};
    for (std::size_t cell = 0; cell < plan.amount.size(); ++cell)
        student.cells.push_back({plan.amount[cell], plan.inTree[cell] != 0 || plan.amount[cell] != 0, {}, plan.inTree[cell] != 0});
    return student;
}

// The next steps worked out from a plan, as hints and the guided mode give
// them: the first plan is the method's, each cycle and shift passes the
// check, each right pick of a cycle is taken and a wrong sign is not, and
// the passes end at the solver's optimum.
TEST(TutorProperty, NextStepsPassTheirChecksAndReachTheOptimum) {
    std::mt19937_64 rng(2929);
    const solver::FirstPlanMethod methods[] = {solver::FirstPlanMethod::NorthWestCorner,
                                               solver::FirstPlanMethod::MinimumElement, solver::FirstPlanMethod::Vogel,
                                               solver::FirstPlanMethod::DoublePreference};
    for (int trial = 0; trial < 300; ++trial) {
        const testing_support::Problem drawn = testing_support::RandomProblem(rng, 6, 6);
        problem::Problem problem = classic_sheet::EnteredProblem(testing_support::SheetFor(drawn));
        problem.conditions.maximise = trial % 4 == 3;
        const tutor::Task task = tutor::TaskOf(problem);
        const solver::FirstPlanMethod method = methods[trial % std::size(methods)];
        const std::optional<tutor::Plan> first = tutor::FirstPlanOf(task, method);
        ASSERT_TRUE(first.has_value()) << "trial " << trial;
        ASSERT_TRUE(tutor::CheckFirstPlan(task, Written(*first), method).ok())
            << "trial " << trial << ": " << FirstMistake(tutor::CheckFirstPlan(task, Written(*first), method));
        tutor::Plan plan = *first;
        int passes = 0;
        for (std::optional<Cell> entering = tutor::EnteringOf(task, plan); entering; entering = tutor::EnteringOf(task, plan)) {
            ASSERT_LT(++passes, 200) << "trial " << trial;
            const std::vector<tutor::MarkedCell> cycle = tutor::CycleOf(plan, *entering);
            for (const tutor::MarkedCell& pick : cycle) {
                ASSERT_FALSE(tutor::CheckCyclePick(task, plan, *entering, pick).has_value()) << "trial " << trial;
                const std::optional<tutor::Mistake> flipped = tutor::CheckCyclePick(task, plan, *entering, {pick.cell, -pick.sign});
                ASSERT_TRUE(flipped.has_value()) << "trial " << trial;
                ASSERT_EQ(flipped->where, (tutor::Place{pick.cell.row, pick.cell.col})) << flipped->text;
            }
            const tutor::Shift shift = tutor::ShiftAlong(plan, cycle);
            const tutor::Verdict verdict = tutor::CheckCycle(task, plan, {*entering, cycle, shift.theta, Written(shift.next)});
            ASSERT_TRUE(verdict.ok()) << "trial " << trial << ": " << FirstMistake(verdict);
            plan = shift.next;
        }
        const tutor::Judgement judgement = tutor::JudgePlan(problem, Written(plan));
        ASSERT_EQ(judgement.verdict, tutor::PlanVerdict::Optimal) << "trial " << trial;
        ASSERT_EQ(judgement.total, judgement.optimum) << "trial " << trial;
    }
}

}  // namespace
