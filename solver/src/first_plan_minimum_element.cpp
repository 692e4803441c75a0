// The first plan by the minimum-element method. Cells are taken in order of
// increasing cost; each ships as much as its row's remaining supply and its
// column's remaining demand both allow, and its route's bound.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <numeric>

#include "first_plan_minimum_element.h"
#include "problem/large_buffers.h"
#include "solver/first_plans.h"

namespace solver {

namespace {

// The method in stages of increasing cost. A cell whose row or column has
// nothing left ships nothing, so a stage need only order the cells of the
// lines still open whose cost lies above the last stage's bound and up to its
// own: the shipments are exactly those of one pass over all cells sorted, but
// nothing is sorted that cannot ship. On random tables of 200 x 200 to
// 2000 x 2000 (costs 1..10000) the first stage, the cheapest 1/128 of the
// cells, closes about nine lines in ten, and four or five stages in all
// sorting under 1% of the cells finish the plan (a sixteenth at first sorted
// eight times as many cells for nothing). Of equal costs the first in row-major order is taken
// first (as a scan keeping a strict minimum would).
//
// With the fast rule the cells of an added supplier or consumer come last,
// in row-major order, as many textbooks have it: at cost 0 they would
// otherwise be taken first and place the whole imbalance on the first lines,
// whatever those cost, which costs the improvement many passes. The classic
// rule keeps the classic order.
class MinimumElementMethod {
public:
    MinimumElementMethod(const BalancedTable& table, std::span<const std::size_t> filled)
        : table_(table),
          filled_(filled),
          supplyLeft_(table.supply.begin(), table.supply.end()),
          demandLeft_(table.demand.begin(), table.demand.end()),
          unplaced_(std::accumulate(supplyLeft_.begin(), supplyLeft_.end(), std::int64_t{0})) {}

    std::vector<FirstPlanStep> Run(std::span<const std::size_t> firstCells = {}) {
        // A plan takes at most one cell per line but the last: room for them
        // all at once spares the copies of a growing list.
        taken_.reserve(supplyLeft_.size() + demandLeft_.size());
        TakeFirstCells(firstCells);
        TakeOrdinaryCells();
        TakeAddedLines();
        return std::move(taken_);
    }

private:
    // A stage's bound is the cost below which about this share of the open
    // cells lie (by a sample of them); each later stage takes four times the
    // share, so even a table whose lines close late needs only a few stages,
    // and the last takes all that is left.
    static constexpr double kFirstShare = 1.0 / 128;
    static constexpr double kShareGrowth = 4.0;
    static constexpr std::size_t kSampleSize = 4096;
    static constexpr std::size_t kDigits = 65536;
    static constexpr std::int64_t kAllCosts = std::numeric_limits<std::int32_t>::max();

    void TakeOrdinaryCells() {
        std::int64_t below = std::numeric_limits<std::int64_t>::min();  // costs up to here are taken
        for (double share = kFirstShare; unplaced_ > 0; share *= kShareGrowth) {
            const std::vector<int> rows = OpenLines(supplyLeft_, table_.lastRow);
            const std::vector<int> cols = OpenLines(demandLeft_, table_.lastCol);
            const StageBound bound = share >= 1 ? StageBound{kAllCosts, false} : Bound(rows, cols, below, share);
            const std::int64_t upTo = bound.upTo;
            if (bound.sampleOfOneCost && LowestOpenCost(rows, cols, below) == upTo) TakeRowMajor(rows, cols, upTo);
            else {
                SortCells(rows, cols, below, upTo);
                TakeInOrder(keys_);
            }
            if (upTo == kAllCosts) break;
            below = upTo;
        }
    }

    // The given cells by cost, then row-major. A cell taken closes its row
    // or its column, so the stages after it never offer it again.
    void TakeFirstCells(std::span<const std::size_t> cells) {
        if (cells.empty()) return;
        problem::LargeVector<std::uint64_t>& keys = keys_;
        keys.clear();
        keys.reserve(cells.size());
        for (const std::size_t cell : cells) {
            const Cell at = table_.shape.CellOf(cell);
            if (at.row == table_.lastRow || at.col == table_.lastCol) continue;
            const auto order = static_cast<std::uint64_t>(static_cast<std::uint32_t>(table_.cost[cell]) ^ 0x80000000u);
            keys.push_back(order << 32 | cell);
        }
        // A repeated cell ships nothing the second time, but is read once.
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        TakeInOrder(keys);
    }

