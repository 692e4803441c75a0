#include "shift_by_parent.h"

#include <immintrin.h>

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
    const __m512i above = _mm512_set1_epi32(limit - 1);
    const __m512i below = _mm512_set1_epi32(-limit + 1);
    __mmask16 outside = 0;
    int k = 0;
    for (; k + 16 <= count; k += 16) {
        const __m512i index = _mm512_sub_epi32(_mm512_loadu_si512(parent + k), first);
        const __m512i moved =
            _mm512_add_epi32(_mm512_loadu_si512(value + k), _mm512_permutex2var_epi32(low, index, high));
        _mm512_storeu_si512(value + k, moved);
        outside |= _mm512_cmpgt_epi32_mask(moved, above) | _mm512_cmplt_epi32_mask(moved, below);
    }
    bool inside = outside == 0;
    for (; k < count; ++k) {
        value[k] += shift[parent[k] - firstParent];
        inside = inside && value[k] > -limit && value[k] < limit;
    }
    return inside;
}

}  // namespace

bool CanShiftByParent() {
    static const bool can = detail::HasAvx512();
    return can;
}

bool ShiftByParent(std::int32_t* value, const int* parent, int count, int firstParent,
                   const std::int32_t (&shift)[kMaxParents], std::int32_t limit) {
    return ShiftByParentAvx512(value, parent, count, firstParent, shift, limit);
}

}  // namespace solver
