// The account of a problem with conditions told by the one method of
// potentials is the bounded method's, word for word: random conditioned
// problems of every kind, every entering rule the windows offer and every
// first plan, each solved with a record both ways and rendered as the
// account (both levels of detail), the solution and the refusals compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "conditions_solve.h"
#include "problem/problem.h"
#include "report/plain_text.h"
#include "report/steps.h"
#include "solver/other_optimum.h"
#include "solver/solve.h"

namespace {

std::int32_t Draw(std::mt19937_64& rng, std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(rng);
}

// Tables of 2 x 2 to 12 x 12, some up to 40 x 40; few distinct tariffs (ties
// in the first plan, in the estimates and in theta), capacities loose
// enough that the first plan often keeps to them and tight enough that
// pivots reach them, every balance, maximums, decimals, penalties.
problem::Problem RandomProblem(std::mt19937_64& rng) {
    problem::Problem made;
    const int largest = Draw(rng, 0, 9) == 0 ? 40 : 12;
    made.rows = Draw(rng, 2, largest);
    made.cols = Draw(rng, 2, largest);
    const std::size_t cells = static_cast<std::size_t>(made.rows) * static_cast<std::size_t>(made.cols);
    // A quarter of them degenerate throughout: most amounts 0, the others 1,
    // give long runs of pivots by 0, which hand over to the smallest-index rule.
    const bool degenerate = Draw(rng, 0, 3) == 0;
    const std::int32_t spread = degenerate ? 20 : Draw(rng, 0, 1) ? 4 : 40;
    for (std::size_t cell = 0; cell < cells; ++cell) made.cost.push_back(Draw(rng, 0, spread));
    const std::int32_t amounts = Draw(rng, 0, 1) ? 10 : 60;
    auto amount = [&] { return degenerate ? (Draw(rng, 0, 4) == 0 ? 1 : 0) : Draw(rng, 0, amounts); };
    for (int row = 0; row < made.rows; ++row) made.supply.push_back(amount());
    for (int col = 0; col < made.cols; ++col) made.demand.push_back(amount());
    // Balanced a third of the time: the last consumer takes up the difference when it can.
    if (Draw(rng, 0, 2) == 0) {
        std::int64_t difference = 0;
        for (const auto amount : made.supply) difference += amount;
        for (const auto amount : made.demand) difference -= amount;
        if (made.demand.back() + difference >= 0) made.demand.back() += static_cast<std::int32_t>(difference);
    }
    problem::Conditions& conditions = made.conditions;
    conditions.maximise = Draw(rng, 0, 2) == 0;
    conditions.decimals = Draw(rng, 0, 3) == 0 ? Draw(rng, 1, 2) : 0;
    const int forbiddenPercent = Draw(rng, 0, 2) == 0 ? Draw(rng, 2, 20) : 0;
    const int minimumPercent = Draw(rng, 0, 2) == 0 ? Draw(rng, 5, 20) : 0;
    const int capacityPercent = Draw(rng, 0, 3) != 0 ? Draw(rng, 10, 70) : 0;
    const std::int32_t room = Draw(rng, 0, 1) ? amounts / 2 : amounts * 2;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const bool forbidden = Draw(rng, 1, 100) <= forbiddenPercent;
        const std::int32_t minimum = !forbidden && Draw(rng, 1, 100) <= minimumPercent ? Draw(rng, 0, 3) : 0;
        const bool capped = Draw(rng, 1, 100) <= capacityPercent;
        conditions.forbidden.push_back(forbidden ? 1 : 0);
        conditions.minimum.push_back(minimum);
        conditions.capacity.push_back(capped ? minimum + Draw(rng, 0, room) : problem::kNoCapacity);
    }
    if (!forbiddenPercent) conditions.forbidden.clear();
    if (!minimumPercent) conditions.minimum.clear();
    if (!capacityPercent) conditions.capacity.clear();
    if (Draw(rng, 0, 2) == 0)
        for (int row = 0; row < made.rows; ++row) conditions.storage.push_back(Draw(rng, 0, 9));
    if (Draw(rng, 0, 2) == 0)
        for (int col = 0; col < made.cols; ++col) conditions.shortage.push_back(Draw(rng, 0, 9));
    if (conditions.Plain()) conditions.maximise = true;
    return made;
}

