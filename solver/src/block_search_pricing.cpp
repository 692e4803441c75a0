#include "block_search_pricing.h"

#include <algorithm>
#include <cmath>

#include "positive_cells.h"

namespace solver {

BlockSearchPricing::BlockSearchPricing(const PricingInput& input)
    : input_(input), potentials_(input.potentials), shape_(input.shape) {
    const double cells = static_cast<double>(shape_.Cells());
    blockSize_ = std::max<std::size_t>(16, static_cast<std::size_t>(kBlockFactor * std::sqrt(cells)));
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
        return GreatestDifferenceNarrow(&potentials_.Narrow32()[firstCol], cost, count, above);
    });
    if (greatest.at >= 0) best = {u + greatest.value, {row, col + greatest.at}};
}

bool BlockSearchPricing::ChooseEntering(Entering& entering) {
    const std::size_t cells = shape_.Cells();
    Best best;
    std::size_t inBlock = 0;
    for (std::size_t read = 0; read < cells;) {
        const auto left = std::min({static_cast<std::size_t>(shape_.cols - col_), blockSize_ - inBlock, cells - read});
        const int count = static_cast<int>(left);
        ReadSegment(row_, col_, count, best);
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
    entering = {best.cell, best.estimate};
    return true;
}

}  // namespace solver