    // Once every ordinary cell is read, the added line's cells in row-major
    // order (a table without one has none).
    void TakeAddedLines() {
        if (table_.lastRow < 0 && table_.lastCol < 0) return;
        for (int row = 0; row < table_.shape.rows && unplaced_ > 0; ++row)
            for (int col = 0; col < table_.shape.cols; ++col)
                if (row == table_.lastRow || col == table_.lastCol) Take(row, col);
    }

    // Lines with something left, the added one (taken last) left out.
    static std::vector<int> OpenLines(const std::vector<std::int64_t>& left, int added) {
        std::vector<int> open;
        for (std::size_t line = 0; line < left.size(); ++line)
            if (left[line] > 0 && static_cast<int>(line) != added) open.push_back(static_cast<int>(line));
        return open;
    }

    // The cost at the given share of a sample of the open cells above below,
    // and whether the sample's cells up to it all cost just that.
    struct StageBound {
        std::int64_t upTo;
        bool sampleOfOneCost;
    };
    StageBound Bound(const std::vector<int>& rows, const std::vector<int>& cols, std::int64_t below,
                     double share) const {
        const std::size_t open = rows.size() * cols.size();
        const std::size_t stride = std::max<std::size_t>(1, open / kSampleSize);
        std::vector<std::int32_t> sample;
        for (std::size_t k = 0; k < open; k += stride) {
            const std::int32_t cost = table_.Cost(rows[k / cols.size()], cols[k % cols.size()]);
            if (cost > below) sample.push_back(cost);
        }
        if (sample.empty()) return {kAllCosts, false};
        const auto at = static_cast<std::size_t>(share * static_cast<double>(sample.size()));
        std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(at), sample.end());
        const std::int32_t lowest = *std::min_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        return {sample[at], lowest == sample[at]};
    }

    // The least cost above below among the open cells (kAllCosts when none).
    std::int64_t LowestOpenCost(const std::vector<int>& rows, const std::vector<int>& cols, std::int64_t below) const {
        return table_.cost.Visit([&](auto costs) { return LowestOpenCostIn(costs.data(), rows, cols, below); });
    }
    template <typename Cost>
    std::int64_t LowestOpenCostIn(const Cost* costs, const std::vector<int>& rows, const std::vector<int>& cols,
                                  std::int64_t below) const {
        std::int64_t lowest = kAllCosts;
        if (cols.empty()) return lowest;
        // Every column open (the first stage always): the row is one run,
        // read eight or sixteen costs to a vector.
        // Costs are 32-bit and a stage's bound is a cost, so below is one
        // too, or lies under them all (the first stage).
        const bool oneRun = cols.back() - cols.front() + 1 == static_cast<int>(cols.size());
        const bool everyCost = below < INT32_MIN;
        const auto least = static_cast<std::int32_t>(std::clamp<std::int64_t>(below, INT32_MIN, INT32_MAX));
        for (int row : rows) {
            const Cost* cost = costs + table_.shape.Index(row, 0);
            if (oneRun) {
                // Costs of INT32_MAX may stand for no cost above below: the
                // answer is kAllCosts, INT32_MAX, either way.
                std::int32_t rowLowest = INT32_MAX;
                if (everyCost) {
                    for (int col = cols.front(); col <= cols.back(); ++col)
                        rowLowest = std::min<std::int32_t>(rowLowest, cost[col]);
                } else {
                    for (int col = cols.front(); col <= cols.back(); ++col)
                        rowLowest = std::min<std::int32_t>(rowLowest, cost[col] > least ? cost[col] : INT32_MAX);
                }
                lowest = std::min<std::int64_t>(lowest, rowLowest);
                continue;
            }
            for (int col : cols)
                if (cost[col] > below) lowest = std::min<std::int64_t>(lowest, cost[col]);
        }
        return lowest;
    }

