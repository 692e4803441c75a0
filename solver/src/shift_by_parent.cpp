/*
 * Runs with AVX-512 the two passes that shift_by_parent.h declares: ShiftByParent adds each
 * value's parent shift in place and reports whether every result stays inside the limit, and
 * GreatestShiftedDifference prices those shifted values against costs without storing them. Both
 * hold the 32-entry shift table in two 512-bit registers and look up sixteen parents per step with
 * one two-register permute. Both finish the last count mod 16 entries with a plain loop. The
 * public entry points call the vector code with no check of their own, so CanShiftByParent must be
 * true first.
 */
#include "shift_by_parent.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <climits>

#include "positive_cells.h"

namespace solver {

namespace {

// The 32 shifts sit in two registers; one permute picks each value's by the
// low five bits of its parent's number, which the caller keeps in range.
__attribute__((target("avx512f"))) bool ShiftByParentAvx512(std::int32_t* value, const int* parent, int count,
                                                             int firstParent, const std::int32_t (&shift)[kMaxParents],
                                                             std::int32_t limit) {
    const __m512i low = _mm512_loadu_si512(shift);
    const __m512i high = _mm512_loadu_si512(shift + 16);
    const __m512i first = _mm512_set1_epi32(firstParent);
    // Strict bounds on both sides: with limit 100, a moved value of 99 or -99 passes, while 100 or
    // -100 sets its lane in outside.
    const __m512i above = _mm512_set1_epi32(limit - 1);
    const __m512i below = _mm512_set1_epi32(-limit + 1);
    // Bits are only ever added across blocks, so one lane out of range in any block makes the
    // result false, while every block is still shifted.
    __mmask16 outside = 0;
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        // Each index is in 0..31: bit 4 picks the register and the low four bits pick the lane, so
        // index 20 reads lane 4 of high, which is shift[20].
        const __m512i index = _mm512_sub_epi32(_mm512_loadu_si512(parent + k), first);
        const __m512i moved =
            _mm512_add_epi32(_mm512_loadu_si512(value + k), _mm512_permutex2var_epi32(low, index, high));
        _mm512_storeu_si512(value + k, moved);
        outside |= _mm512_cmpgt_epi32_mask(moved, above) | _mm512_cmplt_epi32_mask(moved, below);
    }
    bool inside = outside == 0;
    for (; k < count; ++k) {
        value[k] += shift[parent[k] - firstParent];
        // Once inside is false the check is skipped, but each remaining value is still shifted.
        inside = inside && value[k] > -limit && value[k] < limit;
    }
    return inside;
}

__attribute__((target("avx512f"))) inline __m512i SixteenCosts(const std::int32_t* cost) {
    return _mm512_loadu_si512(cost);
}
__attribute__((target("avx512f"))) inline __m512i SixteenCosts(const std::int16_t* cost) {
    // Sign-extends sixteen 16-bit costs to 32-bit lanes. The all-ones mask keeps every lane.
    return _mm512_maskz_cvtepi16_epi32(0xFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cost)));
}

// As GreatestDifferenceNarrow's vectors do: the greatest lane by lane, then,
// only when it is above the given value, one more pass for the first cell
// that has it, so that equal values give the cell a plain loop would.
template <typename Cost>
__attribute__((target("avx512f"))) GreatestAt GreatestShiftedAvx512(const std::int32_t* value, const int* parent,
                                                                    int count, int firstParent,
                                                                    const std::int32_t (&shift)[kMaxParents],
                                                                    const Cost* cost, std::int64_t above) {
    const __m512i low = _mm512_loadu_si512(shift);
    const __m512i high = _mm512_loadu_si512(shift + 16);
    const __m512i first = _mm512_set1_epi32(firstParent);
    auto difference = [&](int k) __attribute__((target("avx512f"))) {
        const __m512i index = _mm512_sub_epi32(_mm512_loadu_si512(parent + k), first);
        const __m512i shifted = _mm512_add_epi32(_mm512_loadu_si512(value + k), _mm512_permutex2var_epi32(low, index, high));
        return _mm512_sub_epi32(shifted, SixteenCosts(cost + k));
    };
    auto plain = [&](int k) { return value[k] + shift[parent[k] - firstParent] - static_cast<std::int32_t>(cost[k]); };
    // Stays at INT32_MIN only if no value is read, which count >= 1 rules out.
    std::int32_t greatest = INT32_MIN;
    int k = 0;
    if (count >= 16) {
        __m512i lanes = difference(0);
        for (k = 16; k + 16 <= count; k += 16) lanes = _mm512_maskz_max_epi32(0xFFFF, lanes, difference(k));
        // Through memory: the reducing intrinsic trips a compiler warning.
        alignas(64) std::int32_t lane[16];
        _mm512_store_si512(lane, lanes);
        greatest = *std::max_element(lane, lane + 16);
    }
    // With count below 16 only this loop runs. Otherwise it covers the tail left after the last
    // full block.
    for (; k < count; ++k) greatest = std::max(greatest, plain(k));
    // No cell can enter, so the second pass is skipped and at is -1.
    if (greatest <= above) return {greatest, -1};
    const __m512i wanted = _mm512_set1_epi32(greatest);
    // Blocks are scanned from the start, and countr_zero takes the lowest matching lane, so ties
    // resolve to the smallest k.
    for (k = 0; k + 16 <= count; k += 16) {
        const auto hits = static_cast<unsigned>(_mm512_cmpeq_epi32_mask(difference(k), wanted));
        if (hits != 0) return {greatest, k + std::countr_zero(hits)};
    }
    while (plain(k) != greatest) ++k;
    return {greatest, k};
}

}  // namespace

GreatestAt GreatestShiftedDifference(const std::int32_t* value, const int* parent, int count, int firstParent,
                                     const std::int32_t (&shift)[kMaxParents], const std::int16_t* cost,
                                     std::int64_t above) {
    return GreatestShiftedAvx512(value, parent, count, firstParent, shift, cost, above);
}
GreatestAt GreatestShiftedDifference(const std::int32_t* value, const int* parent, int count, int firstParent,
                                     const std::int32_t (&shift)[kMaxParents], const std::int32_t* cost,
                                     std::int64_t above) {
    return GreatestShiftedAvx512(value, parent, count, firstParent, shift, cost, above);
}

bool CanShiftByParent() {
    // Detected once on the first call. Later calls return the cached answer.
    static const bool can = detail::HasAvx512();
    return can;
}

bool ShiftByParent(std::int32_t* value, const int* parent, int count, int firstParent,
                   const std::int32_t (&shift)[kMaxParents], std::int32_t limit) {
    return ShiftByParentAvx512(value, parent, count, firstParent, shift, limit);
}

}  // namespace solver
