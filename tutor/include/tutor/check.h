// The check of a student's own solution of a transportation problem, step by
// step as a textbook solves it: the plan, the first plan by a named method,
// the potentials, the estimates with the claim that the plan is optimal, and
// the cycle with θ and the shifted plan. Each check answers with the
// mistakes it found in the order a student makes them, each with its place
// in the table and its text in the textbook's words; the first is the first
// mistake. Plain C++ over the problem's numbers and the solver.
//
// The sign convention is the account's: the estimate of a free cell is
// Δij = ui + vj − cij, and a plan of costs is optimal when no estimate is
// positive (of profits, when none is negative; a route held at its capacity
// the other way round).
//
//   const tutor::Task task = tutor::TaskOf(problem);
//   const tutor::PlanCheck checked = tutor::CheckPlan(task, studentPlan);
//   if (checked.verdict.ok()) tutor::CheckPotentials(task, checked.plan, u, v) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "problem/number_text.h"
#include "problem/problem.h"
#include "solver/grid_shape.h"
#include "solver/solution.h"
#include "solver/solve_options.h"

namespace tutor {

using problem::Int128;
using solver::Cell;
using solver::GridShape;

// The balanced problem, in its own terms: tariffs are whole numbers of
// 10^-decimals, profits when maximised; the added line's tariffs are the
// storage or shortage ones (with a minus in a profit), else 0.
struct Task {
    int enteredRows = 0;
    int enteredCols = 0;
    int rows = 0;  // after balancing
    int cols = 0;
    solver::Balancing balancing = solver::Balancing::Balanced;
    std::int64_t imbalance = 0;
    std::vector<std::int64_t> cost;    // rows x cols
    std::vector<std::int64_t> supply;  // rows
    std::vector<std::int64_t> demand;  // cols
    std::vector<std::uint8_t> forbidden;  // rows x cols, empty for none
    std::vector<std::int64_t> minimum;    // rows x cols, empty for none
    std::vector<std::int64_t> capacity;   // rows x cols, -1 for none; empty for none
    bool maximise = false;
    int decimals = 0;

    GridShape Shape() const { return {rows, cols}; }
    std::int64_t Cost(Cell cell) const { return cost[Shape().Index(cell)]; }
    bool Forbidden(Cell cell) const { return !forbidden.empty() && forbidden[Shape().Index(cell)] != 0; }
    std::int64_t Minimum(Cell cell) const { return minimum.empty() ? 0 : minimum[Shape().Index(cell)]; }
    // -1 for a route without one.
    std::int64_t Capacity(Cell cell) const { return capacity.empty() ? -1 : capacity[Shape().Index(cell)]; }
    // No forbidden route and no bound: every plan of m + n − 1 cells without a cycle is a basis.
    bool Unbounded() const { return forbidden.empty() && minimum.empty() && capacity.empty(); }
    // The tariff as the method minimises it: a profit with its sign reversed.
    std::int64_t MinimisedCost(Cell cell) const { return maximise ? -Cost(cell) : Cost(cell); }
};

// The problem as the check reads it. The problem is one the solver takes
// (right shape, no negative amount).
Task TaskOf(const problem::Problem& problem);

// A table of amounts as a student wrote it: a cell holds a written number
// (0 included: a degenerate zero) or nothing (a free cell). A number that is
// not whole keeps its text. A route at one of its bounds is outside the
// tree unless the student keeps it there (a bounded plan's degenerate cell).
struct PlanEntry {
    std::int64_t amount = 0;
    bool written = false;
    std::string notWhole;  // the text of a fraction, empty for a whole number
    bool keptInTree = false;
};
struct StudentPlan {
    int rows = 0;
    int cols = 0;
    std::vector<PlanEntry> cells;  // row after row

