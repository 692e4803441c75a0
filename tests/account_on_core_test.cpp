// The account of a problem with conditions told by the one method of
// potentials is the bounded method's, word for word: random conditioned
// problems of every kind, every entering rule the windows offer and every
// first plan, each solved with a record both ways and rendered as the
// account (both levels of detail), the solution and the refusals compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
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

bool SameTable(const solver::PlanTable& a, const solver::PlanTable& b) {
    return a.amount == b.amount && a.occupied == b.occupied;
}

bool SameCycle(const std::vector<solver::SignedCell>& a, const std::vector<solver::SignedCell>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const solver::SignedCell& x, const solver::SignedCell& y) {
        return x.cell == y.cell && x.sign == y.sign && x.beyondBound == y.beyondBound;
    });
}

bool SameStep(const solver::ImprovementStep& a, const solver::ImprovementStep& b) {
    return a.u == b.u && a.v == b.v && a.uM == b.uM && a.vM == b.vM && a.entering == b.entering &&
           a.estimate == b.estimate && a.estimateM == b.estimateM && a.enteringFromCapacity == b.enteringFromCapacity &&
           a.boundReached == b.boundReached && SameCycle(a.cycle, b.cycle) && a.theta == b.theta &&
           a.leaving == b.leaving && a.costBefore == b.costBefore && a.costAfter == b.costAfter &&
           a.costChecked == b.costChecked && SameTable(a.planAfter, b.planAfter);
}

// Every field the windows read, not only what the text shows: the first
// differing one named.
::testing::AssertionResult SameRecord(const solver::SolveRecord& a, const solver::SolveRecord& b) {
    auto differs = [](const char* field) { return ::testing::AssertionFailure() << "the records differ in " << field; };
    const bool sameFirstPlan = std::equal(a.firstPlan.begin(), a.firstPlan.end(), b.firstPlan.begin(), b.firstPlan.end(),
                                          [](const solver::FirstPlanStep& x, const solver::FirstPlanStep& y) {
                                              return x.cell == y.cell && x.amount == y.amount && x.beyondBound == y.beyondBound;
                                          });
    if (!sameFirstPlan || a.firstPlanCost != b.firstPlanCost || a.firstPlanMethod != b.firstPlanMethod) return differs("first plan");
    if (a.takenLastRow != b.takenLastRow || a.takenLastCol != b.takenLastCol) return differs("line taken last");
    if (a.occupiedInFirstPlan != b.occupiedInFirstPlan || a.basisSize != b.basisSize) return differs("counts");
    const bool sameZeros = std::equal(a.zeros.begin(), a.zeros.end(), b.zeros.begin(), b.zeros.end(),
                                      [](const solver::ZeroShipment& x, const solver::ZeroShipment& y) {
                                          return x.cell == y.cell && x.lineIsRow == y.lineIsRow && x.line == y.line &&
                                                 x.inChosenLine == y.inChosenLine && x.beyondBound == y.beyondBound;
                                      });
    if (!sameZeros) return differs("zeros");
    if (!SameTable(a.startingPlan, b.startingPlan)) return differs("starting plan");
    if (a.steps.size() != b.steps.size()) return differs("number of steps");
    for (std::size_t k = 0; k < a.steps.size(); ++k)
        if (!SameStep(a.steps[k], b.steps[k])) return differs(("step " + std::to_string(k + 1)).c_str());
    if (a.u != b.u || a.v != b.v || a.uM != b.uM || a.vM != b.vM) return differs("potentials");
    if (!SameTable(a.finalPlan, b.finalPlan) || a.total != b.total) return differs("final plan");
    if (a.zeroEstimates != b.zeroEstimates) return differs("zero estimates");
    const bool sameOther = std::equal(a.otherOptimum.begin(), a.otherOptimum.end(), b.otherOptimum.begin(),
                                      b.otherOptimum.end(), [](const solver::OtherOptimum& x, const solver::OtherOptimum& y) {
                                          return x.entering == y.entering && SameCycle(x.cycle, y.cycle) &&
                                                 x.theta == y.theta && SameTable(x.plan, y.plan);
                                      });
    if (!sameOther) return differs("other optimum");
    if (a.rule != b.rule || a.conditions.infeasible != b.conditions.infeasible) return differs("rule or outcome");
    const bool samePenalties = std::equal(a.vogelChoices.begin(), a.vogelChoices.end(), b.vogelChoices.begin(),
                                          b.vogelChoices.end(), [](const solver::VogelChoice& x, const solver::VogelChoice& y) {
                                              return x.penalties == y.penalties && x.chosen == y.chosen &&
                                                     x.take.cell == y.take.cell && x.take.amount == y.take.amount;
                                          });
    if (!samePenalties) return differs("Vogel's penalties");
    if (a.preferenceMarks != b.preferenceMarks) return differs("preference marks");
    return ::testing::AssertionSuccess();
}

