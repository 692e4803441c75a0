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

// The tree of the plan rooted at row 0: each node's parent and depth, so that
// the path between two nodes is found by climbing from both, in as many steps
// as it is long. Nodes are rows, then columns.
class RootedTree {
public:
    explicit RootedTree(const SolvedTable& table) : rows_(table.shape.rows) {
        const int nodes = rows_ + table.shape.cols;
        std::vector<std::vector<int>> links(static_cast<std::size_t>(nodes));
        for (std::size_t index = 0; index < table.inTree.size(); ++index) {
            if (!table.inTree[index]) continue;
            const Cell at = table.shape.CellOf(index);
            links[static_cast<std::size_t>(at.row)].push_back(rows_ + at.col);
            links[static_cast<std::size_t>(rows_ + at.col)].push_back(at.row);
        }
        parent_.assign(static_cast<std::size_t>(nodes), -1);
        depth_.assign(static_cast<std::size_t>(nodes), 0);
        std::vector<int> queue{0};
        parent_[0] = 0;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const int node = queue[next];
            for (int linked : links[static_cast<std::size_t>(node)])
                if (parent_[static_cast<std::size_t>(linked)] < 0) {
                    parent_[static_cast<std::size_t>(linked)] = node;
                    depth_[static_cast<std::size_t>(linked)] = depth_[static_cast<std::size_t>(node)] + 1;
                    queue.push_back(linked);
                }
        }
        spanning_ = queue.size() == static_cast<std::size_t>(nodes);
    }

    // The cells of the path from the column node of `cell` to its row node;
    // empty when the plan's cells do not span the table.
    std::vector<Cell> Path(Cell cell) const {
        if (!spanning_) return {};
        int fromColumn = rows_ + cell.col;
        int fromRow = cell.row;
        std::vector<Cell> head;  // climbed from the column's side, in order
        std::vector<Cell> tail;  // climbed from the row's side, reversed at the end
        while (fromColumn != fromRow) {
            if (Depth(fromColumn) >= Depth(fromRow)) {
                head.push_back(Link(fromColumn));
                fromColumn = Parent(fromColumn);
            } else {
                tail.push_back(Link(fromRow));
                fromRow = Parent(fromRow);
            }
        }
        head.insert(head.end(), tail.rbegin(), tail.rend());
        return head;
    }

private:
    int Parent(int node) const { return parent_[static_cast<std::size_t>(node)]; }
    int Depth(int node) const { return depth_[static_cast<std::size_t>(node)]; }
    // The cell linking a node to its parent.
    Cell Link(int node) const {
        const int other = Parent(node);
        return node < rows_ ? Cell{node, other - rows_} : Cell{other, node - rows_};
    }

    int rows_;
    std::vector<int> parent_;
    std::vector<int> depth_;
    bool spanning_ = false;
};

// How far a cell may move in the direction of its sign.
std::int64_t Room(const SolvedTable& table, const SignedCell& signedCell) {
    const std::size_t index = table.shape.Index(signedCell.cell);
    if (signedCell.sign < 0) return table.amount[index] - table.lower[index];
    return table.upper[index] == kUnbounded ? kUnbounded : table.upper[index] - table.amount[index];
}

std::optional<OtherOptimum> ShiftThrough(const SolvedTable& table, const RootedTree& tree, Cell entering) {
    const std::size_t index = table.shape.Index(entering);
    // A cell outside the tree sits at a bound: at its lower one it can only
    // grow, at its capacity only shrink.
    const int enteringSign = table.amount[index] == table.lower[index] ? 1 : -1;
    const std::vector<Cell> path = tree.Path(entering);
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

// `tries`: how many zero estimates' cycles are walked at most before giving up.
std::optional<OtherOptimum> Find(const SolvedTable& table, std::size_t tries) {
    const RootedTree tree(table);
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t index = table.shape.Index(row, col);
            if (table.inTree[index] || table.forbidden[index] || table.Estimate({row, col}) != WithM{}) continue;
            if (auto other = ShiftThrough(table, tree, {row, col})) return other;
            if (--tries == 0) return std::nullopt;
        }
    return std::nullopt;
}

// Every solve that keeps a record looks for the other plan. In a large, very
// degenerate table most zero estimates' cycles run through zero shipments and
// move nothing; walking them all would cost more than the solve, so the
// record's search stops after this many.
constexpr std::size_t kRecordTriesAtMost = 1000;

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
    return Find(TableOf(problem, solution), std::numeric_limits<std::size_t>::max());
}

Solution WithOtherPlan(const Solution& solution, const OtherOptimum& other) {
    Solution shifted = solution;
    shifted.plan.clear();
    for (std::size_t cell = 0; cell < other.plan.amount.size(); ++cell)
        if (other.plan.occupied[cell] || other.plan.amount[cell] != 0)
            shifted.plan.push_back({cell, other.plan.amount[cell], other.plan.occupied[cell] != 0});
    return shifted;
}

std::optional<OtherOptimum> OtherOptimumOf(const SolveRecord& record) {
    const std::size_t cells = record.Shape().Cells();
    if (record.zeroEstimates.empty() || record.finalPlan.amount.size() != cells || record.cost.size() != cells ||
        record.u.size() != static_cast<std::size_t>(record.rows) || record.v.size() != static_cast<std::size_t>(record.cols))
        return std::nullopt;
    return Find(TableOf(record), kRecordTriesAtMost);
}

void RecordOtherOptimum(SolveRecord& record) {
    record.otherOptimum.clear();
    if (auto other = OtherOptimumOf(record)) record.otherOptimum.push_back(std::move(*other));
}

}  // namespace solver
