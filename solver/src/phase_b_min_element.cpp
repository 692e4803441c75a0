// The first plan by the minimum-element method. Cells are taken in order of
// increasing cost; each ships as much as its row's remaining supply and its
// column's remaining demand both allow.
#include <algorithm>
#include <memory>
#include <numeric>

#include "solver/first_plans.h"
#include "worksheet/large_buffers.h"

namespace solver {

namespace {

// Cells in the order the method takes them: by cost, and among equal costs in
// row-major order (the first met wins, as in a scan that keeps a strict
// minimum). Sorting once replaces a full scan per pass: a radix sort on the
// cost, sixteen bits a pass, low half first; each pass is stable, so equal
// costs keep the row-major order the cells start in. The high pass is left
// out when every cost shares its high half.
//
// With the fast rule the cells of an added supplier or consumer come last,
// in row-major order, as many textbooks have it: at cost 0 they would
// otherwise be taken first and place the whole imbalance on the first lines,
// whatever those cost, which costs the improvement many passes. The classic
// rule keeps the classic order.
class CellsByCost {
public:
    explicit CellsByCost(const BalancedTable& table)
        : cost_(table.cost), shape_(table.shape), addedRow_(table.lastRow), addedCol_(table.lastCol),
          cells_(cost_.size()), order_(Sort()) {}
    const std::uint32_t* begin() const { return order_.get(); }
    const std::uint32_t* end() const { return order_.get() + cells_; }
    std::uint32_t back() const { return order_[cells_ - 1]; }

private:
    static constexpr std::size_t kDigits = 65536;
    // Flipping the sign bit makes the signed cost order an unsigned one.
    std::uint32_t Digit(std::size_t cell, int shift) const {
        return ((static_cast<std::uint32_t>(cost_[cell]) ^ 0x80000000u) >> shift) & 0xFFFFu;
    }
    bool Last(std::size_t cell) const {
        const Cell at = shape_.CellOf(cell);
        return at.row == addedRow_ || at.col == addedCol_;
    }
    worksheet::LargeArray<std::uint32_t> Sort() const {
        std::vector<std::size_t> lowCounts(kDigits + 1, 0);
        std::vector<std::size_t> highCounts(kDigits + 1, 0);
        std::vector<std::uint32_t> last;
        for (std::size_t cell = 0; cell < cells_; ++cell) {
            if ((addedRow_ >= 0 || addedCol_ >= 0) && Last(cell)) {
                last.push_back(static_cast<std::uint32_t>(cell));
                continue;
            }
            ++lowCounts[Digit(cell, 0) + 1];
            ++highCounts[Digit(cell, 16) + 1];
        }
        const std::size_t sorted = cells_ - last.size();
        worksheet::LargeArray<std::uint32_t> byLowHalf = Scatter(0, lowCounts, nullptr, sorted);
        const auto highHalves = std::count_if(highCounts.begin(), highCounts.end(), [](std::size_t n) { return n > 0; });
        worksheet::LargeArray<std::uint32_t> order =
            highHalves > 1 ? Scatter(16, highCounts, byLowHalf.get(), sorted) : std::move(byLowHalf);
        std::copy(last.begin(), last.end(), order.get() + sorted);
        return order;
    }
    // The sorted cells, read in row-major order (the cells that come last
    // left out) or in the given order, placed by one half of their cost.
    // Every entry is written, so none is cleared first.
    worksheet::LargeArray<std::uint32_t> Scatter(int shift, std::vector<std::size_t>& counts,
                                                 const std::uint32_t* from, std::size_t sorted) const {
        for (std::size_t digit = 1; digit < counts.size(); ++digit) counts[digit] += counts[digit - 1];
        worksheet::LargeArray<std::uint32_t> to(cells_);
        const bool skipLast = addedRow_ >= 0 || addedCol_ >= 0;
        if (from) {
            for (std::size_t k = 0; k < sorted; ++k) to[counts[Digit(from[k], shift)]++] = from[k];
        } else {
            for (std::size_t cell = 0; cell < cells_; ++cell)
                if (!skipLast || !Last(cell)) to[counts[Digit(cell, shift)]++] = static_cast<std::uint32_t>(cell);
        }
        return to;
    }

    std::span<const std::int32_t> cost_;
    GridShape shape_;
    int addedRow_;
    int addedCol_;
    std::size_t cells_;
    worksheet::LargeArray<std::uint32_t> order_;
};

}  // namespace

std::vector<FirstPlanStep> MinimumElementPlan(const BalancedTable& table) {
    std::vector<std::int64_t> supplyLeft(table.supply.begin(), table.supply.end());
    std::vector<std::int64_t> demandLeft(table.demand.begin(), table.demand.end());
    std::vector<FirstPlanStep> taken;
    // Once every supply is placed no later cell ships anything: the rest of
    // the order need not be read.
    std::int64_t unplaced = std::accumulate(supplyLeft.begin(), supplyLeft.end(), std::int64_t{0});
    for (std::uint32_t index : CellsByCost(table)) {
        if (unplaced == 0) break;
        const Cell cell = table.shape.CellOf(index);
        auto& supply = supplyLeft[static_cast<std::size_t>(cell.row)];
        auto& demand = demandLeft[static_cast<std::size_t>(cell.col)];
        // On a tie (d = s) the row gives its all, which exhausts row and
        // column together; a cell whose row or column has nothing left is
        // passed without a shipment.
        const std::int64_t amount = std::min(supply, demand);
        if (amount == 0) continue;
        supply -= amount;
        demand -= amount;
        unplaced -= amount;
        taken.push_back({cell, amount});
    }
    return taken;
}

}  // namespace solver
