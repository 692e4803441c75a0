/*
 * Computes, over a run of cells, three results: a bit mask of the cells whose reduced cost is
 * positive, the greatest difference add[k] - cost[k] with the first cell that has it, and under
 * route bounds the greatest violation. Each public function calls through a function pointer
 * chosen once at static initialisation from what the processor supports: AVX-512, AVX2 or a plain
 * loop. The wide greatest-difference and wide violation forms always run the plain loop. The
 * vector forms give the same bits as the plain loop, and the same first index among equal values.
 */
#include "positive_cells.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <limits>

namespace solver {

namespace {

// One cell at a time, in the width of the potentials.
template <typename Value>
std::uint64_t PlainMask(Value base, const Value* add, const std::int32_t* cost, int count) {
    // Bit k stands for cell k, so count must be at most 64.
    std::uint64_t mask = 0;
    for (int k = 0; k < count; ++k)
        if (base + add[k] - static_cast<Value>(cost[k]) > 0) mask |= std::uint64_t{1} << k;
    return mask;
}

}  // namespace

namespace detail {

// The fallback and tail form for 64-bit potentials. It is reached directly, or through
// kPositiveMask when AVX2 is absent.
std::uint64_t PositiveMaskPlain(std::int64_t base, const std::int64_t* add, const std::int32_t* cost, int count) {
    return PlainMask(base, add, cost, count);
}

// Four cells at a time: widen the costs, subtract, compare with zero.
__attribute__((target("avx2"))) std::uint64_t PositiveMaskAvx2(std::int64_t base, const std::int64_t* add,
                                                              const std::int32_t* cost, int count) {
    const __m256i baseLanes = _mm256_set1_epi64x(base);
    const __m256i zero = _mm256_setzero_si256();
    std::uint64_t mask = 0;
    int k = 0;
    // Each pass handles cells k to k + 3. Example: with count 10, passes at k = 0 and k = 4 cover
    // cells 0 to 7, and cells 8 and 9 go to the tail call below.
    for (; k + 4 <= count; k += 4) {
        // The 32-bit costs are sign-extended to 64 bits so they can be subtracted lane by lane
        // from the 64-bit sums.
        const __m256i widened = _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cost + k)));
        const __m256i sum = _mm256_add_epi64(baseLanes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + k)));
        const __m256i positive = _mm256_cmpgt_epi64(_mm256_sub_epi64(sum, widened), zero);
        // A true comparison sets a lane to all ones, so its sign bit is set. The movemask collects
        // the four sign bits into bits 0 to 3, and the shift by k moves them to the cells' own
        // positions.
        mask |= static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_castsi256_pd(positive))) << k;
    }
    // The leftover cells (fewer than four) are masked by the plain loop from cell k, then shifted
    // into place.
    if (k < count) mask |= PositiveMaskPlain(base, add + k, cost + k, count - k) << k;
    return mask;
}

std::uint64_t PositiveMaskNarrowPlain(std::int32_t base, const std::int32_t* add, const std::int32_t* cost, int count) {
    return PlainMask(base, add, cost, count);
}

// Eight cells at a time.
__attribute__((target("avx2"))) std::uint64_t PositiveMaskNarrowAvx2(std::int32_t base, const std::int32_t* add,
                                                                    const std::int32_t* cost, int count) {
    // The narrow bounds in the header keep base + add - cost within 32 bits, so eight lanes of 32
    // bits are enough.
    const __m256i baseLanes = _mm256_set1_epi32(base);
    const __m256i zero = _mm256_setzero_si256();
    std::uint64_t mask = 0;
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        const __m256i sum = _mm256_add_epi32(baseLanes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + k)));
        const __m256i reduced = _mm256_sub_epi32(sum, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cost + k)));
        const __m256i positive = _mm256_cmpgt_epi32(reduced, zero);
        mask |= static_cast<std::uint64_t>(_mm256_movemask_ps(_mm256_castsi256_ps(positive))) << k;
    }
    // At most seven cells are left after the vector passes. For count 10 that is cells 8 and 9,
    // giving bits 8 and 9.
    if (k < count) mask |= PositiveMaskNarrowPlain(base, add + k, cost + k, count - k) << k;
    return mask;
}

