// The method of potentials on the spanning tree of occupied cells.
//
// Rows are nodes 0..R-1 and columns R..R+C-1; each occupied cell links its row
// and its column, and the R + C - 1 occupied cells form a spanning tree. The
// potentials satisfy u(i) + v(j) = cost(i, j) on every occupied cell; a free
// cell's reduced cost is u(i) + v(j) - cost(i, j). While one is positive the
// entering cell closes exactly one cycle with the tree; the plan is shifted
// along it by theta, the least amount among the cells that lose, and one of
// those leaves. On a tree the potentials and the cycle are unique, so working
// on the tree gives the same plans as recomputing them from the grid.
//
// Pricing is the hot loop. Each row keeps its best few candidates; after a
// pivot only the potentials on one side of the removed link change (the
// smaller side is shifted, as only differences of potentials matter), so only
// the cells between that side and the rest change their reduced cost.
#pragma once

#include <bit>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "solve_state.h"
#include "positive_cells.h"
#include "row_candidates.h"
#include "text_order.h"

namespace solver {

class PotentialsMethod {
public:
    explicit PotentialsMethod(SolveState& state);

    // Pivots until no free cell has a positive reduced cost; returns the pivots.
    int Run();
    // Writes the plan, the potentials (u(0) = 0) and the reduced costs.
    void WriteResults();

private:
    struct Cell {
        int row;
        int col;
    };
    // The cells met climbing the tree from each end of the entering cell to
    // where the two paths meet. Counting from either end, the cells at even
    // steps lose and those at odd steps gain.
    struct Cycle {
        std::vector<std::size_t> fromCol;
        std::vector<std::size_t> fromRow;
        template <typename Visit>
        void ForEachCell(Visit visit) const {
            for (std::size_t k = 0; k < fromCol.size(); ++k) visit(fromCol[k], k % 2 == 0 ? -1 : +1);
            for (std::size_t k = 0; k < fromRow.size(); ++k) visit(fromRow[k], k % 2 == 0 ? -1 : +1);
        }
    };

    // Tree and potentials (phase_d_potentials.cpp).
    void BuildAdjacency();
    void BuildTree();
    void ComputePotentials();
    std::int64_t ReducedCost(int row, int col) const {
        return potential_[static_cast<std::size_t>(row)] + potential_[static_cast<std::size_t>(rows_ + col)] -
               state_.Cost(row, col);
    }

    // Pricing (phase_d_potentials.cpp).
    void RescanRow(int row);
    void RescanChangedColumns(const std::vector<int>& changedCols);
    bool ChooseEnteringByTextOrder(Cell& entering) const;
    bool ChooseEnteringBySmallestIndex(Cell& entering) const;
    bool LastFreeCell(Cell& seed) const;

    // Cycle and shift (phase_d_cycle.cpp).
    Cycle FindCycle(Cell entering) const;
    std::size_t ChooseLeaving(const Cycle& cycle, std::int64_t theta) const;
    void Pivot(Cell entering);
    void CollectCutOffSide(std::size_t leaving);
    void ShiftPotentials(Cell entering, std::int64_t delta, std::vector<int>& shiftedRows,
                         std::vector<int>& shiftedCols);
    void RehangCutOffSide(Cell entering);
    void UpdatePricing(const std::vector<int>& shiftedRows, const std::vector<int>& shiftedCols,
                       Cell entering, std::size_t leaving);
    void ReplaceLink(std::size_t leaving, std::size_t entering);
    void WatchForCycling(std::int64_t theta, std::size_t leaving, std::size_t entering);

    // The account of the solution (phase_d_cycle.cpp).
    CellPosition PositionOf(std::size_t cell) const {
        return {static_cast<int>(cell / static_cast<std::size_t>(cols_)),
                static_cast<int>(cell % static_cast<std::size_t>(cols_))};
    }
    void RecordZeroEstimate(int row, int col);
    void NormalizedPotentials(std::vector<std::int64_t>& u, std::vector<std::int64_t>& v) const;
    std::vector<SignedCell> CycleInOrder(Cell entering, const Cycle& cycle) const;
    void RecordStep(Cell entering, std::int64_t estimate, const Cycle& cycle, std::int64_t theta,
                    std::size_t leaving, std::vector<std::int64_t> u, std::vector<std::int64_t> v);

    SolveState& state_;
    int rows_;
    int cols_;
    int nodes_;
    // An occupied cell as seen from one of its two nodes.
    struct Link {
        std::size_t cell;
        int other;  // the node at the cell's other end
    };
    std::vector<std::vector<Link>> links_;  // occupied cells at each node
    std::vector<int> parent_;                      // tree rooted at row 0
    std::vector<std::size_t> parentLink_;
    std::vector<int> depth_;
    std::vector<std::int64_t> potential_;          // u for rows, v for columns; any common shift

    // While every potential and cost is small, pricing works on 32-bit
    // copies, eight cells to a vector instead of four.
    std::int64_t narrowLimit_;  // potentials below it, costs below twice it
    bool narrowCosts_ = false;
    bool narrow_ = false;
    std::vector<std::int32_t> potential32_;
    void RefreshNarrowPotentials();
    std::uint64_t MarkPositive(std::size_t base, std::size_t add, const std::int32_t* cost, int count) const {
        if (narrow_) return PositiveMaskNarrow(potential32_[base], &potential32_[add], cost, count);
        return PositiveMask(potential_[base], &potential_[add], cost, count);
    }
    std::vector<RowCandidates> rowBest_;
    std::vector<int> occupiedInRow_;

    // Column after column copies, so that the cells of the columns whose
    // potential moved are read in order.
    std::vector<std::int32_t> costByColumn_;
    std::vector<std::uint8_t> occupiedByColumn_;

    // The side of the tree below the leaving cell, found once per pivot.
    std::vector<int> cutOff_;
    std::vector<int> rehangOrder_;
    std::vector<int> shiftedRows_;  // the side whose potentials moved in the last pivot
    std::vector<int> shiftedCols_;
    std::vector<std::uint8_t> inCutOff_;
    std::vector<std::uint8_t> rowMoved_;
    std::vector<std::uint8_t> colMoved_;
    std::vector<std::uint8_t> rowNeedsChangedColumns_;

    template <typename Visit>
    static void ForEachMarked(std::uint64_t mask, Visit visit) {
        for (; mask != 0; mask &= mask - 1) visit(std::countr_zero(mask));
    }

    // Degenerate pivots (theta 0) leave the cost as it is, and the text-order
    // rule can then come back to a plan it has seen. Such a repeat is watched
    // for, and only then is the smallest-index rule used, which cannot cycle,
    // until the cost falls again.
    bool smallestIndexRule_ = false;
    std::pair<std::uint64_t, std::uint64_t> planHash_{0, 0};
    std::set<std::pair<std::uint64_t, std::uint64_t>> seenInStretch_;

    Int128 currentCost_ = 0;  // kept only for the account of the solution
};

}  // namespace solver