struct Told {
    solver::SolveOutcome outcome;
    std::string account;          // the account as the windows' default detail tells it
    std::string accountInFull;    // every pass's tables
    bool onCore = false;
    bool boundPivot = false;  // a cell entered from its capacity, or only moved to its other bound
};

Told Solve(const problem::Problem& given, const solver::SolveOptions& options, solver::RecordedBy recordedBy) {
    Told told;
    solver::SolveRecord record;
    told.outcome = solver::SolveWithConditions(given, options, &record, recordedBy, &told.onCore);
    // As the solve hands the record on (solve.cpp).
    if (told.outcome.status == solver::SolveStatus::Solved && record.detailed && !record.zeroEstimates.empty())
        solver::RecordOtherOptimum(record);
    told.boundPivot = std::any_of(record.steps.begin(), record.steps.end(), [](const solver::ImprovementStep& step) {
        return step.enteringFromCapacity || step.boundReached;
    });
    told.account = report::PlainText(record);
    told.accountInFull = report::PlainText(record, {report::StepsDetail::All, std::nullopt});
    return told;
}

// The minimum element's plan by every rule the windows offer, and the
// smallest-index rule throughout. (The other first plans are told by the
// bounded method alone for now.)
std::vector<solver::SolveOptions> Variants() {
    std::vector<solver::SolveOptions> variants;
    for (auto entering : {solver::EnteringRule::Automatic, solver::EnteringRule::TextOrder, solver::EnteringRule::BlockSearch,
                          solver::EnteringRule::LargestEstimate, solver::EnteringRule::AutomaticLargest}) {
        solver::SolveOptions options;
        options.firstPlan = solver::FirstPlanMethod::MinimumElement;
        options.entering = entering;
        variants.push_back(options);
    }
    solver::SolveOptions smallestIndex;
    smallestIndex.entering = solver::EnteringRule::BlockSearch;
    smallestIndex.smallestIndexRuleOnly = true;
    variants.push_back(smallestIndex);
    return variants;
}

TEST(AccountOnCore, EveryRecordedRunTellsTheBoundedMethodsAccount) {
    const std::vector<solver::SolveOptions> variants = Variants();
    std::mt19937_64 rng(20261215);
    int onCore = 0, runs = 0, boundPivots = 0;
    for (int round = 0; round < 600; ++round) {
        const problem::Problem given = RandomProblem(rng);
        for (std::size_t variant = 0; variant < variants.size(); ++variant) {
            SCOPED_TRACE("round " + std::to_string(round) + ", variant " + std::to_string(variant));
            ++runs;
            const Told either = Solve(given, variants[variant], solver::RecordedBy::OneMethodWhereItCan);
            if (!either.onCore) continue;  // the bounded method told it: nothing to compare
            ++onCore;
            if (either.boundPivot) ++boundPivots;
            const Told bounded = Solve(given, variants[variant], solver::RecordedBy::BoundedMethod);
            ASSERT_FALSE(bounded.onCore);
            ASSERT_EQ(either.outcome.status, bounded.outcome.status);
            ASSERT_EQ(either.outcome.reason, bounded.outcome.reason);
            ASSERT_EQ(either.account, bounded.account);
            ASSERT_EQ(either.accountInFull, bounded.accountInFull);
            const solver::Solution& mine = either.outcome.solution;
            const solver::Solution& theirs = bounded.outcome.solution;
            ASSERT_EQ(mine.total, theirs.total);
            ASSERT_EQ(mine.u, theirs.u);
            ASSERT_EQ(mine.v, theirs.v);
            ASSERT_EQ(mine.pivots, theirs.pivots);
            ASSERT_EQ(mine.plan.size(), theirs.plan.size());
            for (std::size_t k = 0; k < mine.plan.size(); ++k) {
                ASSERT_EQ(mine.plan[k].cell, theirs.plan[k].cell);
                ASSERT_EQ(mine.plan[k].amount, theirs.plan[k].amount);
                ASSERT_EQ(mine.plan[k].inTree, theirs.plan[k].inTree);
            }
        }
    }
    // The one method told a good share of them, bounded pivots among them.
    std::cout << onCore << " of " << runs << " recorded runs from the minimum element told by the one method, "
              << boundPivots << " with bounded pivots\n";
    EXPECT_GT(onCore, runs / 3);
    EXPECT_GT(boundPivots, onCore / 10);
}

}  // namespace
