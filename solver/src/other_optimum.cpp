#include "solver/other_optimum.h"

#include <algorithm>
#include <limits>

namespace solver {

namespace {

constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max();

// A solved balanced table as the search reads it: tariffs and potentials in
// the problem's own terms (the estimate u + v - tariff is 0 on the tree),
// each cell's bounds and amount (fixed minimums included) and its place in
// the tree.
struct SolvedTable {
    GridShape shape;
    std::vector<WithM> tariff;
    std::vector<std::uint8_t> forbidden;
    std::vector<std::int64_t> lower;
    std::vector<std::int64_t> upper;  // kUnbounded for none
    std::vector<std::int64_t> amount;
    std::vector<std::uint8_t> inTree;
    std::vector<WithM> u;
    std::vector<WithM> v;

    WithM Estimate(Cell cell) const {
        const WithM& row = u[static_cast<std::size_t>(cell.row)];
        const WithM& col = v[static_cast<std::size_t>(cell.col)];
        const WithM& cost = tariff[shape.Index(cell)];
        return {row.m + col.m - cost.m, row.number + col.number - cost.number};
    }
};

std::vector<WithM> Potentials(const std::vector<std::int64_t>& numbers, const std::vector<std::int64_t>& mParts) {
    std::vector<WithM> potentials(numbers.size());
    for (std::size_t k = 0; k < numbers.size(); ++k) potentials[k] = {mParts.empty() ? 0 : mParts[k], numbers[k]};
    return potentials;
}

// The path in the tree from the column node of `cell` to its row node, as the
// cells it runs through; nodes are rows, then columns.
std::vector<Cell> TreePath(const SolvedTable& table, Cell cell) {
    const int rows = table.shape.rows;
    const int nodes = rows + table.shape.cols;
    std::vector<std::vector<int>> links(static_cast<std::size_t>(nodes));
    for (std::size_t index = 0; index < table.inTree.size(); ++index) {
        if (!table.inTree[index]) continue;
        const Cell at = table.shape.CellOf(index);
        links[static_cast<std::size_t>(at.row)].push_back(rows + at.col);
        links[static_cast<std::size_t>(rows + at.col)].push_back(at.row);
    }
    const int from = rows + cell.col;
    const int to = cell.row;
    std::vector<int> parent(static_cast<std::size_t>(nodes), -1);
    std::vector<int> queue{from};
    parent[static_cast<std::size_t>(from)] = from;
    for (std::size_t next = 0; next < queue.size() && parent[static_cast<std::size_t>(to)] < 0; ++next)
        for (int linked : links[static_cast<std::size_t>(queue[next])])
            if (parent[static_cast<std::size_t>(linked)] < 0) {
                parent[static_cast<std::size_t>(linked)] = queue[next];
                queue.push_back(linked);
            }
    std::vector<Cell> path;
    if (parent[static_cast<std::size_t>(to)] < 0) return path;  // not a spanning tree
    // Walked back from the row node; reversed so that it starts at the column.
    for (int node = to; node != from; node = parent[static_cast<std::size_t>(node)]) {
        const int other = parent[static_cast<std::size_t>(node)];
        path.push_back(node < rows ? Cell{node, other - rows} : Cell{other, node - rows});
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// How far a cell may move in the direction of its sign.
std::int64_t Room(const SolvedTable& table, const SignedCell& signedCell) {
    const std::size_t index = table.shape.Index(signedCell.cell);
    if (signedCell.sign < 0) return table.amount[index] - table.lower[index];
    return table.upper[index] == kUnbounded ? kUnbounded : table.upper[index] - table.amount[index];
}

std::optional<OtherOptimum> ShiftThrough(const SolvedTable& table, Cell entering) {
    const std::size_t index = table.shape.Index(entering);
    // A cell outside the tree sits at a bound: at its lower one it can only
    // grow, at its capacity only shrink.
    const int enteringSign = table.amount[index] == table.lower[index] ? 1 : -1;
    const std::vector<Cell> path = TreePath(table, entering);
    if (path.empty()) return std::nullopt;
    OtherOptimum other;
    other.entering = entering;
    other.cycle.push_back({entering, enteringSign});
    int sign = -enteringSign;
    for (const Cell& cell : path) {
        other.cycle.push_back({cell, sign});
        sign = -sign;
    }
    std::int64_t theta = kUnbounded;
    for (const SignedCell& cell : other.cycle) theta = std::min(theta, Room(table, cell));
    if (theta <= 0 || theta == kUnbounded) return std::nullopt;
    other.theta = theta;
    other.plan.amount = table.amount;
    other.plan.occupied = table.inTree;
    for (const SignedCell& cell : other.cycle) other.plan.amount[table.shape.Index(cell.cell)] += cell.sign * theta;
    // The entering cell keeps its bound when it reaches the other one; else it
    // joins the tree and the first cell along the cycle that reached a bound
    // leaves (the first, as the textbook reads the cycle from the entering cell).
    if (Room(table, other.cycle.front()) == theta) return other;
    other.plan.occupied[index] = 1;
    const auto leaving = std::find_if(other.cycle.begin() + 1, other.cycle.end(),
                                      [&](const SignedCell& cell) { return Room(table, cell) == theta; });
    other.plan.occupied[table.shape.Index(leaving->cell)] = 0;
    return other;
}

std::optional<OtherOptimum> Find(const SolvedTable& table) {
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t index = table.shape.Index(row, col);
            if (table.inTree[index] || table.forbidden[index] || table.Estimate({row, col}) != WithM{}) continue;
            if (auto other = ShiftThrough(table, {row, col})) return other;
        }
    return std::nullopt;
}

SolvedTable TableOf(const problem::Problem& problem, const Solution& solution) {
    const problem::Conditions& conditions = problem.conditions;
    SolvedTable table;
    table.shape = solution.Shape();
    const std::size_t cells = table.shape.Cells();
    table.tariff.assign(cells, {});
    table.forbidden.assign(cells, 0);
    table.lower.assign(cells, 0);
    table.upper.assign(cells, kUnbounded);
    table.amount.assign(cells, 0);
    table.inTree.assign(cells, 0);
    // The added line's tariffs are costs: a maximum counts them against its profit.
    const std::int64_t penaltySign = solution.maximise ? -1 : 1;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t cell = table.shape.Index(row, col);
            if (row >= problem.rows) {
                table.tariff[cell] = {0, conditions.shortage.empty() ? 0 : penaltySign * conditions.shortage[col]};
                continue;
            }
            if (col >= problem.cols) {
                table.tariff[cell] = {0, conditions.storage.empty() ? 0 : penaltySign * conditions.storage[row]};
                continue;
            }
            const std::size_t given = problem.Index(row, col);
            table.forbidden[cell] = conditions.Forbidden(given) ? 1 : 0;
            table.tariff[cell] = table.forbidden[cell] ? WithM{solution.maximise ? -1 : 1, 0} : WithM{0, problem.cost[given]};
            table.lower[cell] = conditions.Minimum(given);
            if (conditions.Capacity(given) != problem::kNoCapacity) table.upper[cell] = conditions.Capacity(given);
        }
    for (const PlanCell& cell : solution.plan) {
        table.amount[cell.cell] = cell.amount;
        table.inTree[cell.cell] = cell.inTree ? 1 : 0;
    }
    table.u = Potentials(solution.u, solution.uM);
    table.v = Potentials(solution.v, solution.vM);
    return table;
}

SolvedTable TableOf(const SolveRecord& record) {
    const ConditionsRecord& conditions = record.conditions;
    SolvedTable table;
    table.shape = record.Shape();
    const std::size_t cells = table.shape.Cells();
    table.tariff.resize(cells);
    table.forbidden.assign(cells, 0);
    table.lower.assign(cells, 0);
    table.upper.assign(cells, kUnbounded);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const Cell at = table.shape.CellOf(cell);
        const bool forbidden = !conditions.forbidden.empty() && conditions.forbidden[cell] != 0;
        table.forbidden[cell] = forbidden ? 1 : 0;
        table.tariff[cell] = forbidden ? WithM{conditions.maximise ? -1 : 1, 0} : WithM{0, record.cost[cell]};
        if (!conditions.minimum.empty() && at.row < record.enteredRows && at.col < record.enteredCols)
            table.lower[cell] = conditions.minimum[static_cast<std::size_t>(at.row) *
                                                       static_cast<std::size_t>(record.enteredCols) +
                                                   static_cast<std::size_t>(at.col)];
        // The record's capacities are what is left above the minimums.
        if (!conditions.capacity.empty() && conditions.capacity[cell] >= 0)
            table.upper[cell] = conditions.capacity[cell] + table.lower[cell];
    }
    table.amount = record.finalPlan.amount;
    table.inTree = record.finalPlan.occupied;
    table.u = Potentials(record.u, record.uM);
    table.v = Potentials(record.v, record.vM);
    return table;
}

}  // namespace

