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

// What balancing added to a table entered as `entered` to make `solved`.
inline Balancing BalancingOf(GridShape entered, GridShape solved) {
    if (solved.cols > entered.cols) return Balancing::AddedConsumer;
    if (solved.rows > entered.rows) return Balancing::AddedSupplier;
    return Balancing::Balanced;
}

// An occupied cell of the plan (row-major number) and what it ships.
struct PlanCell {
    std::size_t cell = 0;
    std::int64_t amount = 0;
    // false for a shipment outside the tree of the plan: a route held at its
    // capacity, or one carrying only its fixed minimum. Only a problem with
    // such conditions has them.
    bool inTree = true;
    bool operator==(const PlanCell&) const = default;
};

// A number of the M-method: m * M + number, where M stands for a tariff
// larger than any that can be compared with it. Potentials and estimates of
// a plan that holds a forbidden route (or a shipment beyond a route's
// capacity) have an M part; they compare by it first.
struct WithM {
    std::int64_t m = 0;
    std::int64_t number = 0;
    auto operator<=>(const WithM&) const = default;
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

    // How the numbers read, from the problem's conditions. Tariffs, u, v and
    // the total are whole numbers of 10^-decimals. With maximise they are in
    // the problem's own terms: the total is the greatest profit, and
    // u(i) + v(j) is the profit of an occupied cell.
    int decimals = 0;
    bool maximise = false;
    // The M parts of u and v, empty when none has one (a forbidden route
    // left in the tree with a zero shipment).
    std::vector<std::int64_t> uM;
    std::vector<std::int64_t> vM;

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
