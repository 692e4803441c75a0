// Phase E: the total cost of the final plan, and for the window the result
// line. Amounts and costs are exact; their products are summed in 128 bits,
// which no table we accept can overflow.
#include "solve_state.h"

namespace solver {

Int128 PlanTotal(const SolveState& state) {
    Int128 total = 0;
    for (std::size_t cell = 0; cell < state.occupied.size(); ++cell)
        if (state.occupied[cell]) total += static_cast<Int128>(state.amount[cell]) * state.cost[cell];
    return total;
}

void RunPhaseE(SolveState& state) {
    state.total = PlanTotal(state);
    if (state.record) state.record->total = state.total;
    if (state.sheet) WriteResultsToWorksheet(state, state.total);
}

}  // namespace solver
