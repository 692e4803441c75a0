// The method of potentials on a sparse core, for the largest tables.
//
// An optimal plan of a large table ships almost only along cells that are
// among the cheapest of their row or their column. The core starts as each
// row's and each column's few cheapest cells (cheapest_cells.h), the cells
// of the first plan and every cell of an added line. The method of
// potentials runs as ever on the tree of the whole table (its potentials,
// its cycles and shifts are the same), but the entering cell is chosen by
// block search over the core alone, a few hundred thousand cells where the
// table has tens of millions: pricing, which otherwise streams the whole
// table some sixty times, reads a small array that stays in cache.
//
// The minimum-element first plan takes the core's cheapest cells first.
//
// Once no core cell has a positive estimate, every cell of the table is
// priced once (vectorised as block search prices). None positive: the plan
// is optimal, proved on the whole table. Otherwise the violators join the
// core, at most a few per row, and the method goes on from the same tree and
// potentials. Where the core does not pay, the method gives up on it and
// goes on by the full block search from where it is: when a round finds more
// violators than the core holds, or no fewer than the round before. Nor is
// a core built where more cells of a row share its least cost than the core
// takes a line (costs 0..10: some 450 a row at 5000 x 5000), as its cells
// would be a few of many equal ones.
//
// The pivots differ from the full block search's, so where several plans
// are optimal another of the same total may come out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "phases.h"
#include "pricing_rule.h"

namespace solver {

// Whether the problem is solved on the core: an automatic rule that
// resolved to block search, no record, at least options.sparseCoreFromCells
// cells, and more rows and columns than a skinny table's short side
// (whose long side's potentials are kept behind where pricing reads them,
// potentials.h).
bool SolvesOnSparseCore(GridShape balanced, const SolveOptions& asked, EnteringRule resolved, const SolveRecord* record);

// The first plan, its completion and Improve (phases.h), on the core; the
// options' rule is block search. The minimum-element method offers the
// core's cheapest cells first (MinimumElementPlanFrom) and then reads only
// the lines still open, where on the whole table its first stage alone
// sorts the cheapest 1/128 of every cell: at 5000 x 5000 (costs 1..10000)
// the first plan fell from 7.8 % to 4.0 % of the process (perf), pivots
// 40,265 -> 40,467, Euclidean 49,743 -> 49,213.
ImprovedPlan SolveOnSparseCore(const BalancedProblem& problem, const SolveOptions& options);

// The entering rule over the core, with the rounds over the whole table and
// the full block search to fall back on. Core cells are row-major cell
// numbers, increasing, each once.
class SparseCorePricing : public PricingRule {
public:
    SparseCorePricing(const PricingInput& input, std::vector<std::size_t> coreCells);

    bool ChooseEntering(Entering& entering) override;
    void AfterPivot(const PivotChange& change) override {
        if (fallback_) fallback_->AfterPivot(change);
    }
    bool WantsShiftedLines() const override { return false; }

private:
    enum class Round { Optimal, Grown, GaveUp };
    bool ChooseOnCore(Entering& entering);
    template <typename Value>
    void ReadCore(const Value* potentials, std::size_t from, std::size_t to, std::int64_t& best, std::size_t& at) const;
    Round PriceWholeTable();
    void SetCore(std::vector<std::size_t> cells);

    PricingInput input_;
    GridShape shape_;
    // The core, row after row: each cell's number, its row's and its
    // column's node (the column's after the rows') and its cost.
    std::vector<std::size_t> cells_;
    std::vector<std::int32_t> rowNode_;
    std::vector<std::int32_t> colNode_;
    std::vector<std::int32_t> cost_;
    std::size_t blockSize_ = 0;
    std::size_t next_ = 0;  // where the next block starts
    std::size_t lastViolators_ = 0;
    bool firstRound_ = true;
    std::unique_ptr<PricingRule> fallback_;
};

}  // namespace solver
