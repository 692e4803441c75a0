// First plans a textbook builds by hand, over the balanced table as numbers.
// Each returns the cells in the order taken, every one with a positive
// amount; a plan with fewer than rows + cols - 1 cells is completed with zero
// shipments afterwards (the degenerate completion), whichever method built it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "problem/cost_table.h"
#include "solver/grid_shape.h"
#include "solver/route_bounds.h"
#include "solver/solve_record.h"

namespace solver {

// Supplies and demands are balanced and non-negative.
struct BalancedTable {
    GridShape shape;
    problem::CostView cost;                // row after row
    std::span<const std::int64_t> supply;  // per row
    std::span<const std::int64_t> demand;  // per column
    // An added supplier or consumer whose cells the minimum-element method
    // takes after all others (under block search only), -1 for none.
    int lastRow = -1;
    int lastCol = -1;
    // The routes' bounds, which every method keeps to: it passes over a
    // forbidden route and ships no more than a capacity, and may then leave
    // some supply unshipped. Empty for a plain problem, whose plans never
    // read them.
    RouteBounds bounds = {};

    std::int32_t Cost(int row, int col) const { return cost[shape.Index(row, col)]; }
};

std::vector<FirstPlanStep> NorthWestCornerPlan(const BalancedTable& table);

// Cells by increasing cost, of equal costs the first in row-major order.
std::vector<FirstPlanStep> MinimumElementPlan(const BalancedTable& table);
// The same method with the given cells (row-major numbers, in any order,
// repeats allowed) offered first, by increasing cost, and then every open
// line's cells as MinimumElementPlan takes them. Given each line's cheapest
// cells, most lines close among them, and only the open lines' cells are
// read afterwards, where the whole method sorts the cheapest share of the
// whole table first. An added line's cells among them wait for their turn.
std::vector<FirstPlanStep> MinimumElementPlanFrom(const BalancedTable& table, std::span<const std::size_t> firstCells);

// With an account, every step's penalties are kept too: only for small tables.
// A line with one open cell has that cell's tariff as its penalty; the
// account tells it times accountSign (-1 where the tariffs are a maximum's
// negated profits, so that it reads as the problem's own number). A
// difference of two tariffs is told as it is.
std::vector<FirstPlanStep> VogelPlan(const BalancedTable& table, std::vector<VogelChoice>* account = nullptr,
                                     int accountSign = 1);

// The double-preference method: the cells least in both their row and
// their column first, then those least in one of them, then the rest, each
// group by increasing tariff (first_plan_double_preference.cpp has the ties).
std::vector<FirstPlanStep> DoublePreferencePlan(const BalancedTable& table);
// The marks of every cell, row after row: 2 least in its row and in its
// column, 1 in one of them, 0 in neither.
std::vector<std::uint8_t> DoublePreferenceMarks(const BalancedTable& table);

// The plan of the method asked for.
std::vector<FirstPlanStep> FirstPlan(FirstPlanMethod method, const BalancedTable& table);

// Amount times cost over the plan's cells.
Int128 FirstPlanCost(const BalancedTable& table, const std::vector<FirstPlanStep>& plan);

// The cost of the first plan by each method over the table a plain solve
// kept in its record: the one it built, and the others built again. The
// account compares them for plain problems only; a record of a problem with
// conditions holds its tariffs in other terms and is not to be given.
FirstPlanCosts EveryFirstPlanCost(const SolveRecord& record);

}  // namespace solver
