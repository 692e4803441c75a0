// The answer key of a set of variants: answers.csv, a line per variant.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "classwork/variants.h"
#include "problem/number_text.h"

namespace classwork {

// The cost of the first plan by each method, as the account compares them;
// nothing for a plan that ships along a forbidden route (its cost holds M).
struct FirstPlanCosts {
    std::optional<problem::Int128> northWest;
    std::optional<problem::Int128> minimumElement;
    std::optional<problem::Int128> vogel;
};
FirstPlanCosts FirstPlanCostsOf(const problem::Problem& problem);

// The occupied cells of the plan as the textbook writes them, row after
// row, degenerate zeros included, those of an added line left out:
// "x11=10 x13=20 x22=0" (x1,12 where an index has two digits).
std::string PlanInWords(const solver::Solution& solution);

// The total in the problem's terms ("2424", "12,5").
std::string TotalText(const solver::Solution& solution);

// answers.csv: semicolons, UTF-8, a head line, a line per variant.
void WriteAnswersCsv(const std::vector<Variant>& variants, std::ostream& out);

}  // namespace classwork
