// What the phases of one solve action share: the worksheet, the numbers read
// from it once, the plan and the working storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/solve_action.h"
#include "worksheet/cell_text.h"
#include "worksheet/worksheet.h"

namespace solver {

using worksheet::Int128;

struct SolveState {
    SolveState(worksheet::Worksheet& sheet, Messenger& messenger)
        : sheet(sheet), messenger(messenger) {}

    worksheet::Worksheet& sheet;
    Messenger& messenger;
    worksheet::WorkingStorage storage;

    // The balanced problem, read from the worksheet once.
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> cost;     // rows x cols, row after row
    std::vector<std::int64_t> supply;   // per row
    std::vector<std::int64_t> demand;   // per column

    // The plan: a cell is occupied when it belongs to the plan, "0" included.
    std::vector<std::int64_t> amount;   // rows x cols
    std::vector<std::uint8_t> occupied; // rows x cols

    // Row and column potentials of the final plan, u(0) = 0.
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    int pivots = 0;
    SolveRecord* record = nullptr;  // filled when the account of the solution is wanted
    // Pivots by the smallest-index rule throughout, the rule that breaks
    // cycling; only for checking that rule on its own.
    bool smallestIndexRuleOnly = false;
    // Pricing works on 32-bit copies while every potential stays below this
    // (and every cost below twice this); a smaller bound only for checking
    // the switch between the two.
    std::int64_t narrowPotentialLimit = std::int64_t{1} << 29;

    PlanTable CurrentPlan() const { return {amount, occupied}; }

    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(col);
    }
    std::int64_t Cost(int row, int col) const { return cost[Index(row, col)]; }
    bool Occupied(int row, int col) const { return occupied[Index(row, col)] != 0; }
};

// The phases, in the order the driver runs them.
bool RunPhaseA(SolveState& state);           // checks, conversions, locking, balancing
void RunPhaseB(SolveState& state);           // first plan by the minimum-element method
void RunPhaseC(SolveState& state);           // zero shipments for a degenerate plan
void RunPhaseD(SolveState& state);           // method of potentials
void RunPhaseE(SolveState& state);           // total cost line

Int128 PlanTotal(const SolveState& state);

}  // namespace solver