    // A stage whose every cell costs upTo: by cost then row-major is plain
    // row-major, so the cells are taken as they are met, with no keys to
    // build and sort (a table of one cost held them all: 32 MB of keys at
    // 2000 x 2000, most of the solve). A row is left once it has nothing
    // left to ship.
    void TakeRowMajor(const std::vector<int>& rows, const std::vector<int>& cols, std::int64_t upTo) {
        table_.cost.Visit([&](auto costs) { TakeRowMajorIn(costs.data(), rows, cols, upTo); });
    }
    template <typename Cost>
    void TakeRowMajorIn(const Cost* costs, const std::vector<int>& rows, const std::vector<int>& cols,
                        std::int64_t upTo) {
        // Columns closed before the first still open stay closed: each row
        // starts past them.
        std::size_t firstOpen = 0;
        for (int row : rows) {
            const Cost* cost = costs + table_.shape.Index(row, 0);
            while (firstOpen < cols.size() && demandLeft_[static_cast<std::size_t>(cols[firstOpen])] == 0) ++firstOpen;
            for (std::size_t k = firstOpen; k < cols.size(); ++k) {
                if (unplaced_ == 0 || supplyLeft_[static_cast<std::size_t>(row)] == 0) break;
                if (cost[cols[k]] == upTo) Take(row, cols[k]);
            }
        }
    }

    // The open cells costing more than below and at most upTo, by cost and
    // then row-major: the key holds the cost (sign bit flipped, so unsigned
    // order is the signed one) above the cell's index.
    void SortCells(const std::vector<int>& rows, const std::vector<int>& cols, std::int64_t below,
                   std::int64_t upTo) {
        // Room for every open cell costs only address space: pages are
        // touched as keys arrive, and none is moved to a larger block. The
        // first stage has the most open cells, and later stages write over
        // its pages instead of touching fresh ones (a huge page cleared
        // again at every stage on a skinny table).
        problem::LargeVector<std::uint64_t>& keys = keys_;
        keys.clear();
        keys.reserve(rows.size() * cols.size());
        table_.cost.Visit([&](auto costs) {
            for (int row : rows) {
                const auto* cost = costs.data() + table_.shape.Index(row, 0);
                for (int col : cols) {
                    const std::int32_t c = cost[col];
                    if (c <= below || c > upTo) continue;
                    const auto order = static_cast<std::uint64_t>(static_cast<std::uint32_t>(c) ^ 0x80000000u);
                    keys.push_back(order << 32 | table_.shape.Index(row, col));
                }
            }
        });
        // A stage of one cost (a table of equal costs: then the first stage
        // holds every cell) is gathered in order already.
        if (!std::is_sorted(keys.begin(), keys.end())) SortByCost(keys);
    }

    // The keys are gathered in row-major order, so sorting them by cost
    // alone, stably, sorts them whole. A stage whose costs span no more than
    // a few times its keys (most stages on a random table: a stage's bound
    // lies a few thousand above the last) is counted into place in one pass
    // by its cost above the least: on a skinny table (10 x 10000) the
    // comparison sort of the stages was some four per cent of the whole
    // process (perf). A stage is small on most tables, but
    // one cost shared by most cells (a few cheaper ones put the stage's
    // bound at it) can bring nearly the whole table into one stage: from
    // kRadixFrom keys on, a radix sort on the cost, sixteen bits a pass, low
    // half first, keeps that as cheap as one sort of the whole table.
    static constexpr std::size_t kRadixFrom = std::size_t{1} << 16;
    // At 10 x 10000 and 10000 x 10 every stage but the last spans a fifth
    // of a cost per key or less, and the last (a few hundred keys) some six:
    // the count per cost stays a small array beside the keys.
    static constexpr std::size_t kCountedSpanPerKey = 4;
    void SortByCost(problem::LargeVector<std::uint64_t>& keys) {
        if (keys.empty()) return;
        auto cost = [](std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); };
        const auto [least, greatest] = std::minmax_element(
            keys.begin(), keys.end(), [&](std::uint64_t a, std::uint64_t b) { return cost(a) < cost(b); });
        const std::size_t span = cost(*greatest) - cost(*least) + std::size_t{1};
        if (span <= kCountedSpanPerKey * keys.size()) return CountByCost(keys, cost(*least), span);
        if (keys.size() < kRadixFrom) {
            std::sort(keys.begin(), keys.end());
            return;
        }
        problem::LargeVector<std::uint64_t> scattered(keys.size());
        for (const int shift : {32, 48}) {
            auto digit = [shift](std::uint64_t key) { return static_cast<std::size_t>((key >> shift) & 0xFFFFu); };
            std::vector<std::size_t> start(kDigits + 1, 0);
            for (const std::uint64_t key : keys) ++start[digit(key) + 1];
            // A pass where every key has the same digit would change nothing.
            if (std::find(start.begin(), start.end(), keys.size()) != start.end()) continue;
            std::partial_sum(start.begin(), start.end(), start.begin());
            for (const std::uint64_t key : keys) scattered[start[digit(key)]++] = key;
            keys.swap(scattered);
        }
    }