    const PlanEntry& At(int row, int col) const {
        return cells[GridShape{rows, cols}.Index(row, col)];
    }
};
// A plan of whole numbers from rows of amounts; nullopt marks a free cell.
StudentPlan PlanFromRows(const std::vector<std::vector<std::optional<std::int64_t>>>& rows);

// Where a mistake is: a supplier (row only), a consumer (column only), a
// route (both), or the whole table (neither).
struct Place {
    int row = -1;
    int col = -1;
    bool operator==(const Place&) const = default;
};
// "A2", "B3", "A2B3", or "" for the whole table.
std::string PlaceName(Place place);

struct Mistake {
    Place where;
    std::string text;
};

struct Verdict {
    std::vector<Mistake> mistakes;  // in the order a student makes them; the first is the first mistake
    bool ok() const { return mistakes.empty(); }
};

// A plan of the balanced table as the method reads it: the amounts and the
// cells of its tree (the occupied cells, degenerate zeros included; a route
// at one of its bounds is outside the tree).
struct Plan {
    GridShape shape;
    std::vector<std::int64_t> amount;
    std::vector<std::uint8_t> inTree;

    std::int64_t Amount(Cell cell) const { return amount[shape.Index(cell)]; }
    bool InTree(Cell cell) const { return inTree[shape.Index(cell)] != 0; }
};

struct PlanCheck {
    Verdict verdict;
    bool isPlan = false;  // the shape, the amounts, the sums and the conditions hold
    bool isBasic = false;  // and the occupied cells are a basis: m + n − 1 of them, no cycle
    Plan plan;             // the balanced plan, when the shape and the amounts could be read
};

// The plan with or without the added line: its shape, whole non-negative
// amounts, the row and column sums (the added line's named), the
// conditions, and the occupied cells.
PlanCheck CheckPlan(const Task& task, const StudentPlan& student);

// The first plan by the method the student names: the first step where it
// departs from the method (any choice the method leaves open is accepted),
// then what CheckPlan finds. The method is checked on problems without
// bounds on routes; forbidden routes count as the dearest.
Verdict CheckFirstPlan(const Task& task, const StudentPlan& student, solver::FirstPlanMethod method);

// Potentials as the student wrote them, nullopt where none is written; any
// set with ui + vj = cij on every occupied cell is right.
using Potentials = std::vector<std::optional<std::int64_t>>;
Verdict CheckPotentials(const Task& task, const Plan& plan, const Potentials& u, const Potentials& v);

enum class OptimalityClaim { None, Optimal, NotOptimal };

// The estimates of the cells outside the tree as the student wrote them
// (rows x cols, nullopt where none is written), and the student's claim.
// The plan must be a basis (CheckPlan's isBasic); the potentials, when
// wrong, are the mistakes.
Verdict CheckEstimates(const Task& task, const Plan& plan, const Potentials& u, const Potentials& v,
                       const std::vector<std::optional<std::int64_t>>& estimates, OptimalityClaim claim);

// A cycle as the student marks it in the table: the entering cell, the cells
// marked + and − (the entering one among them), θ and the plan after the
// shift, each left out when not written.
struct MarkedCell {
    Cell cell;
    int sign = 1;  // +1 or −1
};
struct StudentCycle {
    Cell entering;
    std::vector<MarkedCell> marks;
    std::optional<std::int64_t> theta;
    std::optional<StudentPlan> next;
};
Verdict CheckCycle(const Task& task, const Plan& plan, const StudentCycle& cycle);

// The verdict on a whole plan: whether it is a plan of the problem, and then
// whether it is optimal, by the optimum the solver finds.
enum class PlanVerdict { Optimal, NotOptimal, NotAPlan };
struct Judgement {
    PlanVerdict verdict = PlanVerdict::NotAPlan;
    Int128 total = 0;    // of the plan, in the problem's terms, when it is one
    Int128 optimum = 0;  // when the problem has a plan
    bool optimumKnown = false;
    std::optional<Cell> entering;  // a cell whose estimate shows the plan can be improved
    std::vector<Mistake> problems;
    // Why the solver refuses the problem as given (a wrong shape, a negative
    // amount, conditions that cannot hold); then nothing else is judged.
    std::string refusal;
};
Judgement JudgePlan(const problem::Problem& problem, const StudentPlan& student);

// The total of a plan in the problem's terms.
Int128 PlanTotal(const Task& task, const Plan& plan);

// Potentials of a plan's tree: u + v = tariff on every tree cell, the first
// line of each part of the tree at 0. Cells of the tree must not close a
// cycle.
struct TreePotentials {
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
};
TreePotentials PotentialsOf(const Task& task, const Plan& plan);

// Whether the estimate of a cell outside the tree shows the plan improves by it.
bool Improves(const Task& task, const Plan& plan, Cell cell, std::int64_t estimate);

}  // namespace tutor
