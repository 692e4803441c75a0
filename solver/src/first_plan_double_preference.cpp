// The double-preference method. Every cell whose tariff is the least of its
// row gets a mark, and one more when it is also the least of its column:
// marks are given once, on the whole table, before anything ships. Cells of
// two marks are filled first, then cells of one, then the rest, each group
// by increasing tariff; each cell ships as much as its row's remaining
// supply and its column's remaining demand both allow.
//
// Ties: every cell of a line's least tariff is marked (a textbook marks them
// all; leaving some out would make the method depend on how the table is
// read). Within a group, of equal tariffs the first in row-major order is
// taken first, as the minimum-element method does. The zero tariffs of an
// added consumer or supplier count as any other, as in Vogel's
// approximation.
#include <algorithm>
#include <limits>

#include "problem/large_buffers.h"
#include "solver/first_plans.h"

namespace solver {

namespace {

// The least tariff of every row and of every column.
struct LineMinima {
    std::vector<std::int32_t> row;
    std::vector<std::int32_t> col;
};

LineMinima MinimaOf(const BalancedTable& table) {
    LineMinima minima{std::vector<std::int32_t>(static_cast<std::size_t>(table.shape.rows),
                                                std::numeric_limits<std::int32_t>::max()),
                      std::vector<std::int32_t>(static_cast<std::size_t>(table.shape.cols),
                                                std::numeric_limits<std::int32_t>::max())};
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::int32_t cost = table.Cost(row, col);
            minima.row[row] = std::min(minima.row[row], cost);
            minima.col[col] = std::min(minima.col[col], cost);
        }
    return minima;
}

int MarksOf(const BalancedTable& table, const LineMinima& minima, int row, int col) {
    const std::int32_t cost = table.Cost(row, col);
    return (cost == minima.row[row] ? 1 : 0) + (cost == minima.col[col] ? 1 : 0);
}

}  // namespace

std::vector<std::uint8_t> DoublePreferenceMarks(const BalancedTable& table) {
    const LineMinima minima = MinimaOf(table);
    std::vector<std::uint8_t> marks(table.shape.Cells());
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col)
            marks[table.shape.Index(row, col)] = static_cast<std::uint8_t>(MarksOf(table, minima, row, col));
    return marks;
}

std::vector<FirstPlanStep> DoublePreferencePlan(const BalancedTable& table) {
    const LineMinima minima = MinimaOf(table);
    // The marked cells in the order they are filled: a key holds the group
    // (two marks before one), the tariff (sign bit flipped, so that unsigned
    // order is the signed one) and the cell's index. A table has few marked
    // cells, about a row's and a column's worth, unless many tie.
    problem::LargeVector<std::uint64_t> keys;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const int marks = MarksOf(table, minima, row, col);
            if (marks == 0) continue;
            const std::uint64_t group = marks == 2 ? 0 : 1;
            const std::uint64_t tariff = static_cast<std::uint32_t>(table.Cost(row, col)) ^ 0x80000000u;
            keys.push_back(group << 63 | tariff << 31 | table.shape.Index(row, col));
        }
    std::sort(keys.begin(), keys.end());

    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    std::vector<FirstPlanStep> taken;
    for (const std::uint64_t key : keys) {
        const Cell cell = table.shape.CellOf(key & 0x7FFFFFFFu);
        auto& supply = supplyLeft[static_cast<std::size_t>(cell.row)];
        auto& demand = demandLeft[static_cast<std::size_t>(cell.col)];
        const std::int64_t amount = std::min(supply, demand);
        if (amount == 0) continue;
        supply -= amount;
        demand -= amount;
        taken.push_back({cell, amount});
    }
    // Every marked cell has now shipped all it could: its row or its column
    // is closed. The rest of the table by increasing tariff is the
    // minimum-element method over what is left.
    const BalancedTable rest{table.shape, table.cost, supplyLeft, demandLeft, -1, -1};
    const std::vector<FirstPlanStep> byTariff = MinimumElementPlan(rest);
    taken.insert(taken.end(), byTariff.begin(), byTariff.end());
    return taken;
}

}  // namespace solver
