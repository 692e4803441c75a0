// The solve from numbers: the steps of phases.h in order, the result handed
// back as numbers.
#include "solver/solve.h"

#include <algorithm>

#include "conditions_solve.h"
#include "phases.h"
#include "sort_by_cell.h"
#include "solver/other_optimum.h"
#include "sparse_core.h"
#include "texts/russian.h"

namespace solver {

namespace {

bool ShapeIsWhole(const SolveInput& input) {
    if (input.rows < 1 || input.cols < 1) return false;
    const GridShape shape{input.rows, input.cols};
    return input.cost.size() == shape.Cells() && input.supply.size() == static_cast<std::size_t>(input.rows) &&
           input.demand.size() == static_cast<std::size_t>(input.cols);
}

bool AnyNegativeAmount(const SolveInput& input) {
    auto negative = [](std::int64_t value) { return value < 0; };
    return std::any_of(input.supply.begin(), input.supply.end(), negative) ||
           std::any_of(input.demand.begin(), input.demand.end(), negative);
}

SolveOutcome Refused(SolveStatus status, const char* reason) {
    SolveOutcome outcome;
    outcome.status = status;
    outcome.reason = reason;
    return outcome;
}

Solution SolutionOf(BalancedProblem& problem, ImprovedPlan& improved, GridShape entered, Int128 total) {
    Solution solution;
    solution.enteredRows = entered.rows;
    solution.enteredCols = entered.cols;
    solution.rows = problem.shape.rows;
    solution.cols = problem.shape.cols;
    solution.balancing = BalancingOf(entered, problem.shape);
    solution.total = total;
    solution.pivots = improved.pivots;
    solution.supply = std::move(problem.supply);
    solution.demand = std::move(problem.demand);
    const Plan& plan = improved.plan;
    // The few occupied cells in row-major order, without a pass over every cell.
    solution.plan.reserve(plan.amounts.Size());
    plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) { solution.plan.push_back({cell, amount}); });
    SortByCell(solution.plan, [](const PlanCell& cell) { return cell.cell; });
    solution.u = std::move(improved.u);
    solution.v = std::move(improved.v);
    return solution;
}

SolveInput InputOf(const problem::Problem& problem, problem::CostTable cost) {
    SolveInput input;
    input.rows = problem.rows;
    input.cols = problem.cols;
    input.cost = std::move(cost);
    input.supply.assign(problem.supply.begin(), problem.supply.end());
    input.demand.assign(problem.demand.begin(), problem.demand.end());
    return input;
}

// What the record tells after the solve, whichever method made it: another
// optimal plan, looked for only when some estimate is 0, and only in a
// detailed record. At 1000 x 1000 the search took 215 ms of the solution
// window's 361 ms solve (ui_bench SolveButton), for an account nobody may
// open: larger records leave it to OtherOptimumOf, when asked.
void FinishRecord(SolveRecord* record) {
    if (record && record->detailed && !record->zeroEstimates.empty()) RecordOtherOptimum(*record);
}

ImprovedPlan ImproveFirstPlan(const BalancedProblem& problem, const SolveOptions& options, SolveRecord* record) {
    FirstPlanOutcome first = BuildFirstPlan(problem, options.firstPlan, options.entering, record);
    Plan tree = CompleteDegeneratePlan(problem.shape, std::move(first.plan), first.lastTaken, record);
    return Improve(problem, std::move(tree), options, record);
}

SolveOutcome SolvedWithConditions(const problem::Problem& problem, const SolveOptions& options, SolveRecord* record) {
    SolveOutcome outcome = SolveWithConditions(problem, options, record);
    if (outcome.status == SolveStatus::Solved) FinishRecord(record);
    return outcome;
}

}  // namespace

const char* StatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved: return "solved";
        case SolveStatus::BadShape: return "bad-shape";
        case SolveStatus::NegativeAmount: return "negative-amount";
        case SolveStatus::BadConditions: return "bad-conditions";
        case SolveStatus::NoFeasiblePlan: return "no-feasible-plan";
    }
    return "?";
}

SolveOutcome Solve(SolveInput input, const SolveOptions& asked, SolveRecord* record) {
    if (!ShapeIsWhole(input)) return Refused(SolveStatus::BadShape, texts::kBadShape);
    if (AnyNegativeAmount(input)) return Refused(SolveStatus::NegativeAmount, texts::kNegativeAmount);
    if (record) *record = SolveRecord{};
    // A line an earlier solve added is no part of the problem as entered.
    // (The account of such a solve tells of the table it was given, the
    // added line included, and of no balancing: Balance records what it did.)
    const GridShape entered{input.rows - (input.addedRow >= 0 ? 1 : 0), input.cols - (input.addedCol >= 0 ? 1 : 0)};
    BalancedProblem problem = Balance(std::move(input), record);
    // An automatic entering rule is resolved by the balanced size.
    SolveOptions options = asked;
    options.entering = ResolveRule(options.entering, problem.shape.rows, problem.shape.cols);
    if (record) record->rule = options.entering;
    ImprovedPlan improved = SolvesOnSparseCore(problem.shape, asked, options.entering, record)
                                ? SolveOnSparseCore(problem, options)
                                : ImproveFirstPlan(problem, options, record);
    const Int128 total = PlanTotal(problem.cost, improved.plan.amounts);
    if (record) record->total = total;
    SolveOutcome outcome;
    outcome.solution = SolutionOf(problem, improved, entered, total);
    FinishRecord(record);
    return outcome;
}

SolveOutcome Solve(const problem::Problem& problem, const SolveOptions& options, SolveRecord* record) {
    if (!problem.conditions.Plain()) return SolvedWithConditions(problem, options, record);
    return Solve(InputOf(problem, problem::CostTable::CompactCopy(problem.cost)), options, record);
}

SolveOutcome Solve(problem::Problem&& problem, const SolveOptions& options, SolveRecord* record) {
    if (!problem.conditions.Plain()) return SolvedWithConditions(problem, options, record);
    problem::CostTable cost = std::move(problem.cost);
    problem.cost.clear();
    return Solve(InputOf(problem, std::move(cost)), options, record);
}

}  // namespace solver
