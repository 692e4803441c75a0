// The north-west corner method: from the top-left cell, each cell ships as
// much as its row's remaining supply and its column's remaining demand both
// allow, then the walk moves on past the line that ran out.
#include <algorithm>

#include "solver/first_plans.h"

namespace solver {

std::vector<FirstPlanStep> NorthWestCornerPlan(const BalancedTable& table) {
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

}  // namespace solver
