// Phase B: the first plan by the method asked for, written into the plan and
// the working storage, and, for the account, what the method did and what
// the other methods would have cost.
#include <algorithm>

#include "solve_state.h"
#include "solver/first_plans.h"
#include "worksheet/large_buffers.h"

namespace solver {

namespace {

// Under block search the minimum-element method takes an added line's cells
// last (phase_b_min_element.cpp says why); the classic rules keep the
// classic order.
BalancedTable TableOf(const SolveState& state) {
    const bool addedLast = state.options.entering == EnteringRule::BlockSearch;
    return {state.Shape(), state.cost, state.supply, state.demand, addedLast ? state.addedRow : -1,
            addedLast ? state.addedCol : -1};
}

// The cell the minimum-element method takes last (greatest cost, the last
// in row-major order among equals); for the other methods the last cell
// that ships. It stays in the position registers, which the degenerate
// completion may read.
Cell LastCellTaken(const SolveState& state, const std::vector<FirstPlanStep>& plan) {
    if (state.options.firstPlan != FirstPlanMethod::MinimumElement) return plan.empty() ? Cell{} : plan.back().cell;
    // An added line taken last ends at the table's last cell, in either case.
    const BalancedTable table = TableOf(state);
    if (table.lastRow >= 0 || table.lastCol >= 0) return {state.rows - 1, state.cols - 1};
    // The greatest cost first, then its last cell: two plain passes that
    // vectorize, where one pass keeping the index does not.
    const std::int32_t greatest = std::ranges::max(state.cost);
    const auto last = std::find(state.cost.rbegin(), state.cost.rend(), greatest);
    return state.Shape().CellOf(static_cast<std::size_t>(state.cost.rend() - last) - 1);
}

void RecordFirstPlan(SolveState& state, std::vector<FirstPlanStep> plan, std::vector<VogelChoice> vogel) {
    SolveRecord& record = *state.record;
    const BalancedTable table = TableOf(state);
    record.firstPlanMethod = state.options.firstPlan;
    record.firstPlanCost = PlanTotal(state);
    auto costBy = [&](FirstPlanMethod method) {
        return method == state.options.firstPlan ? record.firstPlanCost : FirstPlanCost(table, FirstPlan(method, table));
    };
    record.firstPlanCosts = {costBy(FirstPlanMethod::NorthWestCorner), costBy(FirstPlanMethod::MinimumElement),
                             costBy(FirstPlanMethod::Vogel)};
    record.firstPlan = std::move(plan);
    record.vogelChoices = std::move(vogel);
}

// An empty plan of the table's size. It is laid out only after the method
// has run, so that the plan and the method's working arrays (the cells in
// cost order: as large as the cost table) are never held at once.
void ClearPlan(SolveState& state) {
    state.occupied.clear();
    state.occupied.assign(state.Shape().Cells(), 0);
    state.amounts.Reset(static_cast<std::size_t>(state.rows + state.cols));
}

}  // namespace

std::vector<FirstPlanStep> FirstPlan(FirstPlanMethod method, const BalancedTable& table) {
    switch (method) {
        case FirstPlanMethod::NorthWestCorner: return NorthWestCornerPlan(table);
        case FirstPlanMethod::Vogel: return VogelPlan(table);
        case FirstPlanMethod::MinimumElement: break;
    }
    return MinimumElementPlan(table);
}

Int128 FirstPlanCost(const BalancedTable& table, const std::vector<FirstPlanStep>& plan) {
    Int128 total = 0;
    for (const FirstPlanStep& take : plan) total += static_cast<Int128>(take.amount) * table.Cost(take.cell.row, take.cell.col);
    return total;
}

void RunPhaseB(SolveState& state) {
    const BalancedTable table = TableOf(state);
    // Vogel's penalties are kept only where the account shows every table.
    std::vector<VogelChoice> vogel;
    const bool keepPenalties = state.record && state.record->detailed && state.options.firstPlan == FirstPlanMethod::Vogel;
    std::vector<FirstPlanStep> plan =
        keepPenalties ? VogelPlan(table, &vogel) : FirstPlan(state.options.firstPlan, table);
    ClearPlan(state);
    for (const FirstPlanStep& take : plan) {
        const std::size_t index = state.Index(take.cell.row, take.cell.col);
        state.amounts.Set(index, take.amount);
        state.occupied[index] = 1;
        state.storage.SupplyLeft[static_cast<std::size_t>(take.cell.row)] -= take.amount;
        state.storage.DemandLeft[static_cast<std::size_t>(take.cell.col)] -= take.amount;
    }
    const Cell last = LastCellTaken(state, plan);
    state.storage.PickRow = last.row;
    state.storage.PickCol = last.col;
    if (state.record) RecordFirstPlan(state, std::move(plan), std::move(vogel));
}

}  // namespace solver
