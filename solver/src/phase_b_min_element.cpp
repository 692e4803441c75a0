// The first plan by the minimum-element method. Cells are taken in order of
// increasing cost; each ships as much as its row's remaining supply and its
// column's remaining demand both allow.
#include <algorithm>

#include "solver/first_plans.h"

namespace solver {

namespace {

// Cells in the order the method takes them: by cost, and among equal costs in
// row-major order (the first met wins, as in a scan that keeps a strict
// minimum). Sorting once replaces a full scan per pass.
std::vector<std::uint64_t> CellsByCost(std::span<const std::int32_t> cost) {
    const std::size_t cells = cost.size();
    std::vector<std::uint64_t> order(cells);
    for (std::size_t index = 0; index < cells; ++index) {
        // Flipping the sign bit makes the signed cost order an unsigned one.
        const auto costKey = static_cast<std::uint32_t>(cost[index]) ^ 0x80000000u;
        order[index] = (static_cast<std::uint64_t>(costKey) << 32) | index;
    }
    std::sort(order.begin(), order.end());
    return order;
}

}  // namespace

std::vector<FirstPlanStep> MinimumElementPlan(const BalancedTable& table) {
    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    std::vector<FirstPlanStep> taken;
    for (std::uint64_t key : CellsByCost(table.cost)) {
        const Cell cell = table.shape.CellOf(static_cast<std::size_t>(key & 0xFFFFFFFFu));
        auto& supply = supplyLeft[static_cast<std::size_t>(cell.row)];
        auto& demand = demandLeft[static_cast<std::size_t>(cell.col)];
        // On a tie (d = s) the row gives its all, which exhausts row and
        // column together; a cell whose row or column has nothing left is
        // passed without a shipment.
        const std::int64_t amount = std::min(supply, demand);
        if (amount == 0) continue;
        supply -= amount;
        demand -= amount;
        taken.push_back({cell, amount});
    }
    return taken;
}

}  // namespace solver