// The plain loop and the vector forms below read the costs of a row either
// from the cost matrix itself or from its 16-bit copy (when every cost fits),
// which halves the bytes pricing streams; costs are widened to 32 bits as
// they are loaded, so both give the same differences.
namespace {

// The template serves both the 64-bit and 32-bit potentials, and costs of either width.
// Differences are formed in the wider of the operand types and stored in a 64-bit value.
template <typename Add, typename Cost>
GreatestAt GreatestPlain(const Add* add, const Cost* cost, int count, std::int64_t above) {
    // Starts from cell 0, which is why count must be at least 1.
    GreatestAt best{add[0] - cost[0], 0};
    for (int k = 1; k < count; ++k)
        if (add[k] - cost[k] > best.value) best = {add[k] - cost[k], k};  // strictly: the first of equals stays
    // The value is returned even when at is -1, so a caller can still read the run's greatest.
    if (best.value <= above) best.at = -1;
    return best;
}

__attribute__((target("avx2"))) inline __m256i EightCosts(const std::int32_t* cost) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cost));
}
// The 16-bit copy is sign-extended into 32-bit lanes, so the differences match those from the
// 32-bit costs.
__attribute__((target("avx2"))) inline __m256i EightCosts(const std::int16_t* cost) {
    return _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cost)));
}
__attribute__((target("avx512f"))) inline __m512i SixteenCosts(const std::int32_t* cost) {
    return _mm512_loadu_si512(cost);
}
__attribute__((target("avx512f"))) inline __m512i SixteenCosts(const std::int16_t* cost) {
    // The unmasked form trips a compiler warning, as does the unmasked maximum below.
    return _mm512_maskz_cvtepi16_epi32(0xFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cost)));
}

// Eight differences at a time, the greatest kept lane by lane; then, only
// when it is above the given value, one pass finds the first cell that has
// it, so equal values give the same cell as the plain loop.
template <typename Cost>
__attribute__((target("avx2"))) GreatestAt GreatestAvx2(const std::int32_t* add, const Cost* cost, int count,
                                                       std::int64_t above) {
    // Runs of fewer than 16 cells go to the plain loop.
    if (count < 16) return GreatestPlain(add, cost, count, above);
    auto difference = [&](int k) __attribute__((target("avx2"))) {
        return _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(add + k)), EightCosts(cost + k));
    };
    // The first block seeds the lane maxima. The loop then folds in each further full block of
    // eight.
    __m256i greatest = difference(0);
    int k = 8;
    for (; k + 8 <= count; k += 8) greatest = _mm256_max_epi32(greatest, difference(k));
    alignas(32) std::int32_t lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), greatest);
    // Reduces the eight lane maxima to one value. Cells after the last full block are then folded
    // in one at a time.
    std::int32_t value = *std::max_element(lanes, lanes + 8);
    for (; k < count; ++k) value = std::max<std::int32_t>(value, add[k] - cost[k]);
    // When the greatest is not above the given value, the second pass is skipped.
    if (value <= above) return {value, -1};
    // Second pass: compares each full block with the greatest and returns the lowest lane that
    // matches in the first block that has one. This gives the first such cell, as the plain loop
    // would.
    const __m256i wanted = _mm256_set1_epi32(value);
    for (k = 0; k + 8 <= count; k += 8) {
        const auto hits = static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(difference(k), wanted))));
        if (hits != 0) return {value, k + std::countr_zero(hits)};
    }
    while (add[k] - cost[k] != value) ++k;
    // When no full block matches, the greatest lies in the tail. The scalar loop from the first
    // tail cell must find it, since the value was taken over every cell.
    return {value, k};
}

