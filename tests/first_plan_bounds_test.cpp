// First plans under route bounds: every method of the one method of
// potentials against the bounded method's own first plan of that method,
// which the account of a problem with conditions has always shown. Both must
// take the same cells, in the same order, with the same amounts; Vogel's
// penalties at every step and double preference's marks must be the same
// too. What a plan leaves unshipped within the bounds is placed differently
// afterwards (the bounded method at the tariff M, the one method by a first
// phase), so only the cells taken within the bounds are compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bounded_method.h"
#include "first_plan_text.h"
#include "random_problems.h"
#include "solver/first_plans.h"
#include "solver/solve_options.h"

namespace {

using solver::FirstPlanMethod;
using solver::FirstPlanStep;
using testing_support::Draw;

constexpr auto kUncapped = static_cast<std::int32_t>(solver::RouteBounds::kUncapped);

// A balanced table with bounds, as both methods read it once the minimums
// are shipped: capacities less the minimums (often 0 then), a maximum's
// profits negated, an added line's tariffs (storage or shortage, or 0) with
// no bound on its routes.
struct BoundedCase {
    int rows = 0;
    int cols = 0;
    std::vector<std::int32_t> cost;
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    std::vector<std::uint8_t> forbidden;  // empty: none
    std::vector<std::int32_t> capacity;   // empty: none, kUncapped for a route without one

    solver::BalancedTable View() const {
        return {{rows, cols}, cost, supply, demand, -1, -1, {forbidden, capacity}};
    }
    solver::BoundedTable Bounded() const {
        const auto cells = cost.size();
        solver::BoundedTable table{{rows, cols}, {cost.begin(), cost.end()}, {}, {}, supply, demand};
        table.capacity = capacity.empty() ? std::vector<std::int64_t>(cells, -1)
                                          : std::vector<std::int64_t>(capacity.begin(), capacity.end());
        table.forbidden = forbidden.empty() ? std::vector<std::uint8_t>(cells, 0) : forbidden;
        return table;
    }
};

// The mixes of bounds drawn: none (the plain methods against the bounded
// ones), forbidden routes, capacities, both, capacities left at 0 by their
// minimums, and lines forbidden whole, which a method must pass over while
// they are still open.
enum class Mix { kNone, kForbidden, kCapacity, kBoth, kMinimums, kWholeLines, kCount };

BoundedCase RandomCase(std::mt19937_64& rng, Mix mix, int balance) {
    BoundedCase made;
    const int rows = static_cast<int>(Draw(rng, 2, 40));
    const int cols = static_cast<int>(Draw(rng, 2, 40));
    // Few tariffs for ties of cells and of Vogel's penalties; negative ones as a maximum has them.
    const std::int64_t low = Draw(rng, 0, 2) == 0 ? -60 : 0;
    const std::int64_t high = Draw(rng, 0, 1) == 0 ? 4 : 60;
    const std::int64_t forbiddenInTen = mix == Mix::kForbidden || mix == Mix::kBoth ? Draw(rng, 1, 5) : 0;
    const std::int64_t cappedInTen = mix == Mix::kCapacity || mix == Mix::kBoth || mix == Mix::kMinimums ? Draw(rng, 2, 8) : 0;
    const std::int64_t capacityMax = Draw(rng, 0, 1) == 0 ? 6 : 40;
    std::vector<std::uint8_t> forbidden;
    std::vector<std::int32_t> capacity;
    std::vector<std::int32_t> cost;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            cost.push_back(static_cast<std::int32_t>(Draw(rng, low, high)));
            forbidden.push_back(Draw(rng, 1, 10) <= forbiddenInTen ? 1 : 0);
            std::int32_t cap = kUncapped;
            if (Draw(rng, 1, 10) <= cappedInTen)
                cap = mix == Mix::kMinimums && Draw(rng, 0, 1) == 0 ? 0 : static_cast<std::int32_t>(Draw(rng, 0, capacityMax));
            capacity.push_back(cap);
        }
    if (mix == Mix::kWholeLines) {
        const int row = static_cast<int>(Draw(rng, 0, rows - 1));
        const int col = static_cast<int>(Draw(rng, 0, cols - 1));
        for (int across = 0; across < cols; ++across) forbidden[static_cast<std::size_t>(row * cols + across)] = 1;
        for (int across = 0; across < rows; ++across) forbidden[static_cast<std::size_t>(across * cols + col)] = 1;
        for (auto& cap : capacity) cap = Draw(rng, 0, 3) == 0 ? static_cast<std::int32_t>(Draw(rng, 0, 20)) : kUncapped;
    }
    std::vector<std::int64_t> supply = testing_support::RandomAmounts(rng, rows, static_cast<int>(Draw(rng, 0, 2)));
    std::vector<std::int64_t> demand = testing_support::SplitSharingCuts(rng, supply, cols);
    // Open both ways: one side scaled, the balance taken by an added line
    // whose tariffs are a penalty a unit or 0.
    const std::int64_t penaltyMax = Draw(rng, 0, 1) == 0 ? 0 : 30;
    const std::int64_t total = std::accumulate(supply.begin(), supply.end(), std::int64_t{0});
    if (balance != 0 && total > 0) {
        std::vector<std::int64_t>& smaller = balance > 0 ? demand : supply;
        for (auto& amount : smaller) amount = amount * Draw(rng, 1, 3) / 4;
        const std::int64_t gap = std::accumulate(supply.begin(), supply.end(), std::int64_t{0}) -
                                 std::accumulate(demand.begin(), demand.end(), std::int64_t{0});
        made.rows = rows + (gap < 0 ? 1 : 0);
        made.cols = cols + (gap > 0 ? 1 : 0);
        if (gap > 0) demand.push_back(gap);
        if (gap < 0) supply.push_back(-gap);
    } else {
        made.rows = rows;
        made.cols = cols;
    }
    for (int row = 0; row < made.rows; ++row)
        for (int col = 0; col < made.cols; ++col) {
            const bool own = row < rows && col < cols;
            const std::size_t given = static_cast<std::size_t>(row * cols + col);
            made.cost.push_back(own ? cost[given] : static_cast<std::int32_t>(Draw(rng, 0, penaltyMax)));
            if (mix != Mix::kNone) {
                made.forbidden.push_back(own ? forbidden[given] : 0);
                made.capacity.push_back(own ? capacity[given] : kUncapped);
            }
        }
    if (std::none_of(made.forbidden.begin(), made.forbidden.end(), [](std::uint8_t f) { return f != 0; }))
        made.forbidden.clear();
    if (std::all_of(made.capacity.begin(), made.capacity.end(), [](std::int32_t c) { return c < 0; }))
        made.capacity.clear();
    made.supply = std::move(supply);
    made.demand = std::move(demand);
    return made;
}

