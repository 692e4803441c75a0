#include "sparse_core.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

#include "cheapest_cells.h"
#include "positive_cells.h"
#include "potentials_method.h"
#include "shift_by_parent.h"

namespace solver {

namespace {

// Each row's and each column's cheapest cells the core starts with.
// Pivots at 5000 x 5000 (make-problem 5000 5000 1, costs 1..10000, and the
// same with euclidean:10000) for 4, 6, 8, 16 and 32 a line: uniform 40,265,
// 40,821, 42,477, 48,339, 52,964; Euclidean 49,743, 49,421, 51,785, 54,221,
// 52,717 (the full block search: 83,318 and 49,573). A larger core takes
// more pivots before the whole table is first priced, and its search more
// time (17 to 75 ms); a smaller one more rounds (4: five at 5000 x 5000
// uniform, adding 710 cells in all). Whole process, CPU, paired medians of
// 5 against the full block search: at 4 uniform 0.65, Euclidean 0.94 and
// 1.03 in two hours; at 6 0.63 and 1.05 to 1.14; at 16 Euclidean 1.15 to 1.28.
// Euclidean 10000 x 10000 (the core given up in the first round at any of
// these) for 2, 3, 4, 6 and 8: 120,984, 124,330, 125,957, 127,721 and
// 131,789 pivots (the full search 118,689); 4 against the full search 1.02
// (11 pairs), 2 1.00 (5), but 2 took uniform 5000 x 5000 1.10 of 4 (7).
constexpr int kCheapestPerLine = 4;
// At most this many violators of a row join the core in a round, those of
// the greatest estimates. Reached in few rows: with 16 cheapest cells a
// line the first round over the Euclidean 5000 x 5000 table found 18,923
// violators in 5000 rows and added 12,756 of them; the uniform table's
// rounds found 647, 60, 8 and 2 (4 a line).
constexpr std::size_t kAddedPerRow = 16;
// Blocks of the core of about this many times the square root of its size,
// as the full block search reads the table (block_search_pricing.h).
// At 5000 x 5000 (8 cells a line), 2, 4, 8 and 16: uniform 48,419, 42,477,
// 38,343 and 35,579 pivots, Euclidean 50,417, 51,785, 53,841 and 54,052;
// beyond 4 the reads of the core cost more than the pivots saved (at 64,
// 16 cells a line, the uniform table took 1.12 s of CPU against 0.64 s at 4).
// At 4 cells a line, 2 against 4 (whole process, CPU, paired medians of 5):
// Euclidean 0.95, uniform 1.09; 3 took Euclidean no closer to the full
// search than 4 did (1.03 and 0.94 of it in the same hour).
constexpr double kCoreBlockFactor = 4.0;
constexpr std::size_t kLeastCoreBlock = 64;
// A round over the whole table reads a row this many costs at a time, first
// for whether any of them has a positive estimate at all.
constexpr int kRoundRun = 256;

// The greatest narrow estimate potential[row] + potential[col] - cost over
// entries from..to-1 and the first entry that has it, when above best.
// Sixteen entries at a time where the processor can: the plain loop was a
// tenth of a 5000 x 5000 solve.
struct CoreBest {
    std::int64_t value;
    std::size_t at;
};

CoreBest GreatestOnCorePlain(const std::int32_t* potential, const std::int32_t* rowNode, const std::int32_t* colNode,
                             const std::int32_t* cost, std::size_t from, std::size_t to, CoreBest best) {
    for (std::size_t k = from; k < to; ++k) {
        // Narrow potentials and costs leave no 32-bit sum room to overflow (potentials.h).
        const std::int32_t estimate = potential[rowNode[k]] + potential[colNode[k]] - cost[k];
        if (estimate > best.value) best = {estimate, k};  // strictly: the first of equals stays
    }
    return best;
}

__attribute__((target("avx512f"))) CoreBest GreatestOnCoreAvx512(const std::int32_t* potential,
                                                                 const std::int32_t* rowNode,
                                                                 const std::int32_t* colNode, const std::int32_t* cost,
                                                                 std::size_t from, std::size_t to, CoreBest best) {
    // The masked forms: the unmasked ones trip a compiler warning.
    const __m512i zero = _mm512_setzero_si512();
    auto estimates = [&](std::size_t k) __attribute__((target("avx512f"))) {
        const __m512i u = _mm512_mask_i32gather_epi32(zero, 0xFFFF, _mm512_loadu_si512(rowNode + k), potential, 4);
        const __m512i v = _mm512_mask_i32gather_epi32(zero, 0xFFFF, _mm512_loadu_si512(colNode + k), potential, 4);
        return _mm512_sub_epi32(_mm512_add_epi32(u, v), _mm512_loadu_si512(cost + k));
    };
    std::size_t k = from;
    __m512i greatest = _mm512_set1_epi32(std::numeric_limits<std::int32_t>::min());
    for (; k + 16 <= to; k += 16) greatest = _mm512_maskz_max_epi32(0xFFFF, greatest, estimates(k));
    alignas(64) std::int32_t lanes[16];
    _mm512_store_si512(lanes, greatest);
    const std::int64_t value = *std::max_element(lanes, lanes + 16);
    const std::size_t vectorEnd = k;
    if (value > best.value) {
        // The first entry that has it, as the plain loop would find.
        const __m512i wanted = _mm512_set1_epi32(static_cast<std::int32_t>(value));
        for (k = from; k < vectorEnd; k += 16)
            if (const __mmask16 hits = _mm512_cmpeq_epi32_mask(estimates(k), wanted); hits != 0) {
                best = {value, k + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)))};
                break;
            }
    }
    return GreatestOnCorePlain(potential, rowNode, colNode, cost, vectorEnd, to, best);
}