// Sixteen differences at a time, otherwise as the AVX2 form.
template <typename Cost>
__attribute__((target("avx512f"))) GreatestAt GreatestAvx512(const std::int32_t* add, const Cost* cost, int count,
                                                            std::int64_t above) {
    // Runs of fewer than 32 cells go to the plain loop. Otherwise the steps match the AVX2 form,
    // sixteen lanes at a time.
    if (count < 32) return GreatestPlain(add, cost, count, above);
    auto difference = [&](int k) __attribute__((target("avx512f"))) {
        return _mm512_sub_epi32(_mm512_loadu_si512(add + k), SixteenCosts(cost + k));
    };
    __m512i greatest = difference(0);
    int k = 16;
    for (; k + 16 <= count; k += 16) greatest = _mm512_maskz_max_epi32(0xFFFF, greatest, difference(k));  // the unmasked form trips a compiler warning
    alignas(64) std::int32_t lanes[16];
    _mm512_store_si512(lanes, greatest);
    // Reduces the sixteen lane maxima to one value, then adds the tail cells after the last full
    // block.
    std::int32_t value = *std::max_element(lanes, lanes + 16);
    for (; k < count; ++k) value = std::max<std::int32_t>(value, add[k] - cost[k]);
    if (value <= above) return {value, -1};
    const __m512i wanted = _mm512_set1_epi32(value);
    for (k = 0; k + 16 <= count; k += 16) {
        const auto hits = static_cast<unsigned>(_mm512_cmpeq_epi32_mask(difference(k), wanted));
        // The compare yields a 16-bit mask directly, so no movemask is needed.
        if (hits != 0) return {value, k + std::countr_zero(hits)};
    }
    while (add[k] - cost[k] != value) ++k;
    return {value, k};
}

}  // namespace

GreatestAt GreatestDifferenceNarrowPlain(const std::int32_t* add, const std::int32_t* cost, int count,
                                         std::int64_t above) {
    return GreatestPlain(add, cost, count, above);
}
GreatestAt GreatestDifferenceNarrowPlain(const std::int32_t* add, const std::int16_t* cost, int count,
                                         std::int64_t above) {
    return GreatestPlain(add, cost, count, above);
}
GreatestAt GreatestDifferenceNarrowAvx2(const std::int32_t* add, const std::int32_t* cost, int count,
                                        std::int64_t above) {
    return GreatestAvx2(add, cost, count, above);
}
GreatestAt GreatestDifferenceNarrowAvx2(const std::int32_t* add, const std::int16_t* cost, int count,
                                        std::int64_t above) {
    return GreatestAvx2(add, cost, count, above);
}
GreatestAt GreatestDifferenceNarrowAvx512(const std::int32_t* add, const std::int32_t* cost, int count,
                                          std::int64_t above) {
    return GreatestAvx512(add, cost, count, above);
}
GreatestAt GreatestDifferenceNarrowAvx512(const std::int32_t* add, const std::int16_t* cost, int count,
                                          std::int64_t above) {
    return GreatestAvx512(add, cost, count, above);
}

// __builtin_cpu_init runs first because these checks happen during static initialisation of the
// function pointers below.
bool HasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace detail

namespace {

// One plain loop that the compiler vectorises, for either width; the cells
// of capacity are a few in a row and the direction a factor, so there is
// nothing to skip.
template <typename Value, typename Cost>
[[gnu::always_inline]] inline GreatestAt GreatestViolationLoop(Value base, const Value* add, const Cost* cost,
                                                               const std::int8_t* direction, int count,
                                                               std::int64_t above) {
    // Example: direction -1, base 3, add 2 and cost 10 give -1 * (3 + 2 - 10) = 5. A direction of
    // 0 always gives 0.
    auto violation = [&](int k) { return static_cast<Value>(direction[k] * (base + add[k] - cost[k])); };
    // Starting at zero keeps the result never negative. A run where no cell violates returns 0
    // with at -1, since the given value is never negative.
    Value greatest = 0;
    for (int k = 0; k < count; ++k) greatest = std::max(greatest, violation(k));
    if (greatest <= above) return {greatest, -1};
    int k = 0;
    while (violation(k) != greatest) ++k;
    return {greatest, k};
}

// The same loop compiled for AVX2, so the compiler may vectorise it with those instructions.
template <typename Cost>
__attribute__((target("avx2"))) GreatestAt GreatestViolationAvx2(std::int32_t base, const std::int32_t* add,
                                                                 const Cost* cost, const std::int8_t* direction,
                                                                 int count, std::int64_t above) {
    return GreatestViolationLoop(base, add, cost, direction, count, above);
}

template <typename Cost>
GreatestAt GreatestViolationPlain(std::int32_t base, const std::int32_t* add, const Cost* cost,
                                  const std::int8_t* direction, int count, std::int64_t above) {
    return GreatestViolationLoop(base, add, cost, direction, count, above);
}

template <typename Cost>
using ViolationFunction = GreatestAt (*)(std::int32_t, const std::int32_t*, const Cost*, const std::int8_t*, int,
                                         std::int64_t);
template <typename Cost>
ViolationFunction<Cost> FastestGreatestViolation() {
    // The violation forms have no AVX-512 variant and use AVX2 at best.
    if (detail::HasAvx2()) return GreatestViolationAvx2<Cost>;
    return GreatestViolationPlain<Cost>;
}
const ViolationFunction<std::int16_t> kGreatestViolationShort = FastestGreatestViolation<std::int16_t>();
const ViolationFunction<std::int32_t> kGreatestViolationNarrow = FastestGreatestViolation<std::int32_t>();

using MaskFunction = std::uint64_t (*)(std::int64_t, const std::int64_t*, const std::int32_t*, int);

// Evaluated once when the program loads. Every later call goes straight through the pointer
// without checking the processor again.
const MaskFunction kPositiveMask = detail::HasAvx2() ? detail::PositiveMaskAvx2 : detail::PositiveMaskPlain;

using NarrowMaskFunction = std::uint64_t (*)(std::int32_t, const std::int32_t*, const std::int32_t*, int);
const NarrowMaskFunction kPositiveMaskNarrow =
    detail::HasAvx2() ? detail::PositiveMaskNarrowAvx2 : detail::PositiveMaskNarrowPlain;

template <typename Cost>
using GreatestFunction = GreatestAt (*)(const std::int32_t*, const Cost*, int, std::int64_t);

// Each call picks, in order of preference, AVX-512, then AVX2, then the plain loop. The overload
// for the given Cost type is resolved by the return type.
template <typename Cost>
GreatestFunction<Cost> FastestGreatestDifference() {
    if (detail::HasAvx512()) return detail::GreatestDifferenceNarrowAvx512;
    if (detail::HasAvx2()) return detail::GreatestDifferenceNarrowAvx2;
    return detail::GreatestDifferenceNarrowPlain;
}
const GreatestFunction<std::int32_t> kGreatestDifferenceNarrow = FastestGreatestDifference<std::int32_t>();
const GreatestFunction<std::int16_t> kGreatestDifferenceShort = FastestGreatestDifference<std::int16_t>();

}  // namespace

