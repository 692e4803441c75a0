#include "block_search_pricing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "positive_cells.h"
#include "shift_by_parent.h"

namespace solver {

namespace {

// The costs in 16 bits column after column, each column followed by the
// sixteen cells a vector may read past its last row; nothing when some cost
// does not fit, that is, when the table is wide (problem/cost_table.h).
std::optional<problem::LargeArray<std::int16_t>> ColumnCopy(problem::CostView costs, GridShape shape) {
    if (costs.empty() || !costs.IsNarrow()) return std::nullopt;
    const std::span<const std::int16_t> cost = costs.Narrow();
    const auto rows = static_cast<std::size_t>(shape.rows);
    const auto cols = static_cast<std::size_t>(shape.cols);
    std::optional<problem::LargeArray<std::int16_t>> copy(std::in_place, cols * rows + 16);
    std::int16_t* column = copy->get();
    for (std::size_t col = 0; col < cols; ++col, column += rows)
        for (std::size_t row = 0; row < rows; ++row) column[row] = cost[row * cols + col];
    std::fill_n(column, 16, std::int16_t{0});
    return copy;
}

}  // namespace

BlockSearchPricing::BlockSearchPricing(const PricingInput& input)
    : input_(input), potentials_(input.potentials), shape_(input.shape) {
    const double cells = static_cast<double>(shape_.Cells());
    blockSize_ = std::max<std::size_t>(16, static_cast<std::size_t>(kBlockFactor * std::sqrt(cells)));
}

void BlockSearchPricing::MakeCopies() {
    copiesMade_ = true;
    // Below 32 columns the row-by-row read finds no room for a vector
    // (positive_cells.cpp), and a block spans many rows.
    const bool tall = shape_.cols < 32 && shape_.rows >= 16 && detail::HasAvx512() && !input_.direction;
    if (tall) {
        columnCost_ = ColumnCopy(input_.cost, shape_);
        rowsInColumn_ = static_cast<std::size_t>(shape_.rows);
    }
}

void BlockSearchPricing::ReadWholeRows(int row, int count, Best& best) const {
    const auto rows = static_cast<std::size_t>(shape_.rows);
    const std::int32_t* v = potentials_.Narrow32At(rows, static_cast<std::size_t>(shape_.cols));
    const std::int32_t* u = potentials_.Narrow32At(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
    // A narrow estimate lies below 2^31, and the best so far is one of them, or 0.
    const RowsBest found = GreatestOverRows(u, v, shape_.cols,
                                            columnCost_->get() + row, rowsInColumn_, count,
                                            static_cast<std::int32_t>(best.estimate));
    if (found.row < 0) return;
    const int at = row + found.row;
    const std::int16_t* cost = columnCost_->get() + at;
    int col = 0;
    while (u[found.row] + v[col] - cost[static_cast<std::size_t>(col) * rowsInColumn_] != found.value) ++col;
    best = {found.value, {at, col}};
}

int BlockSearchPricing::WholeRowsAhead(std::size_t leftInBlock, std::size_t leftInRound) const {
    if (!columnCost_ || col_ != 0 || !potentials_.Narrow() || input_.direction) return 0;
    const auto cols = static_cast<std::size_t>(shape_.cols);
    return static_cast<int>(std::min({leftInBlock / cols, leftInRound / cols, static_cast<std::size_t>(shape_.rows - row_)}));
}

// Of equal estimates the first read stays (strictly greater replaces), so the
// choice does not depend on how many cells a vector holds.
void BlockSearchPricing::ReadSegment(int row, int col, int count, Best& best) const {
    const auto firstCol = static_cast<std::size_t>(shape_.rows + col);
    const std::int64_t u = potentials_[row];
    // Only a difference above this beats the best estimate so far.
    const std::int64_t above = best.estimate - u;
    const GreatestAt greatest = input_.cost.Visit([&](auto costs) {
        const auto* cost = &costs[shape_.Index(row, col)];
        if (!potentials_.Narrow()) return GreatestDifference(&potentials_.Values()[firstCol], cost, count, above);
        if (potentials_.BehindAt(firstCol, static_cast<std::size_t>(count))) return GreatestBehind(firstCol, cost, count, above);
        return GreatestDifferenceNarrow(potentials_.Narrow32At(firstCol, static_cast<std::size_t>(count)), cost, count,
                                        above);
    });
    if (greatest.at >= 0) best = {u + greatest.value, {row, col + greatest.at}};
}

// The columns of a skinny table's row where their potentials are left
// behind: each chunk's run read with what its nodes owe added on the fly,
// the later runs asked only for more than the best so far, so that the first
// of equal estimates stays.
template <typename Cost>
GreatestAt BlockSearchPricing::GreatestBehind(std::size_t firstCol, const Cost* cost, int count,
                                              std::int64_t above) const {
    GreatestAt found{above, -1};
    potentials_.ForEachRunBehind(firstCol, static_cast<std::size_t>(count),
                                 [&](std::size_t offset, int run, const std::int32_t* value, const int* parent,
                                     int firstParent, const std::int32_t (&owed)[kMaxParents]) {
                                     const GreatestAt inRun = GreatestShiftedDifference(
                                         value, parent, run, firstParent, owed, cost + offset, found.value);
                                     if (inRun.at >= 0) found = {inRun.value, static_cast<int>(offset) + inRun.at};
                                 });
    return found;
}

// Under route bounds the best is the greatest violation, the potential of
// the row inside it.
void BlockSearchPricing::ReadSegmentBounded(int row, int col, int count, Best& best) const {
    const auto firstCol = static_cast<std::size_t>(shape_.rows + col);
    const std::size_t first = shape_.Index(row, col);
    const std::int8_t* direction = input_.direction + first;
    const GreatestAt greatest = input_.cost.Visit([&](auto costs) {
        const auto* cost = &costs[first];
        if (!potentials_.Narrow())
            return GreatestViolation(potentials_[row], &potentials_.Values()[firstCol], cost, direction, count,
                                     best.estimate);
        return GreatestViolationNarrow(static_cast<std::int32_t>(potentials_[row]),
                                       potentials_.Narrow32At(firstCol, static_cast<std::size_t>(count)), cost,
                                       direction, count, best.estimate);
    });
    if (greatest.at >= 0) best = {greatest.value, {row, col + greatest.at}};
}

bool BlockSearchPricing::ChooseEntering(Entering& entering) {
    const std::size_t cells = shape_.Cells();
    Best best;
    std::size_t inBlock = 0;
    for (std::size_t read = 0; read < cells;) {
        if (const int rows = WholeRowsAhead(blockSize_ - inBlock, cells - read); rows > 0) {
            ReadWholeRows(row_, rows, best);
            const std::size_t taken = static_cast<std::size_t>(rows) * static_cast<std::size_t>(shape_.cols);
            read += taken;
            inBlock += taken;
            row_ = row_ + rows == shape_.rows ? 0 : row_ + rows;
            if (inBlock == blockSize_) {
                if (best.estimate > 0) break;
                inBlock = 0;
            }
            continue;
        }
        const auto left = std::min({static_cast<std::size_t>(shape_.cols - col_), blockSize_ - inBlock, cells - read});
        const int count = static_cast<int>(left);
        if (input_.direction) ReadSegmentBounded(row_, col_, count, best);
        else ReadSegment(row_, col_, count, best);
        read += left;
        inBlock += left;
        col_ += count;
        if (col_ == shape_.cols) {
            col_ = 0;
            row_ = row_ + 1 == shape_.rows ? 0 : row_ + 1;
        }
        if (inBlock == blockSize_) {
            if (best.estimate > 0) break;
            inBlock = 0;
        }
    }
    if (best.estimate <= 0) return false;
    // A violation is the estimate times the direction, which is its own inverse.
    const std::int64_t estimate =
        input_.direction ? input_.direction[shape_.Index(best.cell)] * best.estimate : best.estimate;
    entering = {best.cell, estimate};
    return true;
}

}  // namespace solver
