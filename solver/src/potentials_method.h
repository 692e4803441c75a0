// The method of potentials on the spanning tree of occupied cells.
//
// Rows are nodes 0..R-1 and columns R..R+C-1; each occupied cell links its row
// and its column, and the R + C - 1 occupied cells form a spanning tree,
// rooted at row 0. The potentials satisfy u(i) + v(j) = cost(i, j) on every
// occupied cell; a free cell's estimate is u(i) + v(j) - cost(i, j). While one
// is positive the entering cell (chosen by the pricing rule, pricing_rule.h)
// closes exactly one cycle with the tree; the plan is shifted along it by
// theta, the least amount among the cells that lose, and one of those leaves.
// On a tree the potentials and the cycle are unique, so working on the tree
// gives the same plans as recomputing them from the grid.
//
// Removing the leaving cell cuts off the subtree below it; only the
// potentials of that side change, so they are shifted and that side is hung
// again from the entering cell (spanning_tree.h); the smaller side's
// potentials are shifted.
//
// Under route bounds (the problem's RouteBounds) a cell outside the tree
// carries nothing or, capped, its whole capacity (the plan's atCapacity);
// one at its capacity improves the plan when its estimate is negative, and
// enters with its amount falling. theta is then also bounded by the room the
// gaining cells of the cycle have below their capacities and by the entering
// cell's own capacity; when that is the least, the cell only moves to its
// other bound and the tree stays. Pricing reads the way each cell may enter
// (PricingInput::direction), kept here.
//
// Where the bounds read a forbidden route at M (route_bounds.h), its tariff
// is 1·M + 0 and it carries any amount. Each potential then has an M part
// beside its number, kept in a side array that exists only for such a
// problem, u(0)'s at 0. While no potential has one, a forbidden route's
// estimate is -M and less: it never enters, and the rules price the other
// cells as always. While some potential has one (the tree holds a forbidden
// route), the estimates are compared M part first by a scalar loop here
// (potentials_m.cpp), forbidden routes among the cells that may enter; the
// rule asked for keeps up with every pivot and takes over again once the
// last M part is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "phases.h"
#include "problem/large_buffers.h"
#include "potentials.h"
#include "pricing_rule.h"
#include "spanning_tree.h"

namespace solver {

class PotentialsMethod {
public:
    // Makes the entering rule over what it reads.
    using RuleMaker = std::function<std::unique_ptr<PricingRule>(const PricingInput&)>;

    // The plan's occupied cells must be a spanning tree; the method changes
    // the plan as it pivots. The entering rule is the options' (resolved),
    // or the one makeRule makes.
    PotentialsMethod(const BalancedProblem& problem, Plan& plan, const SolveOptions& options, SolveRecord* record,
                     const RuleMaker& makeRule = {});

    // The pivots as the account of a bounded problem has always told them:
    // the leaving cell is the first along the cycle (from the entering cell
    // down its column's side) to reach a bound, a run of rows + cols
    // degenerate pivots hands over to the smallest-index rule until theta is
    // positive again, and every bounded pivot is recorded with its bound
    // facts (potentials_account.cpp). Only before Run.
    void KeepTextbookOrder() { textbookOrder_ = true; }

    // Pivots until no free cell has a positive estimate; returns the pivots.
    int Run();
    // The potentials' M parts (u(0)'s is 0), empty when none has one.
    void MParts(std::vector<std::int64_t>& uM, std::vector<std::int64_t>& vM) const;
    // The amounts into the plan, the potentials (u(0) = 0) into u and v, and,
    // for the account, the free cells whose estimate is 0.
    void FinishResults(std::vector<std::int64_t>& u, std::vector<std::int64_t>& v);

private:
    // The tree's links met climbing from each end of the entering cell to
    // where the two paths meet, each by the node it leads up from. Counting
    // from either end, the links at even steps lose and those at odd steps gain.
    struct Cycle {
        std::vector<int> fromCol;
        std::vector<int> fromRow;
        template <typename Visit>
        void ForEachLink(Visit visit) const {
            for (std::size_t k = 0; k < fromCol.size(); ++k) visit(fromCol[k], k % 2 == 0 ? -1 : +1);
            for (std::size_t k = 0; k < fromRow.size(); ++k) visit(fromRow[k], k % 2 == 0 ? -1 : +1);
        }
    };

    // Potentials (potentials_method.cpp).
    void MarkDirections();
    void ComputePotentials();
    std::int64_t ReducedCost(int row, int col) const { return PricingView().ReducedCost(row, col); }
    PricingInput PricingView() const {
        return {shape_, problem_.cost, plan_.occupied, potentials_, direction_.empty() ? nullptr : direction_.data()};
    }

    // M parts (potentials_m.cpp), only where a forbidden route is read at M.
    bool WithMParts() const { return nodesWithM_ > 0; }
    void ComputePotentialsWithM();
    bool ChooseEnteringWithM(Entering& entering);
    // Whether the cell may enter under M parts: the way it would, and its
    // estimate with its M part.
    bool EstimateWithM(std::size_t cell, int row, int col, const std::int64_t* value, int& way, WithM& estimate) const;
    // After a pivot that changed the tree: the M parts of the side hung from
    // the entering cell move so that its estimate's M part is 0 again.
    void SettleMParts(Cell entering);
    // The way a cell may enter: +1 from 0, -1 from its capacity; a forbidden
    // route at M always from 0.
    int EnteringWay(std::size_t cell) const { return direction_[cell] != 0 ? direction_[cell] : 1; }
    // The way of a cell leaving the tree with the amount it keeps; 0 for a
    // forbidden route, which only the loop under M parts prices.
    std::int8_t WayOutside(std::size_t cell, std::int64_t amount) const {
        if (problem_.bounds.Forbidden(cell)) return 0;
        return amount == 0 ? std::int8_t{1} : std::int8_t{-1};
    }

