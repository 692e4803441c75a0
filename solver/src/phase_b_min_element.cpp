// Phase B: the first plan by the minimum-element method. Cells are taken in
// order of increasing cost; each ships as much as its row's remaining supply
// and its column's remaining demand both allow.
#include <algorithm>

#include "solve_state.h"

namespace solver {

namespace {

// Cells in the order the method takes them: by cost, and among equal costs in
// row-major order (the first met wins, as in a scan that keeps a strict
// minimum). Sorting once replaces a full scan per pass.
std::vector<std::uint64_t> CellsByCost(const SolveState& state) {
    const std::size_t cells = state.cost.size();
    std::vector<std::uint64_t> order(cells);
    for (std::size_t index = 0; index < cells; ++index) {
        // Flipping the sign bit makes the signed cost order an unsigned one.
        const auto costKey = static_cast<std::uint32_t>(state.cost[index]) ^ 0x80000000u;
        order[index] = (static_cast<std::uint64_t>(costKey) << 32) | index;
    }
    std::sort(order.begin(), order.end());
    return order;
}

// Ships what both the row and the column still allow; on a tie (d = s) the row
// gives its all, which exhausts row and column together.
void Allocate(SolveState& state, int row, int col) {
    auto& supplyLeft = state.storage.SupplyLeft[static_cast<std::size_t>(row)];
    auto& demandLeft = state.storage.DemandLeft[static_cast<std::size_t>(col)];
    if (demandLeft == 0 || supplyLeft == 0) return;
    const std::size_t index = state.Index(row, col);
    if (demandLeft < supplyLeft) {
        state.amount[index] = demandLeft;
        supplyLeft -= demandLeft;
        demandLeft = 0;
    } else {
        state.amount[index] = supplyLeft;
        demandLeft -= supplyLeft;
        supplyLeft = 0;
    }
    state.occupied[index] = 1;
    if (state.record) state.record->firstPlan.push_back({{row, col}, state.amount[index]});
}

}  // namespace

void RunPhaseB(SolveState& state) {
    const std::vector<std::uint64_t> order = CellsByCost(state);
    for (std::uint64_t key : order) {
        const auto index = static_cast<std::size_t>(key & 0xFFFFFFFFu);
        const Cell cell = state.Shape().CellOf(index);
        Allocate(state, cell.row, cell.col);
    }
    // The last cell taken (greatest cost, last in row-major order among equals)
    // stays in the position registers; the degenerate-plan step may read it.
    const auto last = static_cast<std::size_t>(order.back() & 0xFFFFFFFFu);
    const Cell lastCell = state.Shape().CellOf(last);
    state.storage.PickRow = lastCell.row;
    state.storage.PickCol = lastCell.col;
    if (state.record) state.record->firstPlanCost = PlanTotal(state);
}

}  // namespace solver
