// What the phases of one solve share: the balanced problem as numbers, the
// plan and the working storage. The window's solve action also hands over its
// worksheet and messenger; a solve from numbers has neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plan_amounts.h"
#include "solver/grid_shape.h"
#include "solver/solve_action.h"
#include "solver/solve_options.h"
#include "worksheet/cell_text.h"
#include "worksheet/large_buffers.h"
#include "worksheet/worksheet.h"

namespace solver {

using worksheet::Int128;

struct SolveState {
    SolveState() = default;
    SolveState(worksheet::Worksheet& sheet, Messenger& messenger) : sheet(&sheet), messenger(&messenger) {}

    worksheet::Worksheet* sheet = nullptr;  // the window's solve action only
    Messenger* messenger = nullptr;
    worksheet::WorkingStorage storage;

    // The balanced problem.
    int rows = 0;
    int cols = 0;
    worksheet::LargeVector<std::int32_t> cost;  // rows x cols, row after row
    std::vector<std::int64_t> supply;   // per row
    std::vector<std::int64_t> demand;   // per column
    int addedRow = -1;                  // the supplier or consumer balancing added, -1 if none
    int addedCol = -1;

    // The plan: a cell is occupied when it belongs to the plan, "0" included;
    // only occupied cells have an amount.
    PlanAmounts amounts;
    worksheet::LargeVector<std::uint8_t> occupied;  // rows x cols

    // Row and column potentials of the final plan, u(0) = 0.
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    int pivots = 0;
    Int128 total = 0;  // of the final plan (phase E)
    SolveRecord* record = nullptr;  // filled when the account of the solution is wanted
    // As asked; the improvement resolves an automatic entering rule by the balanced size.
    SolveOptions options;

    // The plan as full tables, for the account of the solution.
    PlanTable CurrentPlan() const;

    GridShape Shape() const { return {rows, cols}; }
    std::size_t Index(int row, int col) const { return Shape().Index(row, col); }
    std::int64_t Cost(int row, int col) const { return cost[Index(row, col)]; }
    bool Occupied(int row, int col) const { return occupied[Index(row, col)] != 0; }
    std::int64_t Amount(std::size_t cell) const { return amounts.At(cell); }
};

// The phases, in the order the driver runs them. Phase A reads the window's
// worksheet; BalanceAndLoad is its part on numbers, which a solve from
// numbers runs alone.
bool RunPhaseA(SolveState& state);           // checks, conversions, locking, balancing
void BalanceAndLoad(SolveState& state);      // balancing, the record of it, the working storage
void RunPhaseB(SolveState& state);           // first plan by the method asked for
void RunPhaseC(SolveState& state);           // zero shipments for a degenerate plan
void RunPhaseD(SolveState& state);           // method of potentials
void RunPhaseE(SolveState& state);           // total cost (and the result line of the window)

Int128 PlanTotal(const SolveState& state);
// The result as numbers, taken out of the state once the phases have run.
Solution SolutionOf(SolveState& state, int enteredRows, int enteredCols);
bool AnyNegativeAmount(const SolveState& state);
// The window's part of phases D and E: the plan, the estimates of the free
// cells (the hidden work grid), the potentials and the result line.
void WriteResultsToWorksheet(SolveState& state, Int128 total);

}  // namespace solver
