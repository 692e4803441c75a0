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
#pragma once

#include <cstddef>
#include <cstdint>

#include "pricing_rule.h"

namespace solver {

class BlockSearchPricing : public PricingRule {
public:
    // Measured on random 1000 x 1000 and 2000 x 2000 tables (costs 1..10000):
    // factors 1, 2, 4, 8 and 16 gave 12163, 11119, 9398, 7894 and 6906 pivots
    // at 1000 x 1000; 4 took the least time at both sizes, as a block read
    // eight cells at a time costs little beside a pivot.
    static constexpr double kBlockFactor = 4.0;

    explicit BlockSearchPricing(const PricingInput& input);

    bool ChooseEntering(Entering& entering) override;
    void AfterPivot(const PivotChange&) override {}  // nothing kept but where to read on
    bool WantsShiftedLines() const override { return false; }

private:
    struct Best {
        std::int64_t estimate = 0;  // only a positive estimate is ever taken
        Cell cell;
    };
    // Reads count cells of the row from col on into best.
    void ReadSegment(int row, int col, int count, Best& best) const;

    PricingInput input_;
    const Potentials& potentials_;
    GridShape shape_;
    std::size_t blockSize_;
    int row_ = 0;  // where the next search starts
    int col_ = 0;
};

}  // namespace solver
