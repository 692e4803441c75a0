#include "cheapest_cells.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstdint>
#include <limits>
#include <span>

#include "positive_cells.h"

namespace solver {

namespace {

// The least costs met so far on each of some lines, increasing, with where
// each lies. Only a cost below the line's greatest kept one gets in, so of
// equal costs the one met first stays.
class LeastCosts {
public:
    LeastCosts(std::size_t lines, int perLine)
        : perLine_(perLine),
          cost_(lines * static_cast<std::size_t>(perLine)),
          at_(lines * static_cast<std::size_t>(perLine)),
          size_(lines, 0),
          below_(lines, kAny) {}

    // Every cost above this stays out of the line; a cheap first test,
    // the exact one is Offer's.
    std::int32_t Below(std::size_t line) const { return below_[line]; }
    const std::int32_t* Belows() const { return below_.data(); }

    void Offer(std::size_t line, std::int32_t cost, int at) {
        const std::size_t first = line * static_cast<std::size_t>(perLine_);
        std::int32_t* costs = &cost_[first];
        int* ats = &at_[first];
        int& size = size_[line];
        if (size == perLine_ && cost >= costs[perLine_ - 1]) return;
        // After every equal cost: the one met first stays ahead of it.
        const auto pos = static_cast<int>(std::upper_bound(costs, costs + size, cost) - costs);
        for (int k = std::min(size, perLine_ - 1); k > pos; --k) {
            costs[k] = costs[k - 1];
            ats[k] = ats[k - 1];
        }
        costs[pos] = cost;
        ats[pos] = at;
        if (size < perLine_) ++size;
        // Full, only a cost below the greatest kept can get in.
        // (At the least cost of all, an equal one passes the first test and not Offer's.)
        if (size == perLine_)
            below_[line] = std::min(
                below_[line], std::max(costs[perLine_ - 1], std::numeric_limits<std::int32_t>::min() + 1) - 1);
    }

    template <typename Visit>
    void ForEach(std::size_t line, Visit visit) const {
        const std::size_t first = line * static_cast<std::size_t>(perLine_);
        for (int k = 0; k < size_[line]; ++k) visit(at_[first + static_cast<std::size_t>(k)]);
    }

    // No cost above bound can be among the line's least at the end.
    void Clear(std::size_t line, std::int32_t bound) {
        size_[line] = 0;
        below_[line] = bound;
    }
    void Bound(std::size_t line, std::int32_t bound) { below_[line] = std::min(below_[line], bound); }

private:
    static constexpr std::int32_t kAny = std::numeric_limits<std::int32_t>::max();
    int perLine_;
    std::vector<std::int32_t> cost_;
    std::vector<int> at_;
    std::vector<int> size_;
    std::vector<std::int32_t> below_;  // a cost above it cannot get in
};

// The costs of a run, read in turn, that may get into their row's or their
// column's least (cost <= rowBelow or cost <= colBelow[k]), as offsets into
// out; how many. A cost above both cannot, and once a few rows are read
// nearly every cost is: sixteen are judged at once where the processor can.
template <typename Cost>
int CandidatesPlain(const Cost* cost, const std::int32_t* colBelow, int count, std::int32_t rowBelow, int* out) {
    int found = 0;
    for (int k = 0; k < count; ++k)
        if (cost[k] <= rowBelow || cost[k] <= colBelow[k]) out[found++] = k;
    return found;
}

__attribute__((target("avx512f"))) inline __m512i SixteenCosts(const std::int32_t* cost) {
    return _mm512_loadu_si512(cost);
}
__attribute__((target("avx512f"))) inline __m512i SixteenCosts(const std::int16_t* cost) {
    return _mm512_maskz_cvtepi16_epi32(0xFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cost)));
}

template <typename Cost>
__attribute__((target("avx512f"))) int CandidatesAvx512(const Cost* cost, const std::int32_t* colBelow, int count,
                                                        std::int32_t rowBelow, int* out) {
    const __m512i rowLimit = _mm512_set1_epi32(rowBelow);
    const __m512i step = _mm512_set1_epi32(16);
    __m512i offset = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    int found = 0;
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m512i costs = SixteenCosts(cost + k);
        const __mmask16 in = _mm512_cmple_epi32_mask(costs, rowLimit) |
                             _mm512_cmple_epi32_mask(costs, _mm512_loadu_si512(colBelow + k));
        if (in != 0) {
            _mm512_mask_compressstoreu_epi32(out + found, in, offset);
            found += std::popcount(static_cast<unsigned>(in));
        }
        offset = _mm512_add_epi32(offset, step);
    }
    for (; k < count; ++k)
        if (cost[k] <= rowBelow || cost[k] <= colBelow[k]) out[found++] = k;
    return found;
}

template <typename Cost>
using CandidatesFunction = int (*)(const Cost*, const std::int32_t*, int, std::int32_t, int*);

template <typename Cost>
CandidatesFunction<Cost> FastestCandidates() {
    return detail::HasAvx512() ? CandidatesAvx512<Cost> : CandidatesPlain<Cost>;
}

// A row is judged a run at a time with its least so far as they stood when
// the run began: the later a run, the fewer of its costs pass. A short run
// fills a row's least sooner where many costs tie (costs 0..10).
constexpr int kRun = 64;

// Before any cell is offered, a bound on each line's least: split into
// kPartsPerKept times perLine parts, the line's perLine-th least cost is at
// most the perLine-th least of the parts' minima, each a cell of its own.
// Costs above it pass no test, where the bounds a line's least set as they
// fill let through some hundred cells a line while they are loose (the first
// rows of every column, the first runs of every row): those offers were
// most of the 60 ms the search took at 5000 x 5000.
constexpr int kPartsPerKept = 4;

