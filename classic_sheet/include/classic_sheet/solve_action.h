// The solve action of the solution window's input button, over the
// worksheet: checks that every cell of the problem is filled in, reads the
// numbers, solves them (solver::Solve, which balances the problem, builds
// the first plan by the method asked for, completes a degenerate plan and
// improves it by the method of potentials) and writes the balanced grids,
// the plan, the estimates of the free cells, u, v and the result line back.
// It tells nobody anything: what went wrong comes back as a status with the
// texts the user is to be shown, and the window shows them.
#pragma once

#include <string>
#include <vector>

#include "problem/problem.h"
#include "solver/solution.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"
#include "classic_sheet/worksheet.h"

namespace classic_sheet {

enum class SolveActionStatus {
    Solved,
    Incomplete,      // a grid of costs, supplies or demands has an empty cell
    NotANumber,      // a text is no whole number in range (problem::ConvertError's message)
    NegativeAmount,  // a supply or a demand below zero
};

struct SolveActionOutcome {
    SolveActionStatus status = SolveActionStatus::Solved;
    // For a refusal, the texts the user is shown, in order: one for each
    // incomplete grid (costs, supplies, demands), else exactly one.
    std::vector<std::string> reasons;
    solver::Solution solution;  // when solved: what the grids show, as numbers
    // When solved: the problem as entered, without a line that balancing
    // added (what EnteredProblem reads from the worksheet), from the numbers
    // the action read instead of the texts read once more.
    problem::Problem entered;
};

// Nothing on the worksheet changes unless it is solved. With a record, it
// is filled with what the method did.
SolveActionOutcome SolveWorksheet(Worksheet& sheet, const solver::SolveOptions& options = {},
                                  solver::SolveRecord* record = nullptr);

const char* StatusName(SolveActionStatus status);

// The worksheet after a completed solve action: the plan (a cell is occupied
// when its text is not empty), the balanced supplies and demands, u, v and
// the total of the result line. The pivots are not on the worksheet and stay
// 0. Throws problem::ConvertError when the worksheet holds no completed solve.
solver::Solution SolutionFromWorksheet(const Worksheet& sheet);

}  // namespace classic_sheet
