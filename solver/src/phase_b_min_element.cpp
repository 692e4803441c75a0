// The first plan by the minimum-element method. Cells are taken in order of
// increasing cost; each ships as much as its row's remaining supply and its
// column's remaining demand both allow.
#include <algorithm>

#include "large_buffers.h"
#include "solver/first_plans.h"

namespace solver {

namespace {

// Cells in the order the method takes them: by cost, and among equal costs in
// row-major order (the first met wins, as in a scan that keeps a strict
// minimum). Sorting once replaces a full scan per pass: a radix sort on the
// cost, sixteen bits a pass, low half first; each pass is stable, so equal
// costs keep the row-major order the cells start in. The high pass is left
// out when every cost shares its high half.
std::vector<std::uint32_t> CellsByCost(std::span<const std::int32_t> cost) {
    const std::size_t cells = cost.size();
    // Flipping the sign bit makes the signed cost order an unsigned one.
    auto key = [&](std::uint32_t cell) { return static_cast<std::uint32_t>(cost[cell]) ^ 0x80000000u; };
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
        ReserveLarge(to, cells);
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

}  // namespace

std::vector<FirstPlanStep> MinimumElementPlan(const BalancedTable& table) {
    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    std::vector<FirstPlanStep> taken;
    for (std::uint32_t index : CellsByCost(table.cost)) {
        const Cell cell = table.shape.CellOf(index);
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
