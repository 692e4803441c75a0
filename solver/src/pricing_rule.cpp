/*
 * Chooses entering cells by the smallest-index rule and makes the pricing rule asked for. The
 * plain scan goes through rows in order and, within each row, through columns in runs of kMaskRun,
 * taking the first free cell whose estimate is positive. Under route bounds it reads every cell
 * and takes the first whose way of entering matches its estimate's sign.
 */
#include "pricing_rule.h"

#include <algorithm>
#include <bit>

#include "block_search_pricing.h"
#include "positive_cells.h"
#include "text_order_pricing.h"

namespace solver {

bool SmallestIndexPricing::ChooseEntering(Entering& entering) {
    if (input_.direction) return ChooseBounded(entering);
    const GridShape shape = input_.shape;
    for (int row = 0; row < shape.rows; ++row) {
        const std::size_t first = shape.Index(row, 0);
        for (int start = 0; start < shape.cols; start += kMaskRun) {
            const int count = std::min(kMaskRun, shape.cols - start);
            std::uint64_t mask = input_.PositiveInRow(row, start, count);
            // Clearing the lowest set bit each time visits columns in rising order, so the first
            // free cell found is the smallest index.
            for (; mask != 0; mask &= mask - 1) {
                const int col = start + std::countr_zero(mask);
                if (input_.occupied[first + col]) continue;
                entering = {{row, col}, input_.ReducedCost(row, col)};
                return true;
            }
        }
    }
    return false;
}

// Only while a run of degenerate pivots lasts: a plain scan is enough.
bool SmallestIndexPricing::ChooseBounded(Entering& entering) const {
    const GridShape shape = input_.shape;
    for (int row = 0; row < shape.rows; ++row)
        for (int col = 0; col < shape.cols; ++col) {
            const std::int8_t direction = input_.direction[shape.Index(row, col)];
            // Way 0 marks a tree cell or a forbidden route, neither of which enters here.
            if (direction == 0) continue;
            const std::int64_t estimate = input_.ReducedCost(row, col);
            // From 0 (+1) needs a positive estimate; from capacity (-1) a negative one: way -1
            // with estimate -3 gives 3, so it enters.
            if (direction * estimate <= 0) continue;
            entering = {{row, col}, estimate};
            return true;
        }
    return false;
}

std::unique_ptr<PricingRule> MakePricingRule(EnteringRule rule, const PricingInput& input) {
    if (rule == EnteringRule::BlockSearch) return std::make_unique<BlockSearchPricing>(input);
    if (rule == EnteringRule::LargestEstimate) return std::make_unique<LargestEstimatePricing>(input);
    // Any rule other than the two above gets text order.
    return std::make_unique<TextOrderPricing>(input);
}

}  // namespace solver
