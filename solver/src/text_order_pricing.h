// The entering rules that rank the estimates of all free cells:
//   text order        the classic rule: the free cell whose estimate is
//                     greatest as TEXT ("9" beats "10"), which is how the
//                     method has always chosen it, ties as the classic scan
//                     breaks them;
//   largest estimate  the greatest estimate as a number, of equal ones the
//                     first in row-major order, as textbooks choose by hand.
// Both share one pricing and differ only in the key a cell ranks by. Under
// route bounds a cell ranks by its violation, so a cell at its capacity with
// a negative estimate ranks as high as a free one with the opposite.
//
// Pricing is the hot loop. Each row keeps its best few candidates; after a
// pivot only the potentials on one side of the removed link change, so only
// the cells between that side and the rest change their estimate.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "pricing_rule.h"
#include "row_candidates.h"
#include "text_order.h"

namespace solver {

struct TextOrder {
    static TextOrderKey Key(std::int64_t estimate) { return KeyOfPositive(estimate); }
    // The classic scan starts from the last free cell, which so wins a tie.
    static constexpr bool kLastFreeCellWins = true;
};

struct NumericOrder {
    static TextOrderKey Key(std::int64_t estimate) { return static_cast<TextOrderKey>(estimate); }
    static constexpr bool kLastFreeCellWins = false;
};

template <typename Order>
class RankedPricing : public PricingRule {
public:
    explicit RankedPricing(const PricingInput& input);

    bool ChooseEntering(Entering& entering) override;
    void AfterPivot(const PivotChange& change) override;
    bool WantsShiftedLines() const override { return true; }

private:
    void RescanRow(int row);
    void RescanRowBounded(int row);
    // A cell that cannot enter: in the tree, or under route bounds also
    // forbidden or of capacity 0.
    bool Closed(std::size_t cell) const { return input_.direction ? input_.direction[cell] == 0 : input_.occupied[cell]; }
    void RescanChangedColumns(const std::vector<int>& changedCols);
    bool LastFreeCell(Cell& seed) const;
    void UpdatePricing(const std::vector<int>& shiftedRows, const std::vector<int>& shiftedCols, Cell entering,
                       Cell leaving);

    template <typename Visit>
    static void ForEachMarked(std::uint64_t mask, Visit visit) {
        for (; mask != 0; mask &= mask - 1) visit(std::countr_zero(mask));
    }

    PricingInput input_;
    const Potentials& potentials_;
    int rows_;
    int cols_;
    std::vector<RowCandidates> rowBest_;
    std::vector<int> occupiedInRow_;

    // Column after column copies, so that the cells of the columns whose
    // potential moved are read in order, and which of them cannot enter.
    GridShape byColumn_;
    std::vector<std::int32_t> costByColumn_;
    std::vector<std::uint8_t> closedByColumn_;

    std::vector<std::uint8_t> rowMoved_;
    std::vector<std::uint8_t> colMoved_;
    std::vector<std::uint8_t> rowNeedsChangedColumns_;
};

using TextOrderPricing = RankedPricing<TextOrder>;
using LargestEstimatePricing = RankedPricing<NumericOrder>;
extern template class RankedPricing<TextOrder>;
extern template class RankedPricing<NumericOrder>;

}  // namespace solver
