// The fast entering rule: block search over the cost matrix. The cells are
// read row after row, cyclically, from where the last search stopped, in
// blocks of about kBlockFactor * sqrt(cells); the cell with the greatest
// estimate in the first block that holds a positive one enters. Only when a
// whole round of the table finds none is the plan optimal.
//
// Estimates are read a row segment at a time as u(i) + max(v(j) - cost(i, j)):
// occupied cells have an estimate of exactly 0 and so never win, and the
// segment maximum is computed eight or sixteen cells to a vector (AVX2,
// AVX-512) while the potentials are narrow (potentials.h), in exact 64 bits
// otherwise. The block search streams the whole cost matrix some sixty times
// in a large solve and is bound by memory, not arithmetic: it reads the costs
// in the width the table holds them, 16 bits whenever every cost fits
// (problem/cost_table.h), half the bytes.
//
// A table of few columns (10000 x 10) has rows too short for a vector: there
// the costs are copied column after column instead, and the whole rows of a
// block are read sixteen rows to a vector, with the same choice.
//
// Under route bounds (pricing_rule.h) the same blocks rank the cells by
// their violation, the estimate times the way the cell may enter, row after
// row (the copy by columns is not made for them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "positive_cells.h"
#include "pricing_rule.h"
#include "problem/large_buffers.h"

namespace solver {

// The greatest u(row) + v(col) - cost over count whole rows from the first
// given (u and columnCost start at it), when it is above the given value:
// the first row that has it, else row -1. The costs lie column after column,
// rowsInColumn apart, each column padded so that sixteen can be read from
// any row; the values narrow (potentials.h). AVX-512 only.
struct RowsBest {
    std::int32_t value;
    int row;
};
RowsBest GreatestOverRows(const std::int32_t* u, const std::int32_t* v, int cols, const std::int16_t* columnCost,
                          std::size_t rowsInColumn, int count, std::int32_t above);

class BlockSearchPricing : public PricingRule {
public:
    // Measured on random 1000 x 1000 and 2000 x 2000 tables (costs 1..10000):
    // factors 1, 2, 4, 8 and 16 gave 12163, 11119, 9398, 7894 and 6906 pivots
    // at 1000 x 1000; 4 took the least time at both sizes, as a block read
    // eight cells at a time costs little beside a pivot.
    static constexpr double kBlockFactor = 4.0;

    explicit BlockSearchPricing(const PricingInput& input);

    bool ChooseEntering(Entering& entering) override;
    // Nothing kept but where to read on; the first pivot has the copies made.
    void AfterPivot(const PivotChange&) override {
        if (!copiesMade_) MakeCopies();
    }
    bool WantsShiftedLines() const override { return false; }

private:
    struct Best {
        std::int64_t estimate = 0;  // only a positive estimate is ever taken
        Cell cell;
    };
    // Reads count cells of the row from col on into best.
    void ReadSegment(int row, int col, int count, Best& best) const;
    void ReadSegmentBounded(int row, int col, int count, Best& best) const;
    // The narrow read of columns whose potentials are left behind (potentials.h).
    template <typename Cost>
    GreatestAt GreatestBehind(std::size_t firstCol, const Cost* cost, int count, std::int64_t above) const;
    // Reads count whole rows from row on into best, from the column-major copy.
    void ReadWholeRows(int row, int count, Best& best) const;
    // How many whole rows from row_ (col_ at 0) the tall read takes next, of
    // the cells left to read in the block and in the round; 0 for none.
    int WholeRowsAhead(std::size_t leftInBlock, std::size_t leftInRound) const;
    // The 16-bit copies pay for themselves over the many rounds of a solve,
    // not in its first: a plan already optimal (every cost equal: no pivot
    // at all) is proved so by one round over the costs as they are, and its
    // copy was some two fifths of that solve (2000 x 2000, all costs equal). They are made after the first pivot.
    void MakeCopies();

    PricingInput input_;
    const Potentials& potentials_;
    GridShape shape_;
    std::size_t blockSize_;
    // On a table of few columns: the 16-bit costs column after column, each
    // column's rows rowsInColumn_ apart.
    std::optional<problem::LargeArray<std::int16_t>> columnCost_;
    std::size_t rowsInColumn_ = 0;
    bool copiesMade_ = false;
    int row_ = 0;  // where the next search starts
    int col_ = 0;
};

}  // namespace solver