constexpr std::int32_t kNoBound = std::numeric_limits<std::int32_t>::max();

std::int32_t LeastOfMinima(std::vector<std::int32_t>& minima, int perLine) {
    if (static_cast<int>(minima.size()) < perLine) return kNoBound;
    std::nth_element(minima.begin(), minima.begin() + (perLine - 1), minima.end());
    return minima[static_cast<std::size_t>(perLine - 1)];
}

template <typename Cost>
std::int32_t RowBound(const Cost* rowCost, int cols, int perLine, std::vector<std::int32_t>& minima) {
    const int parts = std::min(cols, kPartsPerKept * perLine);
    minima.assign(static_cast<std::size_t>(parts), kNoBound);
    for (int part = 0; part < parts; ++part) {
        std::int32_t least = kNoBound;
        for (int col = part * cols / parts; col < (part + 1) * cols / parts; ++col) least = std::min<std::int32_t>(least, rowCost[col]);
        minima[static_cast<std::size_t>(part)] = least;
    }
    return LeastOfMinima(minima, perLine);
}

template <typename Cost>
std::vector<std::int32_t> ColumnBounds(std::span<const Cost> costs, GridShape shape, int perLine) {
    const auto cols = static_cast<std::size_t>(shape.cols);
    std::vector<std::int32_t> bound(cols, kNoBound);
    const int parts = std::min(shape.rows, kPartsPerKept * perLine);
    if (parts < perLine) return bound;
    std::vector<std::int32_t> partMinima(static_cast<std::size_t>(parts) * cols, kNoBound);
    for (int row = 0; row < shape.rows; ++row) {
        std::int32_t* least = &partMinima[static_cast<std::size_t>(row * parts / shape.rows) * cols];
        const Cost* rowCost = &costs[shape.Index(row, 0)];
        for (std::size_t col = 0; col < cols; ++col) least[col] = std::min<std::int32_t>(least[col], rowCost[col]);
    }
    std::vector<std::int32_t> minima(static_cast<std::size_t>(parts));
    for (std::size_t col = 0; col < cols; ++col) {
        for (std::size_t part = 0; part < minima.size(); ++part) minima[part] = partMinima[part * cols + col];
        bound[col] = LeastOfMinima(minima, perLine);
    }
    return bound;
}

template <typename Cost>
void CollectCheapest(std::span<const Cost> costs, GridShape shape, int perLine, std::vector<std::size_t>& cells) {
    static const CandidatesFunction<Cost> candidates = FastestCandidates<Cost>();
    const auto cols = static_cast<std::size_t>(shape.cols);
    LeastCosts rowLeast(1, perLine);
    LeastCosts colLeast(cols, perLine);
    const std::vector<std::int32_t> colBound = ColumnBounds(costs, shape, perLine);
    for (std::size_t col = 0; col < cols; ++col) colLeast.Bound(col, colBound[col]);
    std::vector<std::int32_t> minima;
    int found[kRun];
    for (int row = 0; row < shape.rows; ++row) {
        const Cost* rowCost = &costs[shape.Index(row, 0)];
        rowLeast.Clear(0, RowBound(rowCost, shape.cols, perLine, minima));
        for (int start = 0; start < shape.cols; start += kRun) {
            const int count = std::min(kRun, shape.cols - start);
            const int passed =
                candidates(rowCost + start, colLeast.Belows() + start, count, rowLeast.Below(0), found);
            for (int k = 0; k < passed; ++k) {
                const int col = start + found[k];
                rowLeast.Offer(0, rowCost[col], col);
                colLeast.Offer(static_cast<std::size_t>(col), rowCost[col], row);
            }
        }
        rowLeast.ForEach(0, [&](int col) { cells.push_back(shape.Index(row, col)); });
    }
    for (int col = 0; col < shape.cols; ++col)
        colLeast.ForEach(static_cast<std::size_t>(col), [&](int row) { cells.push_back(shape.Index(row, col)); });
}

}  // namespace

std::vector<std::size_t> CheapestCells(problem::CostView cost, GridShape shape, int perLine) {
    std::vector<std::size_t> cells;
    if (perLine < 1 || shape.Cells() == 0) return cells;
    cells.reserve(static_cast<std::size_t>(shape.rows + shape.cols) * static_cast<std::size_t>(perLine));
    cost.Visit([&](auto costs) { CollectCheapest(costs, shape, perLine, cells); });
    return cells;
}

void SortCells(std::vector<std::size_t>& cells, GridShape shape) {
    // Counted into their rows, then each row's few sorted: the sort of the
    // whole list was some 5 ms of a 5000 x 5000 solve.
    std::vector<std::size_t> start(static_cast<std::size_t>(shape.rows) + 1, 0);
    const auto width = static_cast<std::size_t>(shape.cols);
    for (const std::size_t cell : cells) ++start[cell / width + 1];
    for (std::size_t row = 1; row < start.size(); ++row) start[row] += start[row - 1];
    std::vector<std::size_t> byRow(cells.size());
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const std::size_t cell : cells) byRow[fill[cell / width]++] = cell;
    cells.clear();
    for (std::size_t row = 0; row + 1 < start.size(); ++row) {
        const auto first = byRow.begin() + static_cast<std::ptrdiff_t>(start[row]);
        const auto last = byRow.begin() + static_cast<std::ptrdiff_t>(start[row + 1]);
        std::sort(first, last);
        std::unique_copy(first, last, std::back_inserter(cells));
    }
}

}  // namespace solver
