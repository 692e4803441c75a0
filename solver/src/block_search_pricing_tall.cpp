#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <climits>

#include "block_search_pricing.h"

namespace solver {

namespace {

// Sixteen rows a vector: for each column its sixteen costs lie side by side
// in the column-major copy, so a row's greatest difference builds up lane by
// lane with one load per column, and no row's few cells are read alone.
__attribute__((target("avx512f"))) RowsBest GreatestOverRowsAvx512(const std::int32_t* u, const std::int32_t* v,
                                                                    int cols, const std::int16_t* columnCost,
                                                                    std::size_t rowsInColumn, int count,
                                                                    std::int32_t above) {
    RowsBest best{above, -1};
    for (int first = 0; first < count; first += 16) {
        const int lanes = std::min(16, count - first);
        const auto inside = static_cast<__mmask16>((1u << lanes) - 1);
        const std::int16_t* cost = columnCost + first;
        // The copy is padded past its last column, so a short last group
        // reads inside it; its lanes beyond the rows are never looked at.
        __m512i greatest = _mm512_set1_epi32(INT32_MIN);
        for (int col = 0; col < cols; ++col, cost += rowsInColumn) {
            const __m512i costs =
                _mm512_maskz_cvtepi16_epi32(0xFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cost)));
            greatest = _mm512_maskz_max_epi32(0xFFFF, greatest, _mm512_sub_epi32(_mm512_set1_epi32(v[col]), costs));
        }
        const __m512i estimate = _mm512_add_epi32(_mm512_maskz_loadu_epi32(inside, u + first), greatest);
        const __mmask16 better = _mm512_mask_cmpgt_epi32_mask(inside, estimate, _mm512_set1_epi32(best.value));
        if (better == 0) continue;
        // Rare once the method is under way: the lanes one by one. Strictly
        // greater replaces, so of equal rows the first stays, as the
        // row-by-row read keeps the first.
        alignas(64) std::int32_t lane[16];
        _mm512_store_si512(lane, estimate);
        for (unsigned rest = better; rest != 0; rest &= rest - 1) {
            const int at = std::countr_zero(rest);
            if (lane[at] > best.value) best = {lane[at], first + at};
        }
    }
    return best;
}

}  // namespace

RowsBest GreatestOverRows(const std::int32_t* u, const std::int32_t* v, int cols, const std::int16_t* columnCost,
                          std::size_t rowsInColumn, int count, std::int32_t above) {
    return GreatestOverRowsAvx512(u, v, cols, columnCost, rowsInColumn, count, above);
}

}  // namespace solver
