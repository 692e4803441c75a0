// Phase B: the first plan by the minimum-element method. Cells are taken in
// order of increasing cost; each ships as much as its row's remaining supply
// and its column's remaining demand both allow.
#include <algorithm>
#include <numeric>

#include "worksheet/large_buffers.h"
#include "solve_state.h"

namespace solver {

namespace {

// Cells in the order the method takes them: by cost, and among equal costs in
// row-major order (the first met wins, as in a scan that keeps a strict
// minimum). Sorting once replaces a full scan per pass: a radix sort on the
// cost, sixteen bits a pass, low half first; each pass is stable, so equal
// costs keep the row-major order the cells start in. The high pass is left
// out when every cost shares its high half.
std::vector<std::uint32_t> CellsByCost(const SolveState& state) {
    const std::size_t cells = state.cost.size();
    // Flipping the sign bit makes the signed cost order an unsigned one.
    auto key = [&](std::uint32_t cell) { return static_cast<std::uint32_t>(state.cost[cell]) ^ 0x80000000u; };
    std::uint32_t low = 0xFFFFFFFFu;
    std::uint32_t high = 0;
    for (std::uint32_t cell = 0; cell < cells; ++cell) {
        low = std::min(low, key(cell));
        high = std::max(high, key(cell));
    }
    // One pass scatters the cells, read in row-major order, by a half of
    // their cost; the first needs no list of the cells to read.
    auto scatter = [&](int shift, const std::vector<std::uint32_t>* from, std::vector<std::uint32_t>& to) {
        auto digit = [&](std::uint32_t cell) { return (key(cell) >> shift) & 0xFFFFu; };
        std::vector<std::size_t> start(65537, 0);
        worksheet::ReserveLarge(to, cells);
        to.resize(cells);
        if (from) {
            for (std::uint32_t cell : *from) ++start[digit(cell) + 1];
        } else {
            for (std::uint32_t cell = 0; cell < cells; ++cell) ++start[digit(cell) + 1];
        }
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        if (from) {
            for (std::uint32_t cell : *from) to[start[digit(cell)]++] = cell;
        } else {
            for (std::uint32_t cell = 0; cell < cells; ++cell) to[start[digit(cell)]++] = cell;
        }
    };
    std::vector<std::uint32_t> byLowHalf;
    scatter(0, nullptr, byLowHalf);
    if ((low >> 16) == (high >> 16)) return byLowHalf;
    std::vector<std::uint32_t> order;
    scatter(16, &byLowHalf, order);
    return order;
}

// Ships what both the row and the column still allow; on a tie (d = s) the row
// gives its all, which exhausts row and column together.
// Returns the amount shipped.
std::int64_t Allocate(SolveState& state, int row, int col) {
    auto& supplyLeft = state.storage.SupplyLeft[static_cast<std::size_t>(row)];
    auto& demandLeft = state.storage.DemandLeft[static_cast<std::size_t>(col)];
    if (demandLeft == 0 || supplyLeft == 0) return 0;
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
    return state.amount[index];
}

}  // namespace

void RunPhaseB(SolveState& state) {
    const std::vector<std::uint32_t> order = CellsByCost(state);
    // Once every supply is placed no later cell ships anything: the rest of
    // the order need not be read.
    std::int64_t unplaced = std::accumulate(state.supply.begin(), state.supply.end(), std::int64_t{0});
    for (std::uint32_t index : order) {
        if (unplaced == 0) break;
        const Cell cell = state.Shape().CellOf(index);
        unplaced -= Allocate(state, cell.row, cell.col);
    }
    // The last cell taken (greatest cost, last in row-major order among equals)
    // stays in the position registers; the degenerate-plan step may read it.
    const std::size_t last = order.back();
    const Cell lastCell = state.Shape().CellOf(last);
    state.storage.PickRow = lastCell.row;
    state.storage.PickCol = lastCell.col;
    if (state.record) state.record->firstPlanCost = PlanTotal(state);
}

}  // namespace solver
