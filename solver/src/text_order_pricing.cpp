#include "text_order_pricing.h"

#include <algorithm>

namespace solver {

template <typename Order>
RankedPricing<Order>::RankedPricing(const PricingInput& input)
    : input_(input),
      potentials_(input.potentials),
      rows_(input.shape.rows),
      cols_(input.shape.cols),
      rowBest_(static_cast<std::size_t>(rows_)),
      occupiedInRow_(static_cast<std::size_t>(rows_), 0),
      byColumn_{input.shape.cols, input.shape.rows},
      costByColumn_(input.cost.size()),
      closedByColumn_(input.cost.size()),
      rowMoved_(static_cast<std::size_t>(rows_), 0),
      colMoved_(static_cast<std::size_t>(cols_), 0),
      rowNeedsChangedColumns_(static_cast<std::size_t>(rows_), 0) {
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            const std::size_t cell = input.Index(row, col);
            costByColumn_[byColumn_.Index(col, row)] = input.cost[cell];
            closedByColumn_[byColumn_.Index(col, row)] = Closed(cell);
            occupiedInRow_[row] += input.occupied[cell];
        }
    for (int row = 0; row < rows_; ++row) RescanRow(row);
}

// Under route bounds a cell at its capacity enters downwards, with a
// negative estimate, which the masks of positive estimates do not mark: each
// open cell of the row is read on its own.
template <typename Order>
void RankedPricing<Order>::RescanRowBounded(int row) {
    const std::size_t first = input_.Index(row, 0);
    const std::int64_t u = potentials_[row];
    const std::int64_t* v = &potentials_.Values()[rows_];
    for (int col = 0; col < cols_; ++col) {
        const std::int8_t direction = input_.direction[first + col];
        if (direction == 0) continue;
        const std::int64_t violation = direction * (u + v[col] - input_.cost[first + col]);
        if (violation > 0) rowBest_[row].Offer({Order::Key(violation), col});
    }
}

template <typename Order>
void RankedPricing<Order>::RescanRow(int row) {
    RowCandidates& candidates = rowBest_[row];
    candidates.Clear();
    if (input_.direction) {
        RescanRowBounded(row);
        return;
    }
    const std::size_t first = input_.Index(row, 0);
    const std::int64_t u = potentials_[row];
    const std::int64_t* v = &potentials_.Values()[rows_];
    for (int start = 0; start < cols_; start += kMaskRun) {
        const int count = std::min(kMaskRun, cols_ - start);
        const std::uint64_t mask = input_.PositiveInRow(row, start, count);
        ForEachMarked(mask, [&](int k) {
            const int col = start + k;
            if (input_.occupied[first + col]) return;
            candidates.Offer({Order::Key(u + v[col] - input_.cost[first + col]), col});
        });
    }
}

// Only the given columns changed in the marked rows, whose lists no longer
// hold those columns. Column by column, so the cells are read in order.
template <typename Order>
void RankedPricing<Order>::RescanChangedColumns(const std::vector<int>& changedCols) {
    const std::int64_t* u = potentials_.Values().data();
    for (int col : changedCols) {
        const std::size_t offset = byColumn_.Index(col, 0);
        const std::int32_t* cost = &costByColumn_[offset];
        const std::uint8_t* occupied = &closedByColumn_[offset];
        const std::int64_t v = potentials_[rows_ + col];
        if (input_.direction) {
            for (int row = 0; row < rows_; ++row) {
                if (occupied[row] || !rowNeedsChangedColumns_[row]) continue;
                const std::int64_t violation = input_.direction[input_.Index(row, col)] * (u[row] + v - cost[row]);
                if (violation > 0) rowBest_[row].Offer({Order::Key(violation), col});
            }
            continue;
        }
        for (int start = 0; start < rows_; start += kMaskRun) {
            const int count = std::min(kMaskRun, rows_ - start);
            const std::uint64_t mask = potentials_.MarkPositive(rows_ + col, start, cost + start, count);
            ForEachMarked(mask, [&](int k) {
                const int row = start + k;
                if (occupied[row] || !rowNeedsChangedColumns_[row]) return;
                rowBest_[row].Offer({Order::Key(u[row] + v - cost[row]), col});
            });
        }
    }
}

