// The tree of a plan: its parts, its potentials, and where a route stands
// between its bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tutor/check.h"

namespace tutor {

// The rows and columns of a table as nodes, joined by the cells of a plan's
// tree: rows 0..rows-1, columns after them.
class Forest {
public:
    Forest(int rows, int cols);
    // false when the cell's row and column are joined already: the cell closes a cycle.
    bool Join(Cell cell);
    bool Joined(Cell cell);
    int Parts() const { return parts_; }

private:
    int Find(int node);
    int rows_;
    std::vector<int> parent_;
    int parts_;
};

// A route's amount strictly between its bounds: the route must be in the tree.
bool BetweenBounds(const Task& task, Cell cell, std::int64_t amount);
// A route held at its capacity (above its minimum).
bool AtCapacity(const Task& task, Cell cell, std::int64_t amount);

// Whether the tree's cells join every row and column into one tree.
bool Spans(const Plan& plan);
// The first tree cell, row after row, that closes a cycle with those before it.
std::optional<Cell> CellClosingCycle(const Plan& plan);
// The tree completed with cells that join its parts, row after row, never a
// forbidden route: a degenerate plan gets its zeros, and a route at a bound
// may join it as a textbook's bounded method lets it.
Plan Completed(const Task& task, Plan plan);

// Δ = u + v − tariff.
std::int64_t Estimate(const Task& task, const TreePotentials& potentials, Cell cell);

}  // namespace tutor