std::optional<OtherOptimum> FindOtherOptimum(const problem::Problem& problem, const Solution& solution) {
    if (solution.plan.empty() || solution.u.size() != static_cast<std::size_t>(solution.rows) ||
        solution.v.size() != static_cast<std::size_t>(solution.cols))
        return std::nullopt;
    return Find(TableOf(problem, solution));
}

Solution WithOtherPlan(const Solution& solution, const OtherOptimum& other) {
    Solution shifted = solution;
    shifted.plan.clear();
    for (std::size_t cell = 0; cell < other.plan.amount.size(); ++cell)
        if (other.plan.occupied[cell] || other.plan.amount[cell] != 0)
            shifted.plan.push_back({cell, other.plan.amount[cell], other.plan.occupied[cell] != 0});
    return shifted;
}

void RecordOtherOptimum(SolveRecord& record) {
    record.otherOptimum.clear();
    const std::size_t cells = record.Shape().Cells();
    if (record.finalPlan.amount.size() != cells || record.cost.size() != cells ||
        record.u.size() != static_cast<std::size_t>(record.rows) || record.v.size() != static_cast<std::size_t>(record.cols))
        return;
    if (auto other = Find(TableOf(record))) record.otherOptimum.push_back(std::move(*other));
}

}  // namespace solver
