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
//
// Under route bounds only the routes that may carry something count: a
// forbidden route or one of capacity 0 is never marked and its tariff is no
// line's least. A cell ships no more than its capacity; a marked cell filled
// to it keeps its lines open and takes nothing more in the pass over the
// rest. What no route within its bound could take is the caller's to place.
#include <algorithm>
#include <limits>

#include "first_plan_minimum_element.h"
#include "problem/large_buffers.h"
#include "solver/first_plans.h"

namespace solver {

namespace {

// The least tariff of every row and of every column.
struct LineMinima {
    std::vector<std::int32_t> row;
    std::vector<std::int32_t> col;
};

// Whether the route may carry anything at all; every route of a table
// without bounds may (kWithinBounds false: the bounds are not read).
template <bool kWithinBounds>
bool MayCarry(const BalancedTable& table, int row, int col) {
    if constexpr (kWithinBounds) return table.bounds.Limit(table.shape.Index(row, col)) != 0;
    return true;
}

template <bool kWithinBounds>
LineMinima MinimaOf(const BalancedTable& table) {
    LineMinima minima{std::vector<std::int32_t>(static_cast<std::size_t>(table.shape.rows),
                                                std::numeric_limits<std::int32_t>::max()),
                      std::vector<std::int32_t>(static_cast<std::size_t>(table.shape.cols),
                                                std::numeric_limits<std::int32_t>::max())};
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            if (!MayCarry<kWithinBounds>(table, row, col)) continue;
            const std::int32_t cost = table.Cost(row, col);
            minima.row[row] = std::min(minima.row[row], cost);
            minima.col[col] = std::min(minima.col[col], cost);
        }
    return minima;
}

template <bool kWithinBounds>
int MarksOf(const BalancedTable& table, const LineMinima& minima, int row, int col) {
    if (!MayCarry<kWithinBounds>(table, row, col)) return 0;
    const std::int32_t cost = table.Cost(row, col);
    return (cost == minima.row[row] ? 1 : 0) + (cost == minima.col[col] ? 1 : 0);
}

template <bool kWithinBounds>
std::vector<std::uint8_t> Marks(const BalancedTable& table) {
    const LineMinima minima = MinimaOf<kWithinBounds>(table);
    std::vector<std::uint8_t> marks(table.shape.Cells());
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col)
            marks[table.shape.Index(row, col)] =
                static_cast<std::uint8_t>(MarksOf<kWithinBounds>(table, minima, row, col));
    return marks;
}

template <bool kWithinBounds>
std::vector<FirstPlanStep> PlanByMarks(const BalancedTable& table) {
    const LineMinima minima = MinimaOf<kWithinBounds>(table);
    // The marked cells in the order they are filled: a key holds the group
    // (two marks before one), the tariff (sign bit flipped, so that unsigned
    // order is the signed one) and the cell's index. A table has few marked
    // cells, about a row's and a column's worth, unless many tie.
    problem::LargeVector<std::uint64_t> keys;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const int marks = MarksOf<kWithinBounds>(table, minima, row, col);
            if (marks == 0) continue;
            const std::uint64_t group = marks == 2 ? 0 : 1;
            const std::uint64_t tariff = static_cast<std::uint32_t>(table.Cost(row, col)) ^ 0x80000000u;
            keys.push_back(group << 63 | tariff << 31 | table.shape.Index(row, col));
        }
    std::sort(keys.begin(), keys.end());

    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    std::vector<FirstPlanStep> taken;
    std::vector<std::size_t> filled;  // under bounds, the marked cells that shipped their whole capacity
    for (const std::uint64_t key : keys) {
        const std::size_t index = key & 0x7FFFFFFFu;
        const Cell cell = table.shape.CellOf(index);
        auto& supply = supplyLeft[static_cast<std::size_t>(cell.row)];
        auto& demand = demandLeft[static_cast<std::size_t>(cell.col)];
        std::int64_t amount = std::min(supply, demand);
        if (amount == 0) continue;
        if constexpr (kWithinBounds) {
            const std::int64_t limit = table.bounds.Limit(index);
            if (limit != RouteBounds::kUncapped && amount >= limit) {
                amount = limit;
                filled.push_back(index);
            }
        }
        supply -= amount;
        demand -= amount;
        taken.push_back({cell, amount});
    }
    // Every marked cell has now shipped all it could: its row or its column
    // is closed, or (under bounds) its capacity is filled. The rest of the
    // table by increasing tariff is the minimum-element method over what is
    // left, the filled cells passed over.
    const BalancedTable rest{table.shape, table.cost, supplyLeft, demandLeft, -1, -1, table.bounds};
    std::vector<FirstPlanStep> byTariff;
    if constexpr (kWithinBounds) {
        std::sort(filled.begin(), filled.end());
        byTariff = MinimumElementPlanAfter(rest, filled);
    } else {
        byTariff = MinimumElementPlan(rest);
    }
    taken.insert(taken.end(), byTariff.begin(), byTariff.end());
    return taken;
}

}  // namespace

std::vector<std::uint8_t> DoublePreferenceMarks(const BalancedTable& table) {
    return table.bounds.Any() ? Marks<true>(table) : Marks<false>(table);
}

std::vector<FirstPlanStep> DoublePreferencePlan(const BalancedTable& table) {
    return table.bounds.Any() ? PlanByMarks<true>(table) : PlanByMarks<false>(table);
}

}  // namespace solver
