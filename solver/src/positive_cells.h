// The vectorisable half of pricing: which cells of a run have a positive
// reduced cost. Few do once the method is under way, so the text-order work
// is left to a plain loop over the marked cells.
#pragma once

#include <cstdint>

namespace solver {

inline constexpr int kMaskRun = 64;

// Bit k set when base + add[k] - cost[k] > 0, for k < count <= 64. For a row,
// base is u and add the column potentials; for a column, base is v and add
// the row potentials.
std::uint64_t PositiveMask(std::int64_t base, const std::int64_t* add, const std::int32_t* cost, int count);

// The same for values that fit in 32 bits with room to spare: |base| and
// |add[k]| below 2^29, |cost[k]| below 2^30, so no sum can overflow.
std::uint64_t PositiveMaskNarrow(std::int32_t base, const std::int32_t* add, const std::int32_t* cost, int count);

// The greatest add[k] - cost[k] over k < count (count >= 1) and, only when it
// is above the given value, the first k that has it (else at is -1: most
// segments of a block cannot improve on the best so far, and finding where
// their greatest lies would cost a second pass). Narrow: |add[k]| below 2^29
// and |cost[k]| below 2^30, so no difference overflows. Wide: exact in 64
// bits for any 32-bit cost. The narrow form also reads costs from a 16-bit
// copy of them, with the same result.
struct GreatestAt {
    std::int64_t value;
    int at;
};
GreatestAt GreatestDifferenceNarrow(const std::int32_t* add, const std::int32_t* cost, int count, std::int64_t above);
GreatestAt GreatestDifferenceNarrow(const std::int32_t* add, const std::int16_t* cost, int count, std::int64_t above);
GreatestAt GreatestDifference(const std::int64_t* add, const std::int32_t* cost, int count, std::int64_t above);
GreatestAt GreatestDifference(const std::int64_t* add, const std::int16_t* cost, int count, std::int64_t above);

// Under route bounds: the greatest direction[k] * (base + add[k] - cost[k])
// over k < count, the violation of each cell (direction +1, -1 or 0:
// pricing_rule.h), and, only when it is above the given value (never
// negative), the first k that has it, else at is -1. Narrow: |base| and
// |add[k]| below 2^29, |cost[k]| below 2^30.
GreatestAt GreatestViolationNarrow(std::int32_t base, const std::int32_t* add, const std::int16_t* cost,
                                   const std::int8_t* direction, int count, std::int64_t above);
GreatestAt GreatestViolationNarrow(std::int32_t base, const std::int32_t* add, const std::int32_t* cost,
                                   const std::int8_t* direction, int count, std::int64_t above);
GreatestAt GreatestViolation(std::int64_t base, const std::int64_t* add, const std::int16_t* cost,
                             const std::int8_t* direction, int count, std::int64_t above);
GreatestAt GreatestViolation(std::int64_t base, const std::int64_t* add, const std::int32_t* cost,
                             const std::int8_t* direction, int count, std::int64_t above);

// The ways these may be computed, chosen by the processor.
namespace detail {
std::uint64_t PositiveMaskPlain(std::int64_t base, const std::int64_t* add, const std::int32_t* cost, int count);
bool HasAvx2();
std::uint64_t PositiveMaskAvx2(std::int64_t base, const std::int64_t* add, const std::int32_t* cost, int count);
std::uint64_t PositiveMaskNarrowPlain(std::int32_t base, const std::int32_t* add, const std::int32_t* cost, int count);
std::uint64_t PositiveMaskNarrowAvx2(std::int32_t base, const std::int32_t* add, const std::int32_t* cost, int count);
GreatestAt GreatestDifferenceNarrowPlain(const std::int32_t* add, const std::int32_t* cost, int count,
                                         std::int64_t above);
GreatestAt GreatestDifferenceNarrowPlain(const std::int32_t* add, const std::int16_t* cost, int count,
                                         std::int64_t above);
GreatestAt GreatestDifferenceNarrowAvx2(const std::int32_t* add, const std::int32_t* cost, int count,
                                        std::int64_t above);
GreatestAt GreatestDifferenceNarrowAvx2(const std::int32_t* add, const std::int16_t* cost, int count,
                                        std::int64_t above);
bool HasAvx512();
GreatestAt GreatestDifferenceNarrowAvx512(const std::int32_t* add, const std::int32_t* cost, int count,
                                          std::int64_t above);
GreatestAt GreatestDifferenceNarrowAvx512(const std::int32_t* add, const std::int16_t* cost, int count,
                                          std::int64_t above);
}  // namespace detail

}  // namespace solver
