// What a solve did, in the order it happened, for the step-by-step
// account of the solution. Filled only when asked for. Tables of the whole
// plan are kept only for small problems; larger ones keep a line per pass.
#pragma once

#include <cstdint>
#include <vector>

#include "problem/large_buffers.h"
#include "problem/number_text.h"
#include "solver/grid_shape.h"
#include "solver/solution.h"
#include "solver/solve_options.h"

namespace solver {

using problem::Int128;

using CellPosition = Cell;

// Amounts of every cell, row after row; a cell is in the plan when occupied.
// A cell outside the plan's tree holds an amount only when it is at its
// capacity.
struct PlanTable {
    std::vector<std::int64_t> amount;
    std::vector<std::uint8_t> occupied;
};

struct FirstPlanStep {
    CellPosition cell;
    std::int64_t amount = 0;
    // A problem with forbidden routes or capacities: the amount goes beyond
    // the route's bound (a forbidden route's whole amount), at the tariff M.
    // The method of potentials then has to move it off.
    bool beyondBound = false;
};

// A row or a column of the table and its penalty in one step of Vogel's
// approximation.
struct LinePenalty {
    bool isRow = true;
    int line = 0;
    std::int64_t penalty = 0;
    bool operator==(const LinePenalty&) const = default;
};

// One step of Vogel's approximation as the account tells it.
struct VogelChoice {
    std::vector<LinePenalty> penalties;  // every open line: rows first, then columns, by index
    LinePenalty chosen;
    FirstPlanStep take;
};

// What each first-plan method would have cost on this table, for the
// account's comparison: worked out from the record when the account is made
// (EveryFirstPlanCost in solver/first_plans.h), not during the solve, which
// would pay for two more first plans that no one may read.
struct FirstPlanCosts {
    Int128 northWest = 0;
    Int128 minimumElement = 0;
    Int128 vogel = 0;
    Int128 doublePreference = 0;
};

// A zero shipment of a degenerate plan. The counting rule chose a line (the
// row or column holding a single occupied cell); the zero goes to the first
// cell of that line that links two parts of the plan without closing a cycle,
// or, where that line has none, to the first such cell of the table.
struct ZeroShipment {
    CellPosition cell;
    bool lineIsRow = false;
    int line = 0;
    bool inChosenLine = true;
    // A problem with forbidden routes or capacities: the zero is the part of
    // the route beyond its bound, at the tariff M (a forbidden route, or one
    // already at its capacity), placed only where no other cell links the
    // two parts of the plan. The zeros of such a problem go to the first
    // linking cell of the table, row after row (inChosenLine false).
    bool beyondBound = false;
};

struct SignedCell {
    CellPosition cell;
    int sign = 1;  // +1: the amount grows, -1: it shrinks
    // The part of a forbidden or capped route beyond its bound, at the
    // tariff M (its amount is what exceeds the capacity).
    bool beyondBound = false;
};

struct ImprovementStep {
    std::vector<std::int64_t> u;     // potentials of the plan before the shift (detailed records)
    std::vector<std::int64_t> v;
    std::vector<std::int64_t> uM;    // their M parts, empty when none has one
    std::vector<std::int64_t> vM;
    CellPosition entering;
    std::int64_t estimate = 0;       // u + v - cost of the entering cell
    std::int64_t estimateM = 0;      // its M part
    // A problem with capacities: the entering cell was at its capacity, and
    // its amount falls by theta (its sign on the cycle is -1).
    bool enteringFromCapacity = false;
    // theta was the entering cell's own capacity: it moves to its other
    // bound, no cell leaves and the tree stays (leaving == entering).
    bool boundReached = false;
    std::vector<SignedCell> cycle;   // from the entering cell around the cycle
    std::int64_t theta = 0;
    CellPosition leaving;
    Int128 costBefore = 0;
    Int128 costAfter = 0;            // costBefore - theta * estimate
    bool costChecked = false;        // the new plan was summed and agrees (detailed records)
    PlanTable planAfter;             // detailed records
};

// Another optimal plan: the shift along the cycle of a free cell whose
// estimate is 0 (or of a cell at its capacity), by theta > 0. The total is
// the same.
struct OtherOptimum {
    CellPosition entering;
    std::vector<SignedCell> cycle;
    std::int64_t theta = 0;
    PlanTable plan;
};

// What the account tells of a problem with conditions (problem::Conditions),
// beyond the plain method. All tariffs, potentials, estimates and totals in
// the record are then in the problem's own terms: whole numbers of
// 10^-decimals, profits when maximised (the added line's tariffs then the
// penalties with a minus), and an estimate u + v - tariff whose sign is
// reversed for a maximum: a free cell improves the plan when its estimate is
// positive for costs, negative for profits; a cell at its capacity the other
// way round.
struct ConditionsRecord {
    bool any = false;                     // the problem had some condition
    bool maximise = false;
    int decimals = 0;
    std::vector<std::uint8_t> forbidden;  // balanced rows x cols, empty for none: tariff M
    std::vector<std::int64_t> capacity;   // balanced rows x cols after the minimums, -1 for none; empty for none
    // The fixed minimums (entered rows x cols, empty for none), and the
    // amounts before they were shipped first; supply and demand of the
    // record are those after.
    std::vector<std::int64_t> minimum;
    std::vector<std::int64_t> supplyBeforeMinimum;
    std::vector<std::int64_t> demandBeforeMinimum;
    bool addedLineHasTariffs = false;     // storage or shortage tariffs on the added line
    // The optimum still ships along a forbidden route: no plan avoids them
    // (the solve is refused; the record tells how far it got).
    bool infeasible = false;
};

struct SolveRecord {
    bool detailed = false;           // full tables: at most 30 rows and 30 columns as entered
    int enteredRows = 0;
    int enteredCols = 0;
    int rows = 0;                    // after balancing
    int cols = 0;
    std::int64_t totalSupply = 0;
    std::int64_t totalDemand = 0;
    Balancing balancing = Balancing::Balanced;
    std::int64_t imbalance = 0;      // amount of the added consumer or supplier
    std::vector<std::int32_t> cost;  // balanced, row after row
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;

