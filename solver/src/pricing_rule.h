// The seam between the method of potentials and its entering rules. The
// method keeps the tree, the cycle, the leaving cell, the shift and the watch
// against cycling in one place (potentials_method.h); a rule only chooses
// the entering cell among the free cells with a positive estimate, and keeps
// up to date whatever it needs for that after each pivot. A rule sees what
// it reads and nothing else: the shape, the costs, which cells are occupied
// and the potentials (PricingInput), all owned by the method and changed by
// it alone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "potentials.h"
#include "problem/cost_table.h"
#include "problem/large_buffers.h"
#include "solver/grid_shape.h"
#include "solver/solve_options.h"

namespace solver {

// What every rule reads, row after row where it is a table. The method
// changes the occupied cells and the potentials as it pivots.
struct PricingInput {
    GridShape shape;
    problem::CostView cost;
    const problem::LargeVector<bool>& occupied;  // true for a cell of the plan
    const Potentials& potentials;            // u for rows, then v for columns
    // Under route bounds, per cell, the way the cell may enter: +1 from 0
    // (its estimate must be positive), -1 from its capacity (negative), 0
    // never (in the tree, forbidden, or of capacity 0). A rule then ranks
    // direction times estimate, the violation. Null for a plain problem.
    const std::int8_t* direction = nullptr;

    std::size_t Index(int row, int col) const { return shape.Index(row, col); }
    std::int64_t Cost(int row, int col) const { return cost[shape.Index(row, col)]; }
    bool Occupied(int row, int col) const { return occupied[shape.Index(row, col)]; }
    // Bit k set when the cell (row, start + k) has a positive estimate, for
    // k < count <= kMaskRun.
    std::uint64_t PositiveInRow(int row, int start, int count) const {
        const std::size_t first = shape.Index(row, start);
        const auto add = static_cast<std::size_t>(shape.rows + start);
        if (!cost.IsNarrow()) return potentials.MarkPositive(row, add, &cost.Wide()[first], count);
        // The masks are computed over 32-bit costs: a run of a narrow table,
        // 64 costs at most, is widened on the stack first.
        std::int32_t wide[kMaskRun];
        std::copy_n(&cost.Narrow()[first], count, wide);
        return potentials.MarkPositive(row, add, wide, count);
    }
    std::int64_t ReducedCost(int row, int col) const {
        return potentials[row] + potentials[shape.rows + col] -
               Cost(row, col);
    }
};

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
// that pricing no longer keeps in cache. Under route bounds a cell at its
// capacity enters with a negative estimate.
struct Entering {
    Cell cell;
    std::int64_t estimate = 0;
};

class PricingRule {
public:
    virtual ~PricingRule() = default;
    // A free cell whose estimate u + v - cost is positive (under route
    // bounds: whose violation is); false only when no free cell has one,
    // that is, when the plan is optimal.
    virtual bool ChooseEntering(Entering& entering) = 0;
    virtual void AfterPivot(const PivotChange& change) = 0;
    // Whether AfterPivot reads the lists of moved rows and columns; without,
    // the method does not make them.
    virtual bool WantsShiftedLines() const = 0;
};

// The smallest-index rule: the first free cell with a positive estimate in
// row-major order. With the leaving rule that goes with it (the first cell
// in row-major order of those that could leave) it cannot cycle; the method
// takes it only to break a run of degenerate pivots that brought a plan back.
class SmallestIndexPricing : public PricingRule {
public:
    explicit SmallestIndexPricing(const PricingInput& input) : input_(input) {}

    bool ChooseEntering(Entering& entering) override;
    void AfterPivot(const PivotChange&) override {}  // nothing kept
    bool WantsShiftedLines() const override { return false; }

private:
    bool ChooseBounded(Entering& entering) const;

    PricingInput input_;
};

// The rule asked for (never Automatic) over what it reads.
std::unique_ptr<PricingRule> MakePricingRule(EnteringRule rule, const PricingInput& input);

}  // namespace solver
