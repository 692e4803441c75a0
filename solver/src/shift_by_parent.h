// The shift of a tree's potentials on a skinny table, without walking the
// tree. With few lines on the short side, nearly every node of the long side
// hangs straight from one of them, and a subtree cut off by a pivot holds
// thousands of such nodes: walking it down the thread waits on every step.
// Instead, every long-side value takes the shift of its parent from a table
// of at most kMaxParents entries, one pass over contiguous arrays that a
// vector register does sixteen at a time.
#pragma once

#include <cstdint>

#include "positive_cells.h"

namespace solver {

inline constexpr int kMaxParents = 32;

// Whether the pass runs in vectors here (AVX-512); without, the walk is kept.
bool CanShiftByParent();

// value[k] += shift[parent[k] - firstParent] for k < count, every
// parent[k] - firstParent in 0..kMaxParents-1; no sum may overflow 32 bits.
// True when every value afterwards lies strictly between -limit and limit.
bool ShiftByParent(std::int32_t* value, const int* parent, int count, int firstParent,
                   const std::int32_t (&shift)[kMaxParents], std::int32_t limit);

// Pricing over values as ShiftByParent would leave them, without moving
// them: the greatest value[k] + shift[parent[k] - firstParent] - cost[k]
// over k < count (count >= 1) and, only when it is above the given value,
// the first k that has it, else at is -1 (GreatestDifferenceNarrow). The
// shifted values below 2^29 and the costs below 2^30, so that nothing
// overflows. Only where CanShiftByParent().
GreatestAt GreatestShiftedDifference(const std::int32_t* value, const int* parent, int count, int firstParent,
                                     const std::int32_t (&shift)[kMaxParents], const std::int16_t* cost,
                                     std::int64_t above);
GreatestAt GreatestShiftedDifference(const std::int32_t* value, const int* parent, int count, int firstParent,
                                     const std::int32_t (&shift)[kMaxParents], const std::int32_t* cost,
                                     std::int64_t above);

}  // namespace solver