    // Cycle and shift (potentials_pivot.cpp).
    int FindCycle(Cell entering, Cycle& cycle) const;
    int ChooseLeaving(const Cycle& cycle, std::int64_t theta) const;
    void Pivot(Entering entering);
    void PivotBounded(Entering entering);
    // How far the link from node up to its parent can move its amount the
    // given way (+1 up, -1 down) under the routes' bounds.
    std::int64_t LinkRange(int node, int way) const;
    // The leaving link of a pivot by theta under bounds: of the links that
    // reach a bound, the first in row-major order.
    int ChooseLeavingBounded(const Cycle& cycle, int way, std::int64_t theta) const;
    // The tree's exchange and what follows it, once the amounts moved by
    // theta: the link above uOut leaves, the entering cell joins with
    // enteringAmount, the potentials move by delta.
    void Rehang(Cell entering, std::size_t enteringCell, std::int64_t enteringAmount, std::int64_t theta, int join,
                int uOut, std::int64_t delta);
    void ShiftPotentials(int movedTop, bool enteringRowMoves, std::int64_t delta);
    static constexpr int kWalkOverPass = 8;
    bool ShiftsBesideParents(int walked, std::int64_t rowShift, const std::vector<int>* lists) const;
    std::span<const int> MovedShortLines(int top);
    void WatchForCycling(std::int64_t theta, std::size_t leaving, std::size_t entering);

    // The textbook order (KeepTextbookOrder; potentials_account.cpp).
    int ChooseLeavingAlongCycle(const Cycle& cycle, int way, std::int64_t theta) const;
    void CountDegenerateRun(std::int64_t theta);
    void BeginBoundedStep(Cell entering, int way, std::int64_t estimate, const Cycle& cycle);
    void EndBoundedStep(std::int64_t theta, std::size_t leaving, bool boundReached);
    // The plan with its cells at capacity, and its total.
    PlanTable TableWithCapacities();
    Int128 TotalWithCapacities() const;

    // The amounts live on the tree's links while it pivots; the plan's
    // table of them is written again when the plan is wanted.
    void WritePlanFromTree();

    // The account of the solution (potentials_pivot.cpp).
    void RecordZeroEstimate(int row, int col);
    void NormalizedPotentials(std::vector<std::int64_t>& u, std::vector<std::int64_t>& v) const;
    std::vector<SignedCell> CycleInOrder(Cell entering, const Cycle& cycle) const;
    void RecordStep(Cell entering, std::int64_t estimate, std::vector<SignedCell> cycle, std::int64_t theta,
                    std::size_t leaving, std::vector<std::int64_t> u, std::vector<std::int64_t> v);

    const BalancedProblem& problem_;
    Plan& plan_;
    SolveRecord* record_;
    GridShape shape_;
    int rows_;
    int cols_;
    int nodes_;
    SpanningTree tree_;
    Potentials potentials_;  // u for rows, v for columns
    std::unique_ptr<PricingRule> pricing_;       // the rule asked for
    std::unique_ptr<PricingRule> smallestIndex_;  // the rule that breaks cycling
    // Under route bounds, the way each cell may enter (PricingInput), and
    // which the pivots keep up to date; empty for a plain problem.
    problem::LargeVector<std::int8_t> direction_;  // on huge pages: a page fault a 4 KiB page was a tenth of the solve

    // Per node, the M part of its potential; empty unless a forbidden route
    // is read at M. nodesWithM_ counts the nodes whose part is not 0.
    std::vector<std::int32_t> potentialM_;
    int nodesWithM_ = 0;
    // The loop under M parts reads blocks of this many cells, cyclically from
    // mCursor_, as block search does; under the ranked rules the whole table.
    std::size_t mBlock_ = 0;
    std::size_t mCursor_ = 0;

    Cycle cycle_;                   // of the last pivot, kept for its storage
    std::vector<int> shiftedRows_;  // the side whose potentials moved in the last pivot
    std::vector<int> shiftedCols_;
    std::vector<int> movedShort_;   // the short side's lines that moved, on a skinny table

    // Degenerate pivots (theta 0) leave the cost as it is, and a rule can
    // then come back to a plan it has seen. Such a repeat is watched for,
    // and only then is the smallest-index rule used, which cannot cycle,
    // until the cost falls again. The option to take it throughout is for
    // checking the method alone.
    bool smallestIndexOnly_ = false;
    bool smallestIndexRule_ = false;
    std::pair<std::uint64_t, std::uint64_t> planHash_{0, 0};
    // The plans' hashes are random already, so their first halves serve as
    // the table's hash; a long stretch of degenerate pivots (tables where
    // most cells share a cost) made the ordered set's inserts a sixth of the
    // solve.
    struct PlanHashKey {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& hash) const {
            return static_cast<std::size_t>(hash.first);
        }
    };
    std::unordered_set<std::pair<std::uint64_t, std::uint64_t>, PlanHashKey> seenInStretch_;
    void ForgetStretch();

    Int128 currentCost_ = 0;  // kept only for the account of the solution

    bool textbookOrder_ = false;
    int degenerateRun_ = 0;  // pivots by 0 in a row, in the textbook order
};

}  // namespace solver