using GreatestOnCoreFunction = CoreBest (*)(const std::int32_t*, const std::int32_t*, const std::int32_t*,
                                            const std::int32_t*, std::size_t, std::size_t, CoreBest);
const GreatestOnCoreFunction kGreatestOnCore =
    detail::HasAvx512() ? GreatestOnCoreAvx512 : GreatestOnCorePlain;

}  // namespace

bool SolvesOnSparseCore(GridShape balanced, const SolveOptions& asked, EnteringRule resolved,
                        const SolveRecord* record) {
    const bool automatic =
        asked.entering == EnteringRule::Automatic || asked.entering == EnteringRule::AutomaticLargest;
    return record == nullptr && automatic && resolved == EnteringRule::BlockSearch && !asked.smallestIndexRuleOnly &&
           balanced.Cells() >= asked.sparseCoreFromCells && std::min(balanced.rows, balanced.cols) > kMaxParents;
}

// Where more than kCheapestPerLine cells of a row share its least cost, the
// cheapest cells are a few of many equal ones, picked by their place alone,
// and the optimum ships along the others as readily: on costs 0..10 at
// 5000 x 5000 some 450 cells of a row cost 0. A few rows tell.
bool TiesCrowdTheCheapest(problem::CostView cost, GridShape shape) {
    constexpr int kRowsLooked = 8;
    const int rows = std::min(kRowsLooked, shape.rows);
    std::size_t sharingLeast = 0;
    cost.Visit([&](auto costs) {
        for (int row = 0; row < rows; ++row) {
            const auto line = costs.subspan(shape.Index(row, 0), static_cast<std::size_t>(shape.cols));
            const auto least = *std::min_element(line.begin(), line.end());
            sharingLeast += static_cast<std::size_t>(std::count(line.begin(), line.end(), least));
        }
    });
    return sharingLeast > static_cast<std::size_t>(rows) * kCheapestPerLine;
}

