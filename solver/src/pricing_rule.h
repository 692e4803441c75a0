// The seam between the method of potentials and its entering rules. The
// method keeps the tree, the cycle, the leaving cell, the shift and the watch
// against cycling in one place (potentials_method.h); a rule only chooses
// the entering cell among the free cells with a positive estimate, and keeps
// up to date whatever it needs for that after each pivot.
#pragma once

#include <memory>
#include <vector>

#include "potentials.h"
#include "solve_state.h"

namespace solver {

// What one pivot changed. The potentials of the listed rows moved by one
// amount and those of the listed columns by its opposite, so only cells
// between a moved and an unmoved line changed their estimate.
struct PivotChange {
    Cell entering;  // occupied now
    Cell leaving;   // free now
    const std::vector<int>& shiftedRows;
    const std::vector<int>& shiftedCols;
};

// The cell chosen to enter and its estimate, which the rule has computed
// anyway: the method need not read the cell's cost again, from a cost table
// that pricing no longer keeps in cache.
struct Entering {
    Cell cell;
    std::int64_t estimate = 0;
};

class PricingRule {
public:
    virtual ~PricingRule() = default;
    // A free cell whose estimate u + v - cost is positive; false only when
    // no free cell has one, that is, when the plan is optimal.
    virtual bool ChooseEntering(Entering& entering) = 0;
    virtual void AfterPivot(const PivotChange& change) = 0;
    // Whether AfterPivot reads the lists of moved rows and columns; without,
    // the method does not make them.
    virtual bool WantsShiftedLines() const = 0;
};

// The rule asked for (never Automatic) over the plan and potentials it reads.
std::unique_ptr<PricingRule> MakePricingRule(EnteringRule rule, const SolveState& state,
                                             const Potentials& potentials);

}  // namespace solver
