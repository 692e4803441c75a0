// The solve action on whole problems, and the first plan and the degenerate
// completion on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "phases.h"
#include "positive_cells.h"
#include "potentials_method.h"
#include "pricing_rule.h"
#include "problem/number_text.h"
#include "solver/solution_file.h"
#include "solver_fixture.h"
#include "texts/russian.h"
#include "classic_sheet/solve_action.h"

namespace {

using testing_support::GridText;
using testing_support::Problem;
using testing_support::SheetFor;

std::string ResultLine(const std::string& total) {
    return std::string(texts::kResultPrefix) + total + texts::kResultSuffix;
}

struct WholeSolve {
    const char* name;
    Problem problem;
    const char* plan;
    const char* u;
    const char* v;
    const char* total;
    int pivots;
};

class WholeSolves : public testing::TestWithParam<WholeSolve> {};

TEST_P(WholeSolves, EndWithTheKnownPlanPotentialsAndTotal) {
    const WholeSolve& expected = GetParam();
    auto sheet = SheetFor(expected.problem);
    const classic_sheet::SolveActionOutcome result = classic_sheet::SolveWorksheet(sheet);
    ASSERT_EQ(result.status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_TRUE(result.reasons.empty());
    EXPECT_EQ(GridText(sheet.Plan()), expected.plan);
    EXPECT_EQ(GridText(sheet.U()), expected.u);
    EXPECT_EQ(GridText(sheet.V()), expected.v);
    EXPECT_EQ(sheet.ResultLine(), ResultLine(expected.total));
    EXPECT_EQ(result.solution.pivots, expected.pivots);
    // The numbers handed back are those the grids show.
    solver::Solution shown = classic_sheet::SolutionFromWorksheet(sheet);
    shown.pivots = expected.pivots;
    EXPECT_TRUE(result.solution == shown);
}

INSTANTIATE_TEST_SUITE_P(
    KnownProblems, WholeSolves,
    testing::Values(
        WholeSolve{"AddedColumnOnePivot", {{{"6", "6", "8"}, {"7", "2", "3"}}, {"30", "20"}, {"5", "10", "15"}},
                   "5,5,,20/,5,15,", "0/-4", "6,6,7,0", "115", 1},
        WholeSolve{"DegenerateZeroMoves", {{{"9", "2", "8"}, {"9", "8", "6"}}, {"30", "35"}, {"15", "30", "20"}},
                   "0,30,/15,,20", "0/0", "9,2,6", "315", 1},
        WholeSolve{"AddedRowThreePivots", {{{"2", "4", "4"}, {"3", "4", "9"}}, {"20", "20"}, {"10", "20", "60"}},
                   "10,,10/0,20,/,,50", "0/1/-4", "2,3,4", "140", 3},
        WholeSolve{"AddedColumnFivePivots",
                   {{{"4", "8", "8"}, {"16", "24", "16"}, {"8", "16", "24"}}, {"76", "82", "77"}, {"72", "102", "41"}},
                   ",76,,/21,,41,20/51,26,,", "0/16/8", "0,8,0,-16", "2424", 5},
        WholeSolve{"TwoByTwoNoCrossingOut", {{{"1", "2"}, {"3", "100"}}, {"10", "20"}, {"15", "15"}}, ",10/15,5",
                   "0/98", "-95,2", "565", 1},
        WholeSolve{"EqualLeastAmountsLastLeaves", {{{"1", "2"}, {"3", "100"}}, {"10", "10"}, {"10", "10"}},
                   "0,10/10,", "0/2", "1,2", "50", 1},
        WholeSolve{"ThetaZero", {{{"5", "4", "9"}, {"3", "8", "6"}}, {"10", "40"}, {"20", "10", "20"}},
                   "0,10,/20,,20", "0/-2", "5,4,8", "220", 1},
        WholeSolve{"SixCellCycle", {{{"9", "1"}, {"9", "6"}, {"7", "1"}}, {"40", "50", "50"}, {"40", "50"}},
                   ",40,/0,,50/40,10,", "0/2/0", "7,1,-2", "330", 1},
        WholeSolve{"LineWithoutUnsignedCell", {{{"7", "3", "18"}, {"8", "2", "6"}}, {"3", "35"}, {"39", "24", "27"}},
                   "3,,/,24,11/36,,16", "0/-1/-7", "7,3,7", "135", 2},
        WholeSolve{"OpenBySupply", {{{"3", "2", "5"}, {"2", "8", "8"}}, {"10", "20"}, {"5", "5", "5"}},
                   ",5,5,0/5,,,15", "0/0", "2,2,5,0", "45", 2},
        WholeSolve{"OpenByDemand", {{{"3", "3"}, {"7", "3"}}, {"10", "5"}, {"20", "10"}}, "5,5/,5/15,", "0/0/-3",
                   "3,3", "45", 0},
        WholeSolve{"OneCell", {{{"7"}}, {"5"}, {"5"}}, "5", "0", "7", "35", 0},
        WholeSolve{"SingleRowEveryCellOccupied", {{{"4", "1", "3"}}, {"30"}, {"10", "15", "5"}}, "10,15,5", "0",
                   "4,1,3", "70", 0},
        WholeSolve{"SingleColumn", {{{"4"}, {"1"}, {"3"}}, {"10", "15", "5"}, {"30"}}, "10/15/5", "0/-3/-1", "4",
                   "70", 0},
        // Costs of 99999 and more are taken like any other.
        WholeSolve{"CostAboveOldCeiling", {{{"5"}, {"99999"}}, {"10", "10"}, {"20"}}, "10/10", "0/99994", "5",
                   "1000040", 0},
        // Sums, potentials and the total are exact, far beyond 32 bits.
        WholeSolve{"NoWraparound", {{{"2147483647"}}, {"2"}, {"2"}}, "2", "0", "2147483647", "4294967294", 0},
        WholeSolve{"ShortageOfTheLargestAmount",
                   {{{"2147483647", "2147483647"}}, {"2147483647"}, {"2147483647", "2147483647"}},
                   ",2147483647/2147483647,0", "0/-2147483647", "2147483647,2147483647", "4611686014132420609", 0},
        WholeSolve{"NegativeCostsAndHex", {{{"-5", "$A"}, {"0x3", "+4"}}, {"007", "5"}, {"6", "6"}}, "6,1/,5",
                   "0/-6", "-5,10", "0", 0}),
    [](const testing::TestParamInfo<WholeSolve>& info) { return std::string(info.param.name); });

TEST(SolveAction, TotalBeyondSixtyFourBitsIsExact) {
    const std::string m = "2147483647";
    auto sheet = SheetFor({{{m, m, m}, {m, m, m}, {m, m, m}}, {m, m, m}, {m, m, m}});
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    // Every plan ships 3 * m units at cost m.
    EXPECT_EQ(sheet.ResultLine(), ResultLine("13835058042397261827"));
}

// --- The solve action: checks, conversions, locking, balancing ---

struct CheckCase {
    const char* name;
    bool costMissing;
    bool supplyMissing;
    bool demandMissing;
    std::vector<std::string> messages;
};

class IncompleteInput : public testing::TestWithParam<CheckCase> {};

TEST_P(IncompleteInput, WarnsInOrderAndChangesNothing) {
    const CheckCase& c = GetParam();
    Problem problem{{{"1", "2"}, {"3", "4"}}, {"5", "5"}, {"4", "4"}};
    if (c.costMissing) problem.costs[1][0].clear(), problem.costs[0][1].clear();
    if (c.supplyMissing) problem.supplies = {"", ""};  // two empty cells, one message
    if (c.demandMissing) problem.demands[1].clear();
    auto sheet = SheetFor(problem);
    const auto before = sheet;
    const classic_sheet::SolveActionOutcome outcome = classic_sheet::SolveWorksheet(sheet);
    EXPECT_EQ(outcome.status, classic_sheet::SolveActionStatus::Incomplete);
    EXPECT_EQ(outcome.reasons, c.messages);
    EXPECT_TRUE(sheet.Costs().Visible());
    EXPECT_EQ(sheet.Supplies().Options(), before.Supplies().Options());
    EXPECT_EQ(sheet.Demands().Options(), before.Demands().Options());
    EXPECT_EQ(sheet.Costs().ColCount(), 2);
    EXPECT_EQ(sheet.Plan().ColCount(), 2);
    EXPECT_EQ(sheet.ResultLine(), before.ResultLine());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, IncompleteInput,
    testing::Values(CheckCase{"All", true, true, true,
                              {texts::kCostsIncomplete, texts::kSuppliesIncomplete, texts::kDemandsIncomplete}},
                    CheckCase{"Costs", true, false, false, {texts::kCostsIncomplete}},
                    CheckCase{"Supplies", false, true, false, {texts::kSuppliesIncomplete}},
                    CheckCase{"Demands", false, false, true, {texts::kDemandsIncomplete}},
                    CheckCase{"CostsAndDemands", true, false, true, {texts::kCostsIncomplete, texts::kDemandsIncomplete}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(SolveAction, LocksInputShowsPlanAndBalancesByAColumn) {
    auto sheet = SheetFor({{{"3", "2", "5"}, {"2", "8", "8"}}, {"10", "20"}, {"5", "5", "5"}});
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_FALSE(sheet.Costs().Visible());
    EXPECT_TRUE(sheet.Plan().Visible());
    EXPECT_FALSE(sheet.Estimates().Visible());
    for (const auto* grid : {&sheet.Supplies(), &sheet.Demands()}) {
        EXPECT_FALSE(grid->Options().Has(classic_sheet::GridOption::Editing));
        EXPECT_FALSE(grid->Options().Has(classic_sheet::GridOption::AlwaysShowEditor));
        EXPECT_TRUE(grid->Options().Has(classic_sheet::GridOption::Tabs));
    }
    EXPECT_EQ(sheet.Costs().Options(), classic_sheet::kInputOptions);
    EXPECT_EQ(GridText(sheet.Demands()), "5,5,5,15");
    EXPECT_EQ(GridText(sheet.Costs()), "3,2,5,0/2,8,8,0");
    for (const auto* grid : {&sheet.Plan(), &sheet.Estimates(), &sheet.V()})
        EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(sheet.Supplies().RowCount(), 2);
    EXPECT_EQ(sheet.U().RowCount(), 2);
}

TEST(SolveAction, BalancesByARowWhenDemandExceedsSupply) {
    auto sheet = SheetFor({{{"3", "3"}, {"7", "3"}}, {"10", "5"}, {"20", "10"}});
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_EQ(GridText(sheet.Supplies()), "10/5/15");
    EXPECT_EQ(GridText(sheet.Costs()), "3,3/7,3/0,0");
    for (const auto* grid : {&sheet.Plan(), &sheet.Estimates(), &sheet.U()})
        EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(sheet.Demands().ColCount(), 2);
    EXPECT_EQ(sheet.V().ColCount(), 2);
}

TEST(SolveAction, WorkGridHoldsTheLastReducedCostsOfFreeCells) {
    auto sheet = SheetFor({{{"5", "1"}, {"1", "5"}}, {"10", "10"}, {"10", "10"}});
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_EQ(GridText(sheet.Plan()), ",10/10,0");
    EXPECT_EQ(GridText(sheet.Estimates()), "-8,/,");
    EXPECT_EQ(GridText(sheet.U()), "0/4");
    EXPECT_EQ(GridText(sheet.V()), "-3,1");
}

// The work grid is written only when first read; what it holds then is
// the solve's, whatever the worksheet came to hold since: a cost retyped, a
// potential overwritten, a copy of the worksheet read instead, or the
// grid's count shrunk (as returning to the input does to an added column)
// and grown back: the texts of the column beyond the count are kept.
TEST(SolveAction, WorkGridReadLaterHoldsTheSolveThatWasDone) {
    auto sheet = SheetFor({{{"1", "9", "4"}, {"9", "1", "4"}, {"5", "5", "1"}}, {"10", "10", "10"}, {"10", "10", "10"}});
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    const classic_sheet::Worksheet copy = sheet;
    sheet.Costs().SetCell(0, 0, "50");
    sheet.U().SetCell(0, 1, "99");
    sheet.Estimates().SetColCount(2);
    EXPECT_EQ(GridText(sheet.Estimates()), ",-1/-15,/-7,");
    sheet.Estimates().SetColCount(3);
    EXPECT_EQ(GridText(sheet.Estimates()), ",-1,/-15,,-7/-7,,");
    EXPECT_EQ(GridText(copy.Estimates()), ",-1,/-15,,-7/-7,,");
}

struct BadText {
    const char* name;
    Problem problem;
    const char* reported;
};

class BadTexts : public testing::TestWithParam<BadText> {};

// A text that does not convert is reported before anything changes, so the
// user can mend the cell and press again.
TEST_P(BadTexts, AreReportedFirstMetAndNothingChanges) {
    auto sheet = SheetFor(GetParam().problem);
    const auto before = sheet;
    const classic_sheet::SolveActionOutcome outcome = classic_sheet::SolveWorksheet(sheet);
    EXPECT_EQ(outcome.status, classic_sheet::SolveActionStatus::NotANumber);
    // The message the window's error box shows.
    const std::string message = std::string("'").append(GetParam().reported).append("' is not a valid integer value");
    EXPECT_EQ(outcome.reasons, std::vector<std::string>{message});
    EXPECT_TRUE(sheet.Costs().Visible());
    EXPECT_EQ(sheet.Supplies().Options(), classic_sheet::kInputOptions);
    EXPECT_EQ(sheet.Demands().Options(), classic_sheet::kInputOptions);
    EXPECT_EQ(GridText(sheet.Costs()), GridText(before.Costs()));
    EXPECT_EQ(GridText(sheet.Demands()), GridText(before.Demands()));
    EXPECT_EQ(sheet.ResultLine(), before.ResultLine());
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, BadTexts,
    testing::Values(BadText{"SupplyTooLarge", {{{"1", "2"}}, {"2147483648"}, {"1", "1"}}, "2147483648"},
                    BadText{"SupplyBeforeDemandBeforeCost", {{{"1", "12a"}}, {"5 "}, {"x", "1"}}, "5 "},
                    BadText{"DemandBeforeCost", {{{"1", "12a"}}, {"5"}, {"x", "1"}}, "x"},
                    BadText{"CostsRowMajor", {{{"1", "2"}, {"b", "a"}}, {"1", "1"}, {"1", "1"}}, "b"}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(SolveAction, MendedCellSolvesOnTheNextPress) {
    auto sheet = SheetFor({{{"1", "2"}}, {"2147483648"}, {"1", "1"}});
    EXPECT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::NotANumber);
    sheet.Supplies().SetCell(0, 0, "2");
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_EQ(GridText(sheet.Plan()), "1,1");
    EXPECT_EQ(sheet.ResultLine(), ResultLine("3"));
}

TEST(SolveAction, NegativeSupplyOrDemandIsRefusedWithNothingChanged) {
    for (const Problem& problem : {Problem{{{"1", "2"}}, {"-3"}, {"1", "1"}}, Problem{{{"1", "2"}}, {"3"}, {"4", "$FFFFFFFF"}}}) {
        auto sheet = SheetFor(problem);
        const classic_sheet::SolveActionOutcome outcome = classic_sheet::SolveWorksheet(sheet);
        EXPECT_EQ(outcome.status, classic_sheet::SolveActionStatus::NegativeAmount);
        EXPECT_EQ(outcome.reasons, std::vector<std::string>{texts::kNegativeAmount});
        EXPECT_TRUE(sheet.Costs().Visible());
        EXPECT_EQ(sheet.Demands().ColCount(), 2);
    }
}

// The second press starts from what the first left on screen, and must end
// exactly as the first did.
TEST(SolveAction, SecondPressGivesTheSameResult) {
    for (const Problem& problem :
         {Problem{{{"4", "8", "8"}, {"16", "24", "16"}, {"8", "16", "24"}}, {"76", "82", "77"}, {"72", "102", "41"}},
          Problem{{{"2", "4", "4"}, {"3", "4", "9"}}, {"20", "20"}, {"10", "20", "60"}},
          Problem{{{"9", "2", "8"}, {"9", "8", "6"}}, {"30", "35"}, {"15", "30", "20"}}}) {
        auto sheet = SheetFor(problem);
        const auto first = classic_sheet::SolveWorksheet(sheet);
        const auto afterFirst = sheet;
        const auto second = classic_sheet::SolveWorksheet(sheet);
        EXPECT_EQ(second.solution.pivots, first.solution.pivots);
        EXPECT_EQ(testing_support::SheetText(sheet), testing_support::SheetText(afterFirst));
    }
}

// The vector and the plain way of marking positive reduced costs agree,
// also at the extremes of 64-bit sums and on runs shorter than a word.
TEST(PositiveMask, VectorAndPlainAgree) {
    if (!solver::detail::HasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
    std::mt19937_64 rng(3);
    std::vector<std::int64_t> add(64);
    std::vector<std::int32_t> cost(64);
    for (int trial = 0; trial < 2000; ++trial) {
        const std::int64_t base = std::uniform_int_distribution<std::int64_t>(-(1LL << 44), 1LL << 44)(rng);
        for (auto& a : add) a = std::uniform_int_distribution<std::int64_t>(-(1LL << 44), 1LL << 44)(rng);
        for (std::size_t k = 0; k < cost.size(); ++k) {
            // Often exactly on the edge: a reduced cost of 0 or 1.
            const auto edge = base + add[k];
            cost[k] = trial % 3 == 0 && edge > INT32_MIN && edge < INT32_MAX ? static_cast<std::int32_t>(edge - (k % 2))
                                                                              : static_cast<std::int32_t>(rng());
        }
        const int count = 1 + trial % 64;
        ASSERT_EQ(solver::detail::PositiveMaskAvx2(base, add.data(), cost.data(), count),
                  solver::detail::PositiveMaskPlain(base, add.data(), cost.data(), count))
            << "trial " << trial;

        // The narrow form, on values within its limits.
        const auto narrow = [](std::int64_t value, std::int64_t limit) {
            return static_cast<std::int32_t>(value % limit);
        };
        const std::int32_t narrowBase = narrow(base, 1 << 29);
        std::vector<std::int32_t> narrowAdd(64);
        std::vector<std::int32_t> narrowCost(64);
        for (std::size_t k = 0; k < narrowAdd.size(); ++k) {
            narrowAdd[k] = narrow(add[k], 1 << 29);
            narrowCost[k] = trial % 3 == 0 ? narrowBase + narrowAdd[k] - static_cast<std::int32_t>(k % 2)
                                           : narrow(cost[k], 1 << 30);
        }
        ASSERT_EQ(solver::detail::PositiveMaskNarrowAvx2(narrowBase, narrowAdd.data(), narrowCost.data(), count),
                  solver::detail::PositiveMaskNarrowPlain(narrowBase, narrowAdd.data(), narrowCost.data(), count))
            << "trial " << trial;
    }
}

// Block search reads the greatest difference of a segment and where it first
// stands; every vector width, over the costs and over their 16-bit copy, must
// name the same cell as the plain loop, ties and segments of any length
// included, and leave the place unnamed where the greatest is not strictly
// above the given value.
struct DifferenceCase {
    const char* name;
    std::int32_t addSpread;              // potentials drawn from -addSpread..addSpread
    std::vector<std::int32_t> costs;     // costs drawn from these values, or
    std::int32_t costLow, costHigh;      // from this range when there are none
};

void PrintTo(const DifferenceCase& differenceCase, std::ostream* out) { *out << differenceCase.name; }

class GreatestDifference : public testing::TestWithParam<DifferenceCase> {};

testing::AssertionResult SamePlace(solver::GreatestAt plain, solver::GreatestAt form) {
    if (form.value == plain.value && form.at == plain.at) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "greatest " << form.value << " at " << form.at << ", by the plain loop "
                                       << plain.value << " at " << plain.at;
}

TEST_P(GreatestDifference, EveryFormNamesTheCellThePlainLoopNames) {
    using solver::GreatestAt;
    using namespace solver::detail;
    const DifferenceCase& test = GetParam();
    using Wide = GreatestAt (*)(const std::int32_t*, const std::int32_t*, int, std::int64_t);
    using Short = GreatestAt (*)(const std::int32_t*, const std::int16_t*, int, std::int64_t);
    std::vector<Wide> wideForms;
    std::vector<Short> shortForms{GreatestDifferenceNarrowPlain};
    if (HasAvx2()) {
        wideForms.push_back(GreatestDifferenceNarrowAvx2);
        shortForms.push_back(GreatestDifferenceNarrowAvx2);
    }
    if (HasAvx512()) {
        wideForms.push_back(GreatestDifferenceNarrowAvx512);
        shortForms.push_back(GreatestDifferenceNarrowAvx512);
    }
    const auto fits = [](std::int32_t c) { return c >= INT16_MIN && c <= INT16_MAX; };
    const bool fitsShort = std::ranges::all_of(test.costs, fits) && fits(test.costLow) && fits(test.costHigh);

    std::mt19937_64 rng(5);
    std::vector<std::int32_t> add(200);
    std::vector<std::int32_t> cost(200);
    std::vector<std::int16_t> shortCost(200);
    for (int trial = 0; trial < 1200; ++trial) {
        for (auto& a : add) a = std::uniform_int_distribution<std::int32_t>(-test.addSpread, test.addSpread)(rng);
        for (auto& c : cost)
            c = test.costs.empty()
                    ? std::uniform_int_distribution<std::int32_t>(test.costLow, test.costHigh)(rng)
                    : test.costs[std::uniform_int_distribution<std::size_t>(0, test.costs.size() - 1)(rng)];
        std::ranges::transform(cost, shortCost.begin(), [](std::int32_t c) { return static_cast<std::int16_t>(c); });
        // Every length up to 200 (most not a whole number of vectors); the
        // place asked for always, never, and just at the greatest value.
        const int count = 1 + trial % 200;
        const std::int64_t greatest = GreatestDifferenceNarrowPlain(add.data(), cost.data(), count, 0).value;
        const std::int64_t aboves[] = {-(std::int64_t{1} << 40), std::int64_t{1} << 40, greatest - 1, greatest};
        const std::int64_t above = aboves[trial / 200 % 4];
        const GreatestAt plain = GreatestDifferenceNarrowPlain(add.data(), cost.data(), count, above);
        for (Wide form : wideForms)
            ASSERT_TRUE(SamePlace(plain, form(add.data(), cost.data(), count, above))) << "32-bit, trial " << trial;
        if (!fitsShort) continue;
        for (Short form : shortForms)
            ASSERT_TRUE(SamePlace(plain, form(add.data(), shortCost.data(), count, above)))
                << "16-bit, trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Costs, GreatestDifference,
    testing::Values(DifferenceCase{"FewValuesMakeTies", 3, {}, -6, 6},
                    DifferenceCase{"WholeNarrowRange", (1 << 29) - 1, {}, -(1 << 30) + 1, (1 << 30) - 1},
                    DifferenceCase{"SixteenBitRange", (1 << 29) - 1, {}, INT16_MIN, INT16_MAX},
                    DifferenceCase{"SixteenBitEdgesTie", 1, {INT16_MIN, INT16_MIN + 1, INT16_MAX - 1, INT16_MAX}, 0, 0},
                    DifferenceCase{"AllCostsEqual", 2, {-32767}, 0, 0}),
    [](const testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.name); });

// Balancing may write an amount no user can type; the next press reads it.
TEST(SolveAction, SecondPressReadsALargeAddedAmount) {
    const std::string m = "2147483647";
    auto sheet = SheetFor({{{"1", "2"}, {"3", "4"}}, {m, m}, {"1", "2"}});
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_EQ(sheet.Demands().Cell(2, 0), "4294967291");
    const auto afterFirst = sheet;
    ASSERT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    EXPECT_EQ(GridText(sheet.Plan()), GridText(afterFirst.Plan()));
    EXPECT_EQ(sheet.ResultLine(), afterFirst.ResultLine());
}

// --- The first plan and the degenerate completion on their own ---

class Steps : public testing::Test {
protected:
    // Balanced, then the first plan by the minimum-element method under the
    // rule the window resolves to at this size.
    solver::FirstPlanOutcome& Prepare(const Problem& problem) {
        solver::SolveInput input;
        input.rows = static_cast<int>(problem.costs.size());
        input.cols = static_cast<int>(problem.costs[0].size());
        for (const auto& row : problem.costs)
            for (const auto& cost : row) input.cost.push_back(problem::StrToInt(cost));
        for (const auto& supply : problem.supplies) input.supply.push_back(problem::StrToInt(supply));
        for (const auto& demand : problem.demands) input.demand.push_back(problem::StrToInt(demand));
        problem_ = solver::Balance(std::move(input), nullptr);
        const solver::EnteringRule rule =
            solver::ResolveRule(solver::EnteringRule::Automatic, problem_.shape.rows, problem_.shape.cols);
        first_ = solver::BuildFirstPlan(problem_, solver::FirstPlanMethod::MinimumElement, rule, nullptr);
        return first_;
    }
    solver::Plan Complete() const {
        return solver::CompleteDegeneratePlan(problem_.shape, first_.plan, first_.lastTaken, nullptr);
    }
    // The plan as "a,b/c,d", "0" for an occupied cell with nothing shipped.
    std::string Text(const solver::Plan& plan) const {
        std::string text;
        for (int row = 0; row < problem_.shape.rows; ++row) {
            if (row > 0) text += '/';
            for (int col = 0; col < problem_.shape.cols; ++col) {
                if (col > 0) text += ',';
                const std::size_t cell = problem_.shape.Index(row, col);
                if (plan.Occupied(cell)) text += std::to_string(plan.amounts.At(cell));
            }
        }
        return text;
    }
    // Every row ships its supply and every column receives its demand.
    ::testing::AssertionResult MeetsSuppliesAndDemands(const solver::Plan& plan) const {
        std::vector<std::int64_t> shipped(problem_.supply.size(), 0);
        std::vector<std::int64_t> received(problem_.demand.size(), 0);
        plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
            const solver::Cell at = problem_.shape.CellOf(cell);
            shipped[static_cast<std::size_t>(at.row)] += amount;
            received[static_cast<std::size_t>(at.col)] += amount;
        });
        if (shipped != problem_.supply) return ::testing::AssertionFailure() << "a row ships other than its supply";
        if (received != problem_.demand) return ::testing::AssertionFailure() << "a column receives other than its demand";
        return ::testing::AssertionSuccess();
    }

    solver::BalancedProblem problem_;
    solver::FirstPlanOutcome first_;
};

TEST_F(Steps, MinimumElementTakesCellsByCostThenRowMajor) {
    struct Case {
        Problem problem;
        const char* plan;
        int pickRow;
        int pickCol;
    };
    const Case cases[] = {
        {{{{"4", "1"}, {"2", "3"}}, {"30", "20"}, {"10", "40"}}, ",30/10,10", 0, 0},
        {{{{"1", "2"}, {"3", "4"}}, {"10", "20"}, {"10", "20"}}, "10,/,20", 1, 1},
        {{{{"5", "5"}, {"5", "5"}}, {"10", "10"}, {"5", "15"}}, "5,5/,10", 1, 1},
        // The surplus column costs 0 and is taken first, from the top down.
        {{{{"1", "2"}, {"7", "8"}}, {"30", "20"}, {"10", "15"}}, "5,,25/5,15,", 1, 1},
        {{{{"3", "3"}, {"7", "3"}}, {"10", "5"}, {"20", "10"}}, "5,5/,5/15,", 1, 0},
        {{{{"99998", "99999"}, {"100000", "7"}}, {"10", "10"}, {"10", "10"}}, "10,/,10", 1, 0},
        // A cost typed as 0 ties with the added column and comes first in its row.
        {{{{"0", "5"}}, {"10"}, {"4", "3"}}, "4,3,3", 0, 1},
    };
    for (const Case& c : cases) {
        const auto& first = Prepare(c.problem);
        EXPECT_EQ(Text(first.plan), c.plan);
        // Where the completion's counting starts.
        EXPECT_EQ(first.lastTaken, (solver::Cell{c.pickRow, c.pickCol}));
        EXPECT_TRUE(MeetsSuppliesAndDemands(first.plan));
    }
}

TEST_F(Steps, DegeneratePlanGetsZerosWhereTheCountingRuleLinksTheTree) {
    struct Case {
        const char* name;
        Problem problem;
        const char* completed;
    };
    const Case cases[] = {
        {"Diagonal", {{{"1", "5", "5"}, {"5", "1", "5"}, {"5", "5", "1"}}, {"10", "20", "30"}, {"10", "20", "30"}},
         "10,0,0/,20,/,,30"},
        {"TwoByTwo", {{{"5", "1"}, {"1", "5"}}, {"10", "10"}, {"10", "10"}}, ",10/10,0"},
        {"MoreSingleRows", {{{"1", "9"}, {"2", "9"}, {"9", "3"}}, {"10", "10", "20"}, {"20", "20"}}, "10,/10,/0,20"},
        // The counted column is full; the first linking cell in row-major order takes the zero.
        {"SingleRowZeroDemand", {{{"1", "2", "3"}}, {"30"}, {"10", "20", "0"}}, "10,20,0"},
        // Counting alone would close a cycle in rows 0 and 1 and leave row 2 unlinked.
        {"AntiDiagonal", {{{"9", "9", "1"}, {"9", "1", "9"}, {"1", "9", "9"}}, {"20", "40", "20"}, {"20", "40", "20"}},
         ",,20/,40,0/20,0,"},
        {"OneByOneZeroDemand", {{{"21"}}, {"24"}, {"0"}}, "0,24"},
    };
    for (const Case& c : cases) {
        Prepare(c.problem);
        const solver::Plan completed = Complete();
        EXPECT_EQ(Text(completed), c.completed) << c.name;
        EXPECT_TRUE(MeetsSuppliesAndDemands(completed)) << c.name;
    }
}

TEST_F(Steps, CompletePlanIsLeftAsItWas) {
    Prepare({{{"4", "1"}, {"2", "3"}}, {"30", "20"}, {"10", "40"}});
    EXPECT_EQ(Text(Complete()), ",30/10,10");
}

}  // namespace

// --- The watch against cycling ---

// Enters the cell that left at the last pivot, whatever its estimate, and
// otherwise what the text order would: on a plan whose pivots ship nothing it
// goes back and forth between two plans for ever. No rule of the program is
// known to cycle on a table small enough to test; this one is made to, so
// that the watch has something to catch. It gives up after kPatience choices,
// claiming the plan optimal, so that a method without the watch ends too.
class BackAndForthRule : public solver::PricingRule {
public:
    static constexpr int kPatience = 100;

    explicit BackAndForthRule(const solver::PricingInput& input)
        : input_(input), textOrder_(solver::MakePricingRule(solver::EnteringRule::TextOrder, input)) {}

    bool ChooseEntering(solver::Entering& entering) override {
        if (++asked > kPatience) return false;
        if (!left_) return textOrder_->ChooseEntering(entering);
        entering = {*left_, input_.ReducedCost(left_->row, left_->col)};
        return true;
    }
    void AfterPivot(const solver::PivotChange& change) override {
        left_ = change.leaving;
        textOrder_->AfterPivot(change);
    }
    bool WantsShiftedLines() const override { return true; }

    int asked = 0;

private:
    solver::PricingInput input_;
    std::unique_ptr<solver::PricingRule> textOrder_;
    std::optional<solver::Cell> left_;
};

// u + v = cost on the plan's cells and no free cell with a positive
// estimate; a forbidden route's tariff is M, beyond any number here.
void ExpectOptimalPotentials(const solver::BalancedProblem& problem, const solver::Plan& plan,
                             const std::vector<std::int64_t>& u, const std::vector<std::int64_t>& v) {
    for (int row = 0; row < problem.shape.rows; ++row)
        for (int col = 0; col < problem.shape.cols; ++col) {
            const std::size_t cell = problem.shape.Index(row, col);
            const std::int64_t estimate = u[static_cast<std::size_t>(row)] + v[static_cast<std::size_t>(col)] -
                                          problem.Cost(row, col);
            if (plan.Occupied(cell)) {
                EXPECT_EQ(estimate, 0) << row << "," << col;
            } else if (!problem.bounds.Forbidden(cell)) {
                EXPECT_LE(estimate, 0) << row << "," << col;
            }
        }
}

// A 2 x 2 plan of one shipment and two zeros. The only cell with a positive
// estimate, (1,1), enters by zero and the zero at (1,0) leaves; the rule
// enters (1,0) again, (1,1) leaves, and the first plan is back. The method
// sees the plan repeat, stops asking the rule and pivots by the smallest
// index, which lets the zero at (0,1) leave instead and ends optimal.
TEST(CyclingWatch, APlanThatComesBackHandsTheChoiceToTheSmallestIndexRule) {
    solver::BalancedProblem problem;
    problem.shape = {2, 2};
    problem.cost = {1, 1, 1, 0};
    problem.supply = {5, 0};
    problem.demand = {5, 0};
    solver::Plan plan;
    plan.occupied = {true, true, true, false};
    plan.amounts.Reset(4);
    plan.amounts.Set(0, 5);
    plan.amounts.Set(1, 0);
    plan.amounts.Set(2, 0);
    solver::SolveOptions options;
    options.entering = solver::EnteringRule::TextOrder;
    solver::SolveRecord record;
    record.detailed = true;
    BackAndForthRule* rule = nullptr;
    solver::PotentialsMethod method(problem, plan, options, &record, [&](const solver::PricingInput& input) {
        auto made = std::make_unique<BackAndForthRule>(input);
        rule = made.get();
        return made;
    });
    const int pivots = method.Run();
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    method.FinishResults(u, v);

    // Asked twice: for the pivot away and for the one back.
    EXPECT_EQ(rule->asked, 2);
    ASSERT_EQ(pivots, 3);
    ASSERT_EQ(record.steps.size(), 3u);
    const solver::Cell entering[] = {{1, 1}, {1, 0}, {1, 1}};
    const solver::Cell leaving[] = {{1, 0}, {1, 1}, {0, 1}};
    for (std::size_t step = 0; step < 3; ++step) {
        EXPECT_EQ(record.steps[step].entering, entering[step]) << "step " << step;
        EXPECT_EQ(record.steps[step].leaving, leaving[step]) << "step " << step;
        EXPECT_EQ(record.steps[step].theta, 0) << "step " << step;
    }
    // Optimal: the plan ships what it must, u + v = cost on its cells, no
    // free cell has a positive estimate.
    EXPECT_EQ(plan.occupied, (problem::LargeVector<bool>{true, false, true, true}));
    EXPECT_EQ(plan.amounts.At(0), 5);
    ExpectOptimalPotentials(problem, plan, u, v);
}

// A forbidden route read at M (tariff 1·M + 0) that the plan ships along:
// the potentials hold M parts, and (0,0), whose estimate is 1·M + 0 and
// whose cycle takes the forbidden route out, is the only cell that improves.
// By the loop that compares estimates M part first, and by the
// smallest-index rule it falls back to against cycling, (0,0) enters with
// theta 5, the forbidden route leaves (of the two reaching 0 the first in
// row-major order), the M parts are gone and the plan is optimal.
TEST(CyclingWatch, UnderMPartsTheLoopAndTheSmallestIndexRuleEndOptimal) {
    for (const bool smallestIndexOnly : {false, true}) {
        SCOPED_TRACE(smallestIndexOnly ? "smallest index" : "the loop under M parts");
        solver::BalancedProblem problem;
        problem.shape = {2, 2};
        problem.cost = {1, 2, 2, 1};
        problem.supply = {5, 5};
        problem.demand = {5, 5};
        const std::vector<std::uint8_t> forbidden{0, 1, 0, 0};
        problem.bounds.forbidden = forbidden;
        problem.bounds.forbiddenAtM = true;
        solver::Plan plan;
        plan.occupied = {false, true, true, true};
        plan.amounts.Reset(4);
        plan.amounts.Set(1, 5);
        plan.amounts.Set(2, 5);
        plan.amounts.Set(3, 0);
        solver::SolveOptions options;
        options.entering = solver::EnteringRule::BlockSearch;
        options.smallestIndexRuleOnly = smallestIndexOnly;
        solver::PotentialsMethod method(problem, plan, options, nullptr);
        EXPECT_EQ(method.Run(), 1);
        std::vector<std::int64_t> u, v, uM, vM;
        method.FinishResults(u, v);
        method.MParts(uM, vM);
        EXPECT_TRUE(uM.empty() && vM.empty());
        EXPECT_EQ(plan.occupied, (problem::LargeVector<bool>{true, false, true, true}));
        EXPECT_EQ(plan.amounts.At(0), 5);
        EXPECT_EQ(plan.amounts.At(2), 0);
        EXPECT_EQ(plan.amounts.At(3), 5);
        ExpectOptimalPotentials(problem, plan, u, v);
    }
}

// The same plan under route bounds (capacities that never bind, so that
// the pivots take the bounded path): the cell that leaves is the first in
// row-major order of those reaching a bound, so (1,1) enters and the zero
// at (0,1) leaves, the rule enters (0,1) again and (1,1) leaves, and the
// first plan is back. The watch hands the choice to the smallest-index
// rule, whose pivot ends optimal.
TEST(CyclingWatch, BoundedPivotsThatBringAPlanBackAreWatchedToo) {
    solver::BalancedProblem problem;
    problem.shape = {2, 2};
    problem.cost = {1, 1, 1, 0};
    problem.supply = {5, 0};
    problem.demand = {5, 0};
    const std::vector<std::int32_t> capacity{9, -1, -1, 3};
    problem.bounds.capacity = capacity;
    solver::Plan plan;
    plan.occupied = {true, true, true, false};
    plan.amounts.Reset(4);
    plan.amounts.Set(0, 5);
    plan.amounts.Set(1, 0);
    plan.amounts.Set(2, 0);
    solver::SolveOptions options;
    options.entering = solver::EnteringRule::TextOrder;
    BackAndForthRule* rule = nullptr;
    solver::PotentialsMethod method(problem, plan, options, nullptr, [&](const solver::PricingInput& input) {
        auto made = std::make_unique<BackAndForthRule>(input);
        rule = made.get();
        return made;
    });
    const int pivots = method.Run();
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    method.FinishResults(u, v);

    EXPECT_EQ(rule->asked, 2);
    EXPECT_EQ(pivots, 3);
    EXPECT_EQ(plan.occupied, (problem::LargeVector<bool>{true, false, true, true}));
    EXPECT_EQ(plan.amounts.At(0), 5);
    EXPECT_TRUE(plan.atCapacity.empty());
    ExpectOptimalPotentials(problem, plan, u, v);
}