ImprovedPlan SolveOnSparseCore(const BalancedProblem& problem, const SolveOptions& options) {
    const GridShape shape = problem.shape;
    auto treeOf = [&](FirstPlanOutcome first) {
        return CompleteDegeneratePlan(shape, std::move(first.plan), first.lastTaken, nullptr);
    };
    if (TiesCrowdTheCheapest(problem.cost, shape))
        return Improve(problem, treeOf(BuildFirstPlan(problem, options.firstPlan, options.entering, nullptr)), options,
                       nullptr);
    std::vector<std::size_t> core = CheapestCells(problem.cost, shape, kCheapestPerLine);
    ImprovedPlan improved;
    improved.plan = treeOf(options.firstPlan == FirstPlanMethod::MinimumElement
                               ? BuildMinimumElementPlanFrom(problem, options.entering, core)
                               : BuildFirstPlan(problem, options.firstPlan, options.entering, nullptr));
    improved.plan.amounts.ForEach([&](std::size_t cell, std::int64_t) { core.push_back(cell); });
    // An added line costs nothing anywhere: where it takes its amount from
    // is no matter of its costs, so every one of its cells is in.
    if (problem.addedRow >= 0)
        for (int col = 0; col < shape.cols; ++col) core.push_back(shape.Index(problem.addedRow, col));
    if (problem.addedCol >= 0)
        for (int row = 0; row < shape.rows; ++row) core.push_back(shape.Index(row, problem.addedCol));
    SortCells(core, shape);

    PotentialsMethod method(problem, improved.plan, options, nullptr, [&](const PricingInput& input) {
        return std::make_unique<SparseCorePricing>(input, std::move(core));
    });
    improved.pivots = method.Run();
    method.FinishResults(improved.u, improved.v);
    return improved;
}

SparseCorePricing::SparseCorePricing(const PricingInput& input, std::vector<std::size_t> coreCells)
    : input_(input), shape_(input.shape) {
    SetCore(std::move(coreCells));
}

void SparseCorePricing::SetCore(std::vector<std::size_t> cells) {
    cells_ = std::move(cells);
    const std::size_t size = cells_.size();
    rowNode_.resize(size);
    colNode_.resize(size);
    cost_.resize(size);
    for (std::size_t k = 0; k < size; ++k) {
        const Cell cell = shape_.CellOf(cells_[k]);
        rowNode_[k] = cell.row;
        colNode_[k] = shape_.rows + cell.col;
        cost_[k] = input_.cost[cells_[k]];
    }
    blockSize_ = std::max(kLeastCoreBlock,
                          static_cast<std::size_t>(kCoreBlockFactor * std::sqrt(static_cast<double>(size))));
    next_ = 0;
}

bool SparseCorePricing::ChooseEntering(Entering& entering) {
    if (fallback_) return fallback_->ChooseEntering(entering);
    for (;;) {
        if (ChooseOnCore(entering)) return true;
        switch (PriceWholeTable()) {
            case Round::Optimal: return false;
            case Round::Grown: continue;
            case Round::GaveUp:
                fallback_ = MakePricingRule(EnteringRule::BlockSearch, input_);
                return fallback_->ChooseEntering(entering);
        }
    }
}

// The greatest estimate over core entries from..to-1 into best and at, when
// above best; of equal ones the first stays.
template <typename Value>
void SparseCorePricing::ReadCore(const Value* potentials, std::size_t from, std::size_t to, std::int64_t& best,
                                 std::size_t& at) const {
    if constexpr (std::is_same_v<Value, std::int32_t>) {
        const CoreBest found =
            kGreatestOnCore(potentials, rowNode_.data(), colNode_.data(), cost_.data(), from, to, {best, at});
        best = found.value;
        at = found.at;
    } else {
        for (std::size_t k = from; k < to; ++k) {
            const Value estimate = potentials[rowNode_[k]] + potentials[colNode_[k]] - cost_[k];
            if (estimate > best) {  // strictly: the first of equals stays
                best = estimate;
                at = k;
            }
        }
    }
}

