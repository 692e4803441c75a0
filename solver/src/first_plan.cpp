// The first plan by the method asked for, laid out as a plan, and, for the
// account, what the method did and, when the account asks, what the other
// methods would have cost.
#include <algorithm>

#include "phases.h"
#include "solver/first_plans.h"

namespace solver {

namespace {

// Under block search the minimum-element method takes an added line's cells
// last (first_plan_minimum_element.cpp says why); the classic rules keep the
// classic order.
BalancedTable TableOf(const BalancedProblem& problem, EnteringRule rule) {
    const bool addedLast = rule == EnteringRule::BlockSearch;
    return {problem.shape,
            problem.cost,
            problem.supply,
            problem.demand,
            addedLast ? problem.addedRow : -1,
            addedLast ? problem.addedCol : -1,
            problem.bounds};
}

Cell LastCellTaken(const BalancedTable& table, FirstPlanMethod method, const std::vector<FirstPlanStep>& plan) {
    if (method != FirstPlanMethod::MinimumElement) return plan.empty() ? Cell{} : plan.back().cell;
    // An added line taken last ends at the table's last cell, in either case.
    if (table.lastRow >= 0 || table.lastCol >= 0) return {table.shape.rows - 1, table.shape.cols - 1};
    // The greatest cost first, then its last cell: two plain passes that
    // vectorize, where one pass keeping the index does not.
    return table.cost.Visit([&](auto costs) {
        const auto greatest = std::ranges::max(costs);
        const auto last = std::find(costs.rbegin(), costs.rend(), greatest);
        return table.shape.CellOf(static_cast<std::size_t>(costs.rend() - last) - 1);
    });
}

void RecordFirstPlan(const BalancedTable& table, FirstPlanMethod method, Int128 cost, std::vector<FirstPlanStep> plan,
                     std::vector<VogelChoice> vogel, SolveRecord& record) {
    record.firstPlanMethod = method;
    record.firstPlanCost = cost;
    record.takenLastRow = table.lastRow;
    record.takenLastCol = table.lastCol;
    record.firstPlan = std::move(plan);
    record.vogelChoices = std::move(vogel);
    // The account names the marked cells where it shows every table.
    if (record.detailed && method == FirstPlanMethod::DoublePreference)
        record.preferenceMarks = DoublePreferenceMarks(table);
}

// The plan is laid out only after the method has run, so that the plan and
// the method's working arrays (the cells in cost order: as large as the cost
// table) are never held at once.
// A route filled to its capacity stays outside the tree, at that bound.
Plan LaidOut(GridShape shape, const std::vector<FirstPlanStep>& steps, const RouteBounds& bounds) {
    Plan plan;
    plan.occupied.assign(shape.Cells(), false);
    plan.amounts.Reset(static_cast<std::size_t>(shape.rows + shape.cols));
    for (const FirstPlanStep& take : steps) {
        const std::size_t cell = shape.Index(take.cell);
        if (take.amount == bounds.Limit(cell)) {
            plan.atCapacity.push_back(cell);
            continue;
        }
        plan.amounts.Set(cell, take.amount);
        plan.occupied[cell] = true;
    }
    return plan;
}

}  // namespace

std::vector<FirstPlanStep> FirstPlan(FirstPlanMethod method, const BalancedTable& table) {
    switch (method) {
        case FirstPlanMethod::NorthWestCorner: return NorthWestCornerPlan(table);
        case FirstPlanMethod::Vogel: return VogelPlan(table);
        case FirstPlanMethod::DoublePreference: return DoublePreferencePlan(table);
        case FirstPlanMethod::MinimumElement: break;
    }
    return MinimumElementPlan(table);
}

Int128 FirstPlanCost(const BalancedTable& table, const std::vector<FirstPlanStep>& plan) {
    Int128 total = 0;
    for (const FirstPlanStep& take : plan) total += static_cast<Int128>(take.amount) * table.Cost(take.cell.row, take.cell.col);
    return total;
}

FirstPlanCosts EveryFirstPlanCost(const SolveRecord& record) {
    const BalancedTable table{record.Shape(), record.cost,         record.supply,
                              record.demand,  record.takenLastRow, record.takenLastCol};
    auto costBy = [&](FirstPlanMethod method) {
        return method == record.firstPlanMethod ? record.firstPlanCost : FirstPlanCost(table, FirstPlan(method, table));
    };
    return {costBy(FirstPlanMethod::NorthWestCorner), costBy(FirstPlanMethod::MinimumElement),
            costBy(FirstPlanMethod::Vogel), costBy(FirstPlanMethod::DoublePreference)};
}

FirstPlanOutcome BuildFirstPlan(const BalancedProblem& problem, FirstPlanMethod method, EnteringRule rule,
                                SolveRecord* record) {
    const BalancedTable table = TableOf(problem, rule);
    // Vogel's penalties are kept only where the account shows every table.
    std::vector<VogelChoice> vogel;
    const bool keepPenalties = record && record->detailed && method == FirstPlanMethod::Vogel;
    std::vector<FirstPlanStep> steps = keepPenalties ? VogelPlan(table, &vogel) : FirstPlan(method, table);
    FirstPlanOutcome outcome{LaidOut(problem.shape, steps, problem.bounds), LastCellTaken(table, method, steps)};
    if (record)
        RecordFirstPlan(table, method, PlanTotal(problem.cost, outcome.plan.amounts), std::move(steps), std::move(vogel),
                        *record);
    return outcome;
}

FirstPlanOutcome BuildMinimumElementPlanFrom(const BalancedProblem& problem, EnteringRule rule,
                                             std::span<const std::size_t> firstCells) {
    const std::vector<FirstPlanStep> steps = MinimumElementPlanFrom(TableOf(problem, rule), firstCells);
    return {LaidOut(problem.shape, steps, problem.bounds), steps.empty() ? Cell{} : steps.back().cell};
}

}  // namespace solver
