// The solve action of the solution window's input button: checks the input,
// balances the problem, builds the first plan by the minimum-element method,
// completes a degenerate plan, improves it by the method of potentials and
// writes the total cost line. It reads and writes only the worksheet; the
// solving itself is that of solver::Solve (solver/solve.h).
#pragma once

#include <string>

#include "solver/solution.h"
#include "solver/solve_options.h"
#include "solver/solve_record.h"
#include "worksheet/worksheet.h"

namespace solver {

// Shows a modal warning with the single button "OK" and waits for it to close.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void Warning(const std::string& message) = 0;
};

struct SolveResult {
    bool completed = false;  // false: a check failed, its warnings were shown, nothing changed
    int pivots = 0;          // times the plan was shifted along a cycle
    Solution solution;       // when completed: what the grids show, as numbers
};

// Throws worksheet::ConvertError, before anything changes, when a cost, supply
// or demand text is not a whole number. With a record, it is filled with what
// the action did.
SolveResult Button1Click(worksheet::Worksheet& sheet, Messenger& messenger, SolveRecord* record = nullptr,
                         const SolveOptions& options = {});

}  // namespace solver
