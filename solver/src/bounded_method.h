// The method of potentials for a table whose routes may be bounded: a
// forbidden route, or one that carries at most its capacity.
//
// Each capped or forbidden route is two parallel routes between its supplier
// and its consumer, as the textbook's M-method has it: the bounded part,
// carrying 0 .. capacity at the route's tariff (none for a forbidden route or
// a capacity of 0), and the overflow part, carrying any amount at the tariff M,
// a number larger than any that can be compared with it. M is kept symbolic
// (WithM: the M parts compare first), so no big number stands in for it and no
// tariff can outweigh it. An optimal plan that still ships along an overflow
// part shows that no plan keeps to the bounds.
//
// Every part is in one of three states: in the tree of the plan (its amount
// anywhere in its range), or outside it at its lower bound 0, or (a bounded
// part) at its upper bound, the capacity. The potentials u(i) + v(j) equal the
// tariff on the tree; the estimate of a part outside it is u + v - tariff. A
// part at 0 improves the plan when its estimate is positive, a part at its
// capacity when it is negative (its amount then falls). The entering part
// closes a cycle with the tree; theta is the least of what the cells that
// lose hold, of the room the cells that gain have below their capacity, and of
// the entering part's own range. When theta is the entering part's range, it
// moves to its other bound and the tree stays (boundReached); otherwise the
// cell that reached a bound first along the cycle leaves.
//
// Entering rules: block search (the most violating part of the first block
// of about sqrt(parts) parts, read cyclically, that has one), and the largest
// violation over all parts, ties to the first row after row. The text order
// of the plain method compares estimates as decimal text, which means nothing
// for an estimate with an M part, so here it takes the largest estimate. A run
// of pivots by 0 as long as the number of lines switches to the smallest-index
// rule (the first improving part, the first of equal leaving candidates),
// which cannot cycle, until a pivot by a positive theta.
//
// The tree is kept as parent, depth and the tree's parts at each line; a pivot
// re-roots only the subtree cut off by the leaving part and moves its
// potentials, at most rows + cols lines.
//
// Numbers: tariffs up to 2^31 in size, amounts up to 2^62; a potential sums
// at most rows + cols tariffs, so it stays far below 2^63 for any table that
// fits in memory; M parts count routes. Totals are 128-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "problem/number_text.h"
#include "solver/grid_shape.h"
#include "solver/solution.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"

namespace solver {

// A balanced table in cost terms (a maximum's profits negated), after the
// fixed minimums were shipped.
struct BoundedTable {
    GridShape shape;
    std::vector<std::int64_t> cost;       // per cell, row after row
    std::vector<std::int64_t> capacity;   // per cell, -1 for none
    std::vector<std::uint8_t> forbidden;  // per cell, 1 for a forbidden route
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
};

struct BoundedPlan {
    std::vector<std::int64_t> amount;   // per cell: both parts together
    std::vector<std::size_t> overflowCells;  // the cells whose overflow part ships, in order
    std::vector<std::uint8_t> inTree;   // per cell: one of its parts is in the tree
    std::vector<WithM> u;               // u(0) = 0
    std::vector<WithM> v;
    int pivots = 0;
};

// Solves the table by the options' entering rule (resolved, never Automatic)
// and first-plan method. With a record, fills its first plan, zeros, starting
// plan and steps, every tariff, potential, estimate and cost multiplied by
// `termsSign` (-1 for a maximum: the record speaks in profits).
BoundedPlan SolveBounded(const BoundedTable& table, const SolveOptions& options, int termsSign,
                         SolveRecord* record);

}  // namespace solver