// The count must be at most 64, as kMaskRun sets in the header.
std::uint64_t PositiveMask(std::int64_t base, const std::int64_t* add, const std::int32_t* cost, int count) {
    return kPositiveMask(base, add, cost, count);
}

std::uint64_t PositiveMaskNarrow(std::int32_t base, const std::int32_t* add, const std::int32_t* cost, int count) {
    return kPositiveMaskNarrow(base, add, cost, count);
}

GreatestAt GreatestDifferenceNarrow(const std::int32_t* add, const std::int32_t* cost, int count, std::int64_t above) {
    return kGreatestDifferenceNarrow(add, cost, count, above);
}

GreatestAt GreatestDifferenceNarrow(const std::int32_t* add, const std::int16_t* cost, int count, std::int64_t above) {
    return kGreatestDifferenceShort(add, cost, count, above);
}

// The wide forms run the plain loop only, with differences exact in 64 bits.
GreatestAt GreatestDifference(const std::int64_t* add, const std::int32_t* cost, int count, std::int64_t above) {
    return detail::GreatestPlain(add, cost, count, above);
}

GreatestAt GreatestDifference(const std::int64_t* add, const std::int16_t* cost, int count, std::int64_t above) {
    return detail::GreatestPlain(add, cost, count, above);
}

GreatestAt GreatestViolationNarrow(std::int32_t base, const std::int32_t* add, const std::int16_t* cost,
                                   const std::int8_t* direction, int count, std::int64_t above) {
    return kGreatestViolationShort(base, add, cost, direction, count, above);
}

GreatestAt GreatestViolationNarrow(std::int32_t base, const std::int32_t* add, const std::int32_t* cost,
                                   const std::int8_t* direction, int count, std::int64_t above) {
    return kGreatestViolationNarrow(base, add, cost, direction, count, above);
}

// The 64-bit forms call the loop directly, without processor dispatch.
GreatestAt GreatestViolation(std::int64_t base, const std::int64_t* add, const std::int16_t* cost,
                             const std::int8_t* direction, int count, std::int64_t above) {
    return GreatestViolationLoop(base, add, cost, direction, count, above);
}

GreatestAt GreatestViolation(std::int64_t base, const std::int64_t* add, const std::int32_t* cost,
                             const std::int8_t* direction, int count, std::int64_t above) {
    return GreatestViolationLoop(base, add, cost, direction, count, above);
}

}  // namespace solver
