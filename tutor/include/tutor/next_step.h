// The next step of a solution by the method of potentials, worked out from a
// plan the student has reached: the first plan by a named method, the
// estimates, the entering cell, its cycle and the plan after the shift; and
// the judgement of one cell picked for a cycle. Hints and the guided mode
// show these. Problems without bounds on routes only: a bounded plan's
// cycle and shift are the solver's.
#pragma once

#include <optional>
#include <vector>

#include "tutor/check.h"

namespace tutor {

// The first plan by the method, its zeros where it is degenerate; none for a
// problem with conditions on routes or tariffs beyond the method's range.
std::optional<Plan> FirstPlanOf(const Task& task, solver::FirstPlanMethod method);

// Δ = u + v − tariff of a cell outside the tree.
std::int64_t EstimateOf(const Task& task, const TreePotentials& potentials, Cell cell);

// The cell a textbook enters: of the largest gain, none when the plan is
// optimal. The tree must span without a cycle.
std::optional<Cell> EnteringOf(const Task& task, const Plan& plan);

// The cycle of a free cell with the tree: the entering cell with +, then
// around through occupied cells with alternating signs.
std::vector<MarkedCell> CycleOf(const Plan& plan, Cell entering);

struct Shift {
    std::int64_t theta = 0;
    Cell leaving;
    Plan next;
};
// θ, the least amount on the − cells, and the plan after the shift: the
// entering cell joins the tree, one − cell that reached 0 leaves it.
Shift ShiftAlong(const Plan& plan, const std::vector<MarkedCell>& cycle);

// One cell picked for the cycle of the entering cell, with its sign: the
// first mistake of the pick, none when it is right. The entering cell
// itself is judged as the entering cell of the cycle.
std::optional<Mistake> CheckCyclePick(const Task& task, const Plan& plan, Cell entering, MarkedCell pick);

}  // namespace tutor
