// A solved transportation problem as numbers: the balanced table, the optimal
// plan, the potentials and the total cost, as the solution window shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/grid_shape.h"
#include "worksheet/cell_text.h"

namespace solver {

using worksheet::Int128;

enum class Balancing { Balanced, AddedConsumer, AddedSupplier };

struct Solution {
    int enteredRows = 0;                 // as entered
    int enteredCols = 0;
    int rows = 0;                        // after balancing: one more row or column when one was added
    int cols = 0;
    Balancing balancing = Balancing::Balanced;
    std::vector<std::int64_t> supply;    // balanced, one per row
    std::vector<std::int64_t> demand;    // balanced, one per column
    std::vector<std::int64_t> amount;    // rows x cols, row after row
    std::vector<std::uint8_t> occupied;  // rows x cols: in the plan ("0" shipments included)
    std::vector<std::int64_t> u;         // row potentials, u(0) = 0
    std::vector<std::int64_t> v;         // column potentials
    Int128 total = 0;
    int pivots = 0;                      // times the plan was shifted along a cycle

    bool operator==(const Solution&) const = default;
    GridShape Shape() const { return {rows, cols}; }
    bool Occupied(int row, int col) const { return occupied[Shape().Index(row, col)] != 0; }
    std::int64_t Amount(int row, int col) const { return amount[Shape().Index(row, col)]; }
};

}  // namespace solver