using testing_support::Taken;

// "r0:3 c1:5 -> r0" for each step: every open line's penalty and the line chosen.
std::string Penalties(const std::vector<solver::VogelChoice>& choices) {
    std::string text;
    auto name = [&](const solver::LinePenalty& line) {
        text += line.isRow ? 'r' : 'c';
        text += std::to_string(line.line);
    };
    for (const auto& choice : choices) {
        for (const auto& line : choice.penalties) {
            name(line);
            text += ':';
            text += std::to_string(line.penalty);
            text += ' ';
        }
        text += "-> ";
        name(choice.chosen);
        text += '\n';
    }
    return text;
}

// The bounded method's account of its first plan, the steps within the bounds.
struct BoundedFirstPlan {
    std::vector<FirstPlanStep> within;
    std::vector<solver::VogelChoice> vogel;
    std::vector<std::uint8_t> marks;
};

BoundedFirstPlan BoundedMethodsPlan(const BoundedCase& made, FirstPlanMethod method) {
    solver::SolveOptions options;
    options.firstPlan = method;
    options.entering = solver::EnteringRule::LargestEstimate;
    solver::SolveRecord record;
    record.detailed = true;  // Vogel's penalties and the marks are kept only then
    solver::SolveBounded(made.Bounded(), options, 1, &record);
    BoundedFirstPlan plan{{}, std::move(record.vogelChoices), std::move(record.preferenceMarks)};
    for (const FirstPlanStep& take : record.firstPlan)
        if (!take.beyondBound) plan.within.push_back({take.cell, take.amount});
    return plan;
}

TEST(FirstPlansUnderBounds, EveryMethodTakesWhatTheBoundedMethodTakes) {
    std::mt19937_64 rng(20261215);
    // Per method: cells that stopped at their capacity with both lines still
    // open, and plans that could not ship everything within the bounds.
    std::map<FirstPlanMethod, int> filledToCapacity;
    std::map<FirstPlanMethod, int> leftSomething;
    for (int round = 0; round < 1500; ++round) {
        const auto mix = static_cast<Mix>(round % static_cast<int>(Mix::kCount));
        const int balance = static_cast<int>(round / static_cast<int>(Mix::kCount) % 3) - 1;
        const BoundedCase made = RandomCase(rng, mix, balance);
        const solver::BalancedTable view = made.View();
        for (const FirstPlanMethod method : {FirstPlanMethod::NorthWestCorner, FirstPlanMethod::MinimumElement,
                                             FirstPlanMethod::Vogel, FirstPlanMethod::DoublePreference}) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + solver::FirstPlanName(method) + ", " +
                         std::to_string(made.rows) + " x " + std::to_string(made.cols));
            const BoundedFirstPlan expected = BoundedMethodsPlan(made, method);
            std::vector<solver::VogelChoice> vogel;
            const std::vector<FirstPlanStep> plan =
                method == FirstPlanMethod::Vogel ? solver::VogelPlan(view, &vogel) : solver::FirstPlan(method, view);
            ASSERT_EQ(Taken(plan), Taken(expected.within));
            if (method == FirstPlanMethod::Vogel) {
                ASSERT_EQ(Penalties(vogel), Penalties(expected.vogel));
            }
            if (method == FirstPlanMethod::DoublePreference) {
                ASSERT_EQ(solver::DoublePreferenceMarks(view), expected.marks);
            }

            std::vector<std::int64_t> supply = made.supply;
            std::vector<std::int64_t> demand = made.demand;
            for (const FirstPlanStep& take : plan) {
                supply[static_cast<std::size_t>(take.cell.row)] -= take.amount;
                demand[static_cast<std::size_t>(take.cell.col)] -= take.amount;
                const std::int64_t limit = view.bounds.Limit(view.shape.Index(take.cell.row, take.cell.col));
                if (take.amount == limit && supply[static_cast<std::size_t>(take.cell.row)] > 0 &&
                    demand[static_cast<std::size_t>(take.cell.col)] > 0)
                    ++filledToCapacity[method];
            }
            if (std::any_of(supply.begin(), supply.end(), [](std::int64_t left) { return left > 0; }))
                ++leftSomething[method];
        }
    }
    for (const FirstPlanMethod method : {FirstPlanMethod::NorthWestCorner, FirstPlanMethod::MinimumElement,
                                         FirstPlanMethod::Vogel, FirstPlanMethod::DoublePreference}) {
        EXPECT_GT(filledToCapacity[method], 0) << solver::FirstPlanName(method);
        EXPECT_GT(leftSomething[method], 0) << solver::FirstPlanName(method);
    }
}

}  // namespace
