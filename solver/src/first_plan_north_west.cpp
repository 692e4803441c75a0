// The north-west corner method: from the top-left cell, each cell ships as
// much as its row's remaining supply and its column's remaining demand both
// allow, then the walk moves on past the line that ran out.
#include <algorithm>

#include "solver/first_plans.h"

namespace solver {

namespace {

std::vector<FirstPlanStep> Staircase(const BalancedTable& table) {
    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    std::vector<FirstPlanStep> taken;
    int row = 0;
    int col = 0;
    while (row < table.shape.rows && col < table.shape.cols) {
        auto& supply = supplyLeft[row];
        auto& demand = demandLeft[col];
        const std::int64_t amount = std::min(supply, demand);
        if (amount > 0) taken.push_back({{row, col}, amount});
        supply -= amount;
        demand -= amount;
        // When the row and the column run out at once the walk moves right
        // first; the row has nothing left there, so it then moves down
        // without shipping. The plan is one cell short of a tree and the
        // degenerate completion adds the zero, as for any first plan. Lines
        // entered with nothing are passed the same way.
        if (demand == 0)
            ++col;
        else
            ++row;
    }
    return taken;
}

// Under route bounds the walk is no staircase: a forbidden route, or one
// filled to its capacity, leaves its row and its column both open, so the
// row goes on to the next column still open, and a column left open behind
// the walk is met again by the rows below. The cells are read row after row,
// each row from its first column still open, until the row has nothing
// left: the cells of closed columns would ship nothing and are passed over
// in a list of the open columns. Where no bound ever stops a cell this is
// the staircase itself.
std::vector<FirstPlanStep> RowAfterRowWithinBounds(const BalancedTable& table) {
    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    const int cols = table.shape.cols;
    constexpr int kEnd = -1;
    // The open columns in order: nextOpen[cols] is the first, kEnd ends them.
    std::vector<int> nextOpen(static_cast<std::size_t>(cols) + 1);
    int* last = &nextOpen[static_cast<std::size_t>(cols)];
    for (int col = 0; col < cols; ++col)
        if (demandLeft[static_cast<std::size_t>(col)] > 0) {
            *last = col;
            last = &nextOpen[static_cast<std::size_t>(col)];
        }
    *last = kEnd;
    std::vector<FirstPlanStep> taken;
    for (int row = 0; row < table.shape.rows; ++row) {
        auto& supply = supplyLeft[static_cast<std::size_t>(row)];
        int* link = &nextOpen[static_cast<std::size_t>(cols)];  // the link to the column read next
        while (supply > 0 && *link != kEnd) {
            const int col = *link;
            auto& demand = demandLeft[static_cast<std::size_t>(col)];
            std::int64_t amount = std::min(supply, demand);
            const std::int64_t limit = table.bounds.Limit(table.shape.Index(row, col));
            if (limit != RouteBounds::kUncapped) amount = std::min(amount, limit);
            if (amount > 0) {
                taken.push_back({{row, col}, amount});
                supply -= amount;
                demand -= amount;
            }
            if (demand == 0)
                *link = nextOpen[static_cast<std::size_t>(col)];
            else
                link = &nextOpen[static_cast<std::size_t>(col)];
        }
    }
    return taken;
}

}  // namespace

std::vector<FirstPlanStep> NorthWestCornerPlan(const BalancedTable& table) {
    return table.bounds.Any() ? RowAfterRowWithinBounds(table) : Staircase(table);
}

}  // namespace solver
