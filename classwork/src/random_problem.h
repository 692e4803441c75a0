// A random problem of the size, ranges and kind a request asks, before it is
// checked for the properties that only solving it shows.
#pragma once

#include "classwork/repeatable_random.h"
#include "classwork/variants.h"
#include "problem/problem.h"

namespace classwork {

problem::Problem RandomProblem(const VariantRequest& request, RepeatableRandom& random);

// The step amounts are drawn in: a coarser step (5, 10) makes a row and a
// column run out at once far more often, as a degenerate plan needs.
std::int64_t AmountStep(const VariantRequest& request);

}  // namespace classwork