bool SparseCorePricing::ChooseOnCore(Entering& entering) {
    const std::size_t size = cells_.size();
    const Potentials& potentials = input_.potentials;
    for (std::size_t read = 0; read < size;) {
        const std::size_t count = std::min(blockSize_, size - read);
        std::int64_t best = 0;  // only a positive estimate is ever taken
        std::size_t at = 0;
        const std::size_t end = std::min(size, next_ + count);
        const std::size_t wrapped = count - (end - next_);
        auto readRuns = [&](const auto* values) {
            ReadCore(values, next_, end, best, at);
            if (wrapped > 0) ReadCore(values, 0, wrapped, best, at);
        };
        if (potentials.Narrow()) readRuns(potentials.Narrow32().data());
        else readRuns(potentials.Values().data());
        next_ = wrapped > 0 ? wrapped : end == size ? 0 : end;
        read += count;
        if (best > 0) {
            entering = {shape_.CellOf(cells_[at]), best};
            return true;
        }
    }
    return false;
}

// Every cell priced once. The violators of a row, the greatest estimates
// first (of equal ones the leftmost, so that the core does not depend on
// the order they were found in), at most kAddedPerRow of them, join the core.
SparseCorePricing::Round SparseCorePricing::PriceWholeTable() {
    const Potentials& potentials = input_.potentials;
    const bool narrow = potentials.Narrow();
    const auto rows = static_cast<std::size_t>(shape_.rows);
    const std::int32_t* v32 = narrow ? potentials.Narrow32().data() + rows : nullptr;
    const std::int64_t* v64 = narrow ? nullptr : potentials.Values().data() + rows;
    const std::size_t coreSize = cells_.size();
    std::size_t violators = 0;
    std::vector<std::size_t> added;
    std::vector<std::pair<std::int64_t, int>> inRow;  // estimate, column
    for (int row = 0; row < shape_.rows; ++row) {
        const std::int64_t u = potentials[static_cast<std::size_t>(row)];
        inRow.clear();
        input_.cost.Visit([&](auto costs) {
            const auto* rowCost = &costs[shape_.Index(row, 0)];
            for (int start = 0; start < shape_.cols; start += kRoundRun) {
                const int count = std::min(kRoundRun, shape_.cols - start);
                const GreatestAt greatest = narrow ? GreatestDifferenceNarrow(v32 + start, rowCost + start, count, -u)
                                                   : GreatestDifference(v64 + start, rowCost + start, count, -u);
                if (greatest.at < 0) continue;
                for (int col = start; col < start + count; ++col) {
                    const std::int64_t estimate =
                        u + (narrow ? std::int64_t{v32[col]} : v64[col]) - std::int64_t{rowCost[col]};
                    if (estimate > 0) inRow.emplace_back(estimate, col);
                }
            }
        });
        violators += inRow.size();
        if (violators > coreSize) return Round::GaveUp;
        if (inRow.size() > kAddedPerRow) {
            const auto greater = [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first > b.first : a.second < b.second;
            };
            std::nth_element(inRow.begin(), inRow.begin() + kAddedPerRow, inRow.end(), greater);
            inRow.resize(kAddedPerRow);
            std::sort(inRow.begin(), inRow.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        }
        for (const auto& [estimate, col] : inRow) added.push_back(shape_.Index(row, col));
    }
    if (violators == 0) return Round::Optimal;
    const bool shrinking = firstRound_ || violators < lastViolators_;
    firstRound_ = false;
    lastViolators_ = violators;
    if (!shrinking) return Round::GaveUp;
    std::vector<std::size_t> merged;
    merged.reserve(cells_.size() + added.size());
    std::merge(cells_.begin(), cells_.end(), added.begin(), added.end(), std::back_inserter(merged));
    SetCore(std::move(merged));
    return Round::Grown;
}

}  // namespace solver
