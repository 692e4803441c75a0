// The steps of a solve, each a function of what it reads that returns what
// it makes, in the order Solve (solve.cpp) runs them:
//   Balance                 the numbers as given -> the balanced problem
//   BuildFirstPlan          the balanced problem -> the first plan and the cell it took last
//   CompleteDegeneratePlan  a plan short of a tree and that cell -> a plan whose cells are a spanning tree
//   Improve                 the balanced problem and a tree plan -> the optimal plan, its potentials, the pivots
//   PlanTotal               the costs and a plan -> its total cost
// Given a record, each also tells it what it did (solver/solve_record.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plan_amounts.h"
#include "problem/large_buffers.h"
#include "problem/number_text.h"
#include "solver/grid_shape.h"
#include "solver/route_bounds.h"
#include "solver/solve.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"

namespace solver {

using problem::Int128;

// Supplies and demands total the same: an open problem has one more row or
// column, at zero cost.
struct BalancedProblem {
    GridShape shape;
    problem::CostTable cost;                    // row after row
    std::vector<std::int64_t> supply;           // per row
    std::vector<std::int64_t> demand;           // per column
    int addedRow = -1;                          // the supplier or consumer balancing added, -1 if none
    int addedCol = -1;
    RouteBounds bounds = {};                    // none for a plain problem

    std::int64_t Cost(int row, int col) const { return cost[shape.Index(row, col)]; }
};

// A plan: a cell is occupied when it belongs to the plan, "0" included; only
// occupied cells have an amount. A bit per cell: a byte per cell was a third
// of the memory of a 5000 x 5000 solve and as much again of the pages the
// system clears for it, for at most R + C - 1 cells set. On huge pages
// where the system gives them (large_buffers.h): at 5000 x 5000 the bits'
// 3 MB were 770 of the process's 1730 page faults.
struct Plan {
    problem::LargeVector<bool> occupied;  // row after row
    PlanAmounts amounts;
    // Under route bounds, the cells outside the tree that carry their whole
    // capacity; every other cell outside the tree carries nothing.
    std::vector<std::size_t> atCapacity;

    bool Occupied(std::size_t cell) const { return occupied[cell]; }
    // As full tables, for the account of the solution.
    PlanTable Table() const;
};

struct FirstPlanOutcome {
    Plan plan;
    // The cell the minimum-element method takes last (greatest cost, the last
    // in row-major order among equals); for the other methods the last cell
    // that ships. The degenerate completion starts its counting from it.
    Cell lastTaken;
};

struct ImprovedPlan {
    Plan plan;
    std::vector<std::int64_t> u;  // u(0) = 0
    std::vector<std::int64_t> v;
    // The potentials' M parts where a forbidden route is read at M and the
    // tree holds one; empty otherwise.
    std::vector<std::int64_t> uM;
    std::vector<std::int64_t> vM;
    int pivots = 0;               // times the plan was shifted along a cycle
};

// Adds the consumer that takes a surplus of supply, or the supplier that
// covers a shortage, at zero cost. A line the input names as added stays so.
BalancedProblem Balance(SolveInput input, SolveRecord* record);

// By the method asked for. The rule is the resolved one: under block search
// the minimum-element method takes an added line's cells last.
FirstPlanOutcome BuildFirstPlan(const BalancedProblem& problem, FirstPlanMethod method, EnteringRule rule,
                                SolveRecord* record);
// The minimum-element method with the given cells offered first
// (MinimumElementPlanFrom), for a solve that keeps no record; the cell taken
// last is the last that ships.
FirstPlanOutcome BuildMinimumElementPlanFrom(const BalancedProblem& problem, EnteringRule rule,
                                             std::span<const std::size_t> firstCells);

// Zero shipments until the plan has rows + cols - 1 cells linking every row
// and column.
// Under route bounds a zero goes only where the route may carry more than
// nothing: never on a forbidden route or one at its capacity. The plan comes
// back short of a tree when only such routes could link it.
Plan CompleteDegeneratePlan(GridShape shape, Plan plan, Cell lastTaken, SolveRecord* record,
                            const RouteBounds& bounds = {});

// The method of potentials, by the options' entering rule (resolved).
ImprovedPlan Improve(const BalancedProblem& problem, Plan plan, const SolveOptions& options, SolveRecord* record);

// Amount times cost over the plan's cells, exact.
Int128 PlanTotal(problem::CostView cost, const PlanAmounts& amounts);

}  // namespace solver
