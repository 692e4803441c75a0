// Phase E: the total cost of the final plan, and for the window the result
// line. Amounts and costs are exact; their products are summed in 128 bits,
// which no table we accept can overflow.
#include "solve_state.h"

namespace solver {

Int128 PlanTotal(const SolveState& state) {
    Int128 total = 0;
    state.amounts.ForEach([&](std::size_t cell, std::int64_t amount) { total += static_cast<Int128>(amount) * state.cost[cell]; });
    return total;
}

PlanTable SolveState::CurrentPlan() const {
    PlanTable plan{std::vector<std::int64_t>(occupied.size(), 0), {occupied.begin(), occupied.end()}};
    amounts.ForEach([&](std::size_t cell, std::int64_t amount) { plan.amount[cell] = amount; });
    return plan;
}

void RunPhaseE(SolveState& state) {
    state.total = PlanTotal(state);
    if (state.record) state.record->total = state.total;
    if (state.sheet) WriteResultsToWorksheet(state, state.total);
}

}  // namespace solver
