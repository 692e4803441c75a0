// The minimum-element method over what another first plan left
// (first_plan_minimum_element.cpp).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "solver/first_plans.h"

namespace solver {

// As MinimumElementPlan, where the cells listed (in increasing order) have
// already shipped their route's whole capacity and take nothing more: under
// route bounds, the cells double preference filled before the rest.
std::vector<FirstPlanStep> MinimumElementPlanAfter(const BalancedTable& table, std::span<const std::size_t> filled);

}  // namespace solver