    FirstPlanMethod firstPlanMethod = FirstPlanMethod::MinimumElement;
    std::vector<FirstPlanStep> firstPlan;  // cells in the order taken
    Int128 firstPlanCost = 0;
    std::vector<VogelChoice> vogelChoices;  // by Vogel's approximation, detailed records
    // By double preference, detailed records: each cell's marks, row after
    // row (2 least in its row and its column, 1 in one of them, 0 neither).
    std::vector<std::uint8_t> preferenceMarks;
    // The added line the minimum-element method took last (block search),
    // -1 for none: the other first plans are built again from the record
    // (EveryFirstPlanCost) and must take it the same way.
    int takenLastRow = -1;
    int takenLastCol = -1;

    int occupiedInFirstPlan = 0;
    int basisSize = 0;                     // rows + cols - 1
    std::vector<ZeroShipment> zeros;
    PlanTable startingPlan;                // the plan the improvement starts from (detailed records)

    // On huge pages: a large table's thousands of passes are megabytes, and
    // growing them page by page was a fifth of the recorded solve at
    // 1000 x 1000.
    problem::LargeVector<ImprovementStep> steps;

    std::vector<std::int64_t> u;           // of the optimal plan, u(0) = 0
    std::vector<std::int64_t> v;
    std::vector<std::int64_t> uM;          // their M parts, empty when none has one
    std::vector<std::int64_t> vM;
    PlanTable finalPlan;                   // with the fixed minimums added back
    Int128 total = 0;
    std::vector<CellPosition> zeroEstimates;  // free cells with u + v - cost = 0: the optimum is not unique
    std::vector<OtherOptimum> otherOptimum;   // one other optimal plan when there is one (at most one entry)

    ConditionsRecord conditions;

    // The entering rule the improvement used (never Automatic): the account names it.
    EnteringRule rule = EnteringRule::TextOrder;

    static constexpr int kDetailedLimit = 30;  // rows and columns as entered
    GridShape Shape() const { return {rows, cols}; }
    std::int32_t Cost(int row, int col) const { return cost[Shape().Index(row, col)]; }
};

}  // namespace solver
