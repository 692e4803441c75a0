// The handout and the answer key of a set of variants as the blocks of the
// account's pages (report::Step): each variant a block of its own, «Вариант N»
// over its table. Plain C++; classwork/booklets.h draws them.
#pragma once

#include <vector>

#include "classwork/variants.h"
#include "report/steps.h"

namespace classwork {

// The task, then each variant's table of tariffs, supplies and demands as
// entered, no answers.
std::vector<report::Step> HandoutSteps(const std::vector<Variant>& variants);

// Each variant's optimal plan (the balanced table, an added line starred),
// its total and the iterations; with fullKey, each variant's whole account
// after it.
std::vector<report::Step> AnswerKeySteps(const std::vector<Variant>& variants, bool fullKey);

}  // namespace classwork