    // The keys in place by their cost above least, every cost below least
    // + span, equal costs in the order they came.
    void CountByCost(problem::LargeVector<std::uint64_t>& keys, std::uint32_t least, std::size_t span) {
        auto slot = [least](std::uint64_t key) { return static_cast<std::size_t>(static_cast<std::uint32_t>(key >> 32) - least); };
        std::vector<std::size_t>& start = counts_;
        start.assign(span + 1, 0);
        for (const std::uint64_t key : keys) ++start[slot(key) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        scattered_.resize(keys.size());
        for (const std::uint64_t key : keys) scattered_[start[slot(key)]++] = key;
        // Copied back rather than swapped: the keys keep the block every
        // stage writes over.
        std::copy(scattered_.begin(), scattered_.end(), keys.begin());
    }

    void TakeInOrder(const problem::LargeVector<std::uint64_t>& keys) {
        for (std::uint64_t key : keys) {
            if (unplaced_ == 0) return;
            const Cell cell = table_.shape.CellOf(key & 0xFFFFFFFFu);
            Take(cell.row, cell.col);
        }
    }

    // On a tie (d = s) the row gives its all, which exhausts row and column
    // together; a cell whose row or column has nothing left ships nothing.
    void Take(int row, int col) {
        auto& supply = supplyLeft_[row];
        auto& demand = demandLeft_[col];
        std::int64_t amount = std::min(supply, demand);
        if (amount == 0) return;
        // A route's bound may stop it short of closing either line; its
        // cell is read only once, so it never ships twice (nor once more
        // when another method filled it already).
        if (bounded_) {
            const std::size_t cell = table_.shape.Index(row, col);
            if (std::binary_search(filled_.begin(), filled_.end(), cell)) return;
            amount = WithinBound(cell, amount);
        }
        if (amount == 0) return;
        supply -= amount;
        demand -= amount;
        unplaced_ -= amount;
        taken_.push_back({{row, col}, amount});
    }

    std::int64_t WithinBound(std::size_t cell, std::int64_t amount) const {
        const std::int64_t limit = table_.bounds.Limit(cell);
        return limit == RouteBounds::kUncapped ? amount : std::min(amount, limit);
    }

    const BalancedTable& table_;
    const std::span<const std::size_t> filled_;
    const bool bounded_ = table_.bounds.Any();
    std::vector<std::int64_t> supplyLeft_;
    std::vector<std::int64_t> demandLeft_;
    std::int64_t unplaced_;
    std::vector<FirstPlanStep> taken_;
    problem::LargeVector<std::uint64_t> keys_;  // a stage's open cells by cost, then row-major
    problem::LargeVector<std::uint64_t> scattered_;  // the keys counted into place, swapped with keys_
    std::vector<std::size_t> counts_;
};

}  // namespace

std::vector<FirstPlanStep> MinimumElementPlan(const BalancedTable& table) { return MinimumElementMethod(table, {}).Run(); }

std::vector<FirstPlanStep> MinimumElementPlanAfter(const BalancedTable& table, std::span<const std::size_t> filled) {
    return MinimumElementMethod(table, filled).Run();
}

std::vector<FirstPlanStep> MinimumElementPlanFrom(const BalancedTable& table, std::span<const std::size_t> firstCells) {
    return MinimumElementMethod(table, {}).Run(firstCells);
}

}  // namespace solver
