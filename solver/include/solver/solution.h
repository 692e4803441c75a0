// A solved transportation problem as numbers: the balanced table, the optimal
// plan, the potentials and the total cost, as the solution window shows them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "problem/number_text.h"
#include "solver/grid_shape.h"

namespace solver {

using problem::Int128;

enum class Balancing { Balanced, AddedConsumer, AddedSupplier };

// An occupied cell of the plan (row-major number) and what it ships.
struct PlanCell {
    std::size_t cell = 0;
    std::int64_t amount = 0;
    bool operator==(const PlanCell&) const = default;
};

struct Solution {
    int enteredRows = 0;                 // as entered
    int enteredCols = 0;
    int rows = 0;                        // after balancing: one more row or column when one was added
    int cols = 0;
    Balancing balancing = Balancing::Balanced;
    std::vector<std::int64_t> supply;    // balanced, one per row
    std::vector<std::int64_t> demand;    // balanced, one per column
    // The occupied cells ("0" shipments included) in row-major order: some
    // rows + cols of them however large the table, so the plan is kept
    // without its free cells.
    std::vector<PlanCell> plan;
    std::vector<std::int64_t> u;         // row potentials, u(0) = 0
    std::vector<std::int64_t> v;         // column potentials
    Int128 total = 0;
    int pivots = 0;                      // times the plan was shifted along a cycle

    bool operator==(const Solution&) const = default;
    GridShape Shape() const { return {rows, cols}; }
    bool Occupied(int row, int col) const { return Find(row, col) != plan.end(); }
    // 0 for a free cell.
    std::int64_t Amount(int row, int col) const {
        const auto found = Find(row, col);
        return found == plan.end() ? 0 : found->amount;
    }

private:
    std::vector<PlanCell>::const_iterator Find(int row, int col) const {
        const std::size_t cell = Shape().Index(row, col);
        const auto found = std::lower_bound(plan.begin(), plan.end(), cell,
                                            [](const PlanCell& occupied, std::size_t at) { return occupied.cell < at; });
        return found != plan.end() && found->cell == cell ? found : plan.end();
    }
};

}  // namespace solver
