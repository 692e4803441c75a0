/*
 * Treats a plan's basic cells as a graph: the table's rows and then its columns are the nodes, and
 * each basic cell is an edge between its row and its column. A union-find Forest counts connected
 * parts, which Spans, CellClosingCycle and Completed use. PotentialsOf solves u + v = tariff along
 * basic cells breadth-first, and Estimate and Improves judge a free route from those potentials.
 */
#include "tree.h"

#include <numeric>
#include <queue>

namespace tutor {

Forest::Forest(int rows, int cols)
    : rows_(rows), parent_(static_cast<std::size_t>(rows + cols)), parts_(rows + cols) {
    std::iota(parent_.begin(), parent_.end(), 0);
}

int Forest::Find(int node) {
    while (parent_[static_cast<std::size_t>(node)] != node) {
        const int up = parent_[static_cast<std::size_t>(node)];
        // Path halving: each visited node is pointed at its grandparent, which shortens later
        // searches.
        parent_[static_cast<std::size_t>(node)] = parent_[static_cast<std::size_t>(up)];
        node = up;
    }
    return node;
}

bool Forest::Joined(Cell cell) { return Find(cell.row) == Find(rows_ + cell.col); }

bool Forest::Join(Cell cell) {
    const int a = Find(cell.row);
    const int b = Find(rows_ + cell.col);
    if (a == b) return false;
    // Hangs the row's root under the column's root; each successful join leaves one part fewer.
    parent_[static_cast<std::size_t>(a)] = b;
    --parts_;
    return true;
}

bool BetweenBounds(const Task& task, Cell cell, std::int64_t amount) {
    const std::int64_t capacity = task.Capacity(cell);
    // Strict on both sides: with minimum 2 and capacity 5, amounts 3 and 4 qualify but 2 and 5 do
    // not; a negative capacity means no upper bound.
    return amount > task.Minimum(cell) && (capacity < 0 || amount < capacity);
}

bool AtCapacity(const Task& task, Cell cell, std::int64_t amount) {
    const std::int64_t capacity = task.Capacity(cell);
    // A capacity equal to the minimum is a fixed route and does not count as held at capacity.
    return capacity >= 0 && capacity > task.Minimum(cell) && amount == capacity;
}

bool Spans(const Plan& plan) {
    Forest forest(plan.shape.rows, plan.shape.cols);
    for (int row = 0; row < plan.shape.rows; ++row)
        for (int col = 0; col < plan.shape.cols; ++col)
            if (plan.InTree({row, col})) forest.Join({row, col});
    // One part means every row and column is linked; cycles are left to CellClosingCycle.
    return forest.Parts() == 1;
}

std::optional<Cell> CellClosingCycle(const Plan& plan) {
    Forest forest(plan.shape.rows, plan.shape.cols);
    for (int row = 0; row < plan.shape.rows; ++row)
        for (int col = 0; col < plan.shape.cols; ++col)
            if (plan.InTree({row, col}) && !forest.Join({row, col})) return Cell{row, col};
    return std::nullopt;
}

// Works on its own copy of the plan and marks the added cells in the copy's tree. A Join succeeds
// only between two parts, so an added cell never closes a cycle, and filling stops at the first
// row checked after one part is left.
Plan Completed(const Task& task, Plan plan) {
    Forest forest(plan.shape.rows, plan.shape.cols);
    for (int row = 0; row < plan.shape.rows; ++row)
        for (int col = 0; col < plan.shape.cols; ++col)
            if (plan.InTree({row, col})) forest.Join({row, col});
    // A forbidden route never joins the tree: lines that only forbidden
    // routes join keep potentials of their own, and those routes never enter.
    for (int row = 0; row < plan.shape.rows && forest.Parts() > 1; ++row)
        for (int col = 0; col < plan.shape.cols; ++col)
            if (!task.Forbidden({row, col}) && !plan.InTree({row, col}) && forest.Join({row, col}))
                plan.inTree[plan.shape.Index(row, col)] = 1;
    return plan;
}

TreePotentials PotentialsOf(const Task& task, const Plan& plan) {
    const int rows = plan.shape.rows;
    const int cols = plan.shape.cols;
    TreePotentials potentials{std::vector<std::int64_t>(static_cast<std::size_t>(rows), 0),
                              std::vector<std::int64_t>(static_cast<std::size_t>(cols), 0)};
    // Marks which row and column nodes already have a potential.
    std::vector<std::uint8_t> found(static_cast<std::size_t>(rows + cols), 0);
    // Each part of the tree from its first line, which is set to 0 (u1 = 0
    // for a tree that spans), and on along its cells in breadth.
    for (int start = 0; start < rows + cols; ++start) {
        if (found[static_cast<std::size_t>(start)]) continue;
        found[static_cast<std::size_t>(start)] = 1;
        std::queue<int> next;
        next.push(start);
        while (!next.empty()) {
            const int node = next.front();
            next.pop();
            const bool isRow = node < rows;
            const int count = isRow ? cols : rows;
            for (int across = 0; across < count; ++across) {
                const Cell cell = isRow ? Cell{node, across} : Cell{across, node - rows};
                const int other = isRow ? rows + across : across;
                if (!plan.InTree(cell) || found[static_cast<std::size_t>(other)]) continue;
                found[static_cast<std::size_t>(other)] = 1;
                const std::int64_t tariff = task.Cost(cell);
                // From a row, v = tariff − u; from a column, u = tariff − v. With u1 = 0 and
                // tariff 7 at row 1, column 1, v1 = 7; a tariff of 4 at row 2, column 1 then gives
                // u2 = −3.
                if (isRow) potentials.v[static_cast<std::size_t>(cell.col)] = tariff - potentials.u[static_cast<std::size_t>(cell.row)];
                else potentials.u[static_cast<std::size_t>(cell.row)] = tariff - potentials.v[static_cast<std::size_t>(cell.col)];
                next.push(other);
            }
        }
    }
    return potentials;
}

std::int64_t Estimate(const Task& task, const TreePotentials& potentials, Cell cell) {
    // With u = 0, v = 7 and tariff 5, the estimate is 2.
    return potentials.u[static_cast<std::size_t>(cell.row)] + potentials.v[static_cast<std::size_t>(cell.col)] -
           task.Cost(cell);
}

bool Improves(const Task& task, const Plan& plan, Cell cell, std::int64_t estimate) {
    if (plan.InTree(cell) || task.Forbidden(cell)) return false;
    const std::int64_t amount = plan.Amount(cell);
    const std::int64_t capacity = task.Capacity(cell);
    if (capacity >= 0 && capacity == task.Minimum(cell)) return false;  // a fixed route cannot move
    // Costs improve by a positive estimate, profits by a negative one; a
    // route at its capacity can only lose, which reverses the sign.
    const bool wantsPositive = task.maximise == AtCapacity(task, cell, amount);
    return wantsPositive ? estimate > 0 : estimate < 0;
}

}  // namespace tutor