// The greatest estimate by the rule's key. Of equal keys the first in
// row-major order wins; in text order the classic scan of the work grid
// starts from its last non-empty cell (the last free cell) and moves only on
// a strictly greater text, so that last cell wins if it holds the key.
template <typename Order>
bool RankedPricing<Order>::ChooseEntering(Entering& chosen) {
    int bestRow = -1;
    for (int row = 0; row < rows_; ++row) {
        const RowCandidates& candidates = rowBest_[row];
        if (candidates.Empty()) continue;
        // Strictly greater only: of equal texts the first row stays.
        if (bestRow < 0 || candidates.Best().key > rowBest_[bestRow].Best().key)
            bestRow = row;
    }
    if (bestRow < 0) return false;
    const Candidate& best = rowBest_[bestRow].Best();
    Cell entering{bestRow, best.col};
    // The classic scan knows no bounds: under them the first cell wins a tie.
    if constexpr (Order::kLastFreeCellWins) {
        Cell seed{};
        if (!input_.direction && LastFreeCell(seed)) {
            const std::int64_t reduced = input_.ReducedCost(seed.row, seed.col);
            if (reduced > 0 && Order::Key(reduced) == best.key) entering = seed;
        }
    }
    chosen = {entering, input_.ReducedCost(entering.row, entering.col)};
    return true;
}

template <typename Order>
bool RankedPricing<Order>::LastFreeCell(Cell& seed) const {
    for (int row = rows_ - 1; row >= 0; --row) {
        if (occupiedInRow_[row] == cols_) continue;
        for (int col = cols_ - 1; col >= 0; --col)
            if (!input_.Occupied(row, col)) {
                seed = {row, col};
                return true;
            }
    }
    return false;
}

template <typename Order>
void RankedPricing<Order>::AfterPivot(const PivotChange& change) {
    --occupiedInRow_[change.leaving.row];
    ++occupiedInRow_[change.entering.row];
    // Under route bounds the leaving cell may be the entering one, gone
    // from one bound to the other and open to enter again.
    closedByColumn_[byColumn_.Index(change.leaving.col, change.leaving.row)] =
        Closed(input_.Index(change.leaving.row, change.leaving.col));
    closedByColumn_[byColumn_.Index(change.entering.col, change.entering.row)] =
        Closed(input_.Index(change.entering.row, change.entering.col));
    UpdatePricing(change.shiftedRows, change.shiftedCols, change.entering, change.leaving);
}

// Only cells between the moved side and the rest changed their estimate.
// Text order is not numeric order (and the lists are shared by both), so a change either way can make a cell
// better or worse: the rows that moved are scanned in full, the others lose
// their entries in moved columns and are offered those cells again.
template <typename Order>
void RankedPricing<Order>::UpdatePricing(const std::vector<int>& shiftedRows, const std::vector<int>& shiftedCols,
                                     Cell entering, Cell leaving) {
    for (int row : shiftedRows) rowMoved_[row] = 1;
    for (int col : shiftedCols) colMoved_[col] = 1;
    const auto colMoved = [&](int col) { return colMoved_[col] != 0; };
    for (int row = 0; row < rows_; ++row) {
        const bool fullScan = rowMoved_[row] ||
                              !rowBest_[row].DropChanged(colMoved);
        rowNeedsChangedColumns_[row] = fullScan ? 0 : 1;
        if (fullScan) RescanRow(row);
    }
    RescanChangedColumns(shiftedCols);
    // The entering cell is occupied now and the leaving cell free.
    RescanRow(entering.row);
    RescanRow(leaving.row);
    for (int row : shiftedRows) rowMoved_[row] = 0;
    for (int col : shiftedCols) colMoved_[col] = 0;
}

template class RankedPricing<TextOrder>;
template class RankedPricing<NumericOrder>;

}  // namespace solver