struct Told {
    solver::SolveRecord record;
    solver::SolveOutcome outcome;
    std::string account;          // the account as the windows' default detail tells it
    std::string accountInFull;    // every pass's tables
    bool onCore = false;
    bool boundPivot = false;  // a cell entered from its capacity, or only moved to its other bound
};

Told Solve(const problem::Problem& given, const solver::SolveOptions& options, solver::RecordedBy recordedBy) {
    Told told;
    solver::SolveRecord& record = told.record;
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

constexpr solver::FirstPlanMethod kFirstPlans[] = {solver::FirstPlanMethod::NorthWestCorner, solver::FirstPlanMethod::MinimumElement,
                                                  solver::FirstPlanMethod::Vogel, solver::FirstPlanMethod::DoublePreference};

// Every first plan by every rule the windows offer, and the smallest-index
// rule throughout.
std::vector<solver::SolveOptions> Variants() {
    std::vector<solver::SolveOptions> variants;
    for (const solver::FirstPlanMethod firstPlan : kFirstPlans) {
        for (auto entering : {solver::EnteringRule::Automatic, solver::EnteringRule::TextOrder, solver::EnteringRule::BlockSearch,
                              solver::EnteringRule::LargestEstimate, solver::EnteringRule::AutomaticLargest}) {
            solver::SolveOptions options;
            options.firstPlan = firstPlan;
            options.entering = entering;
            variants.push_back(options);
        }
        solver::SolveOptions smallestIndex;
        smallestIndex.firstPlan = firstPlan;
        smallestIndex.entering = solver::EnteringRule::BlockSearch;
        smallestIndex.smallestIndexRuleOnly = true;
        variants.push_back(smallestIndex);
    }
    return variants;
}

TEST(AccountOnCore, EveryRecordedRunTellsTheBoundedMethodsAccount) {
    const std::vector<solver::SolveOptions> variants = Variants();
    std::mt19937_64 rng(20261215);
    // Per first plan: runs, runs the one method told, those with bounded pivots.
    std::map<solver::FirstPlanMethod, int> runs, onCore, boundPivots;
    for (int round = 0; round < 300; ++round) {
        const problem::Problem given = RandomProblem(rng);
        for (std::size_t variant = 0; variant < variants.size(); ++variant) {
            SCOPED_TRACE("round " + std::to_string(round) + ", variant " + std::to_string(variant));
            const solver::FirstPlanMethod firstPlan = variants[variant].firstPlan;
            ++runs[firstPlan];
            const Told either = Solve(given, variants[variant], solver::RecordedBy::OneMethodWhereItCan);
            if (!either.onCore) continue;  // the bounded method told it: nothing to compare
            ++onCore[firstPlan];
            if (either.boundPivot) ++boundPivots[firstPlan];
            const Told bounded = Solve(given, variants[variant], solver::RecordedBy::BoundedMethod);
            ASSERT_FALSE(bounded.onCore);
            ASSERT_EQ(either.outcome.status, bounded.outcome.status);
            ASSERT_EQ(either.outcome.reason, bounded.outcome.reason);
            ASSERT_TRUE(SameRecord(either.record, bounded.record));
            ASSERT_EQ(either.account, bounded.account);
            ASSERT_EQ(either.accountInFull, bounded.accountInFull);
            ASSERT_TRUE(either.outcome.solution == bounded.outcome.solution);
        }
    }
    // The one method told a good share of each first plan's runs, bounded pivots among them.
    for (const solver::FirstPlanMethod firstPlan : kFirstPlans) {
        std::cout << onCore[firstPlan] << " of " << runs[firstPlan] << " recorded runs from "
                  << solver::FirstPlanName(firstPlan) << " told by the one method, " << boundPivots[firstPlan]
                  << " with bounded pivots\n";
        EXPECT_GT(onCore[firstPlan], runs[firstPlan] / 3) << solver::FirstPlanName(firstPlan);
        EXPECT_GT(boundPivots[firstPlan], onCore[firstPlan] / 10) << solver::FirstPlanName(firstPlan);
    }
}

}  // namespace
