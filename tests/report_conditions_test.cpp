// The account of problems with conditions, from real solves of small
// textbook cases: the statement in the textbook's words, the M parts of
// potentials and estimates, the reversed sign of a maximum and of routes at
// their capacity, the minimums shipped first and added back, the profit, the
// refusal explained; and the other optimal plan.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "problem/problem.h"
#include "report/plain_text.h"
#include "report/steps.h"
#include "solver/solve.h"
#include "texts/format.h"
#include "texts/report_conditions.h"
#include "texts/russian.h"

namespace {

using texts::Format;

struct Table {
    std::vector<std::vector<std::int32_t>> tariffs;
    std::vector<std::int32_t> supply;
    std::vector<std::int32_t> demand;
};

problem::Problem Make(const Table& table) {
    problem::Problem made;
    made.rows = static_cast<int>(table.tariffs.size());
    made.cols = static_cast<int>(table.tariffs[0].size());
    for (const auto& row : table.tariffs) made.cost.Append(row);
    made.supply = table.supply;
    made.demand = table.demand;
    return made;
}

void Forbid(problem::Problem& made, int row, int col) {
    made.conditions.forbidden.resize(made.cost.size(), 0);
    made.conditions.forbidden[made.Index(row, col)] = 1;
}

void Cap(problem::Problem& made, int row, int col, std::int32_t amount) {
    made.conditions.capacity.resize(made.cost.size(), problem::kNoCapacity);
    made.conditions.capacity[made.Index(row, col)] = amount;
}

void AtLeast(problem::Problem& made, int row, int col, std::int32_t amount) {
    made.conditions.minimum.resize(made.cost.size(), 0);
    made.conditions.minimum[made.Index(row, col)] = amount;
}

struct Case {
    const char* name;
    std::function<problem::Problem()> problem;
    solver::FirstPlanMethod firstPlan;
    solver::SolveStatus status;
    std::vector<std::string> shown;  // texts of the account, each somewhere in it
};

std::string Plain(const std::string& text) { return report::WithoutMarkup(text); }

// Answers worked out by hand beside each case.
std::vector<Case> Cases() {
    using solver::FirstPlanMethod;
    using solver::SolveStatus;
    return {
        // Profits 2 and 6,25 on the diagonal that the north-west corner
        // takes, 6,25 and 4,5 off it: one pass to 6,25 · 10 + 4,5 · 10 = 107,5.
        {"maximisation with decimals",
         [] {
             problem::Problem made = Make({{{200, 625}, {450, 300}}, {10, 10}, {10, 10}});
             made.conditions.maximise = true;
             made.conditions.decimals = 2;
             return made;
         },
         FirstPlanMethod::NorthWestCorner, SolveStatus::Solved,
         {Plain(texts::kMaximiseStatement), texts::kEstimatesRuleMax, "Есть отрицательные оценки",
          Plain(texts::kOptimalCriterionMax), "[6,25]", "[4,5]", std::string(texts::kProfitHeading) + ":",
          "= 107,5.", Plain(Format(texts::kGreatestProfit, {"107,5"})), texts::kUniqueMax}},
        // Row 1 ships only to column 1: x11 = 10, x22 = 10, the zero at (2, 1);
        // u = (0, 2), v = (1, 0), so (1, 2) is estimated 0 + 0 − M.
        {"forbidden route",
         [] {
             problem::Problem made = Make({{{1, 9}, {3, 2}}, {10, 10}, {10, 10}});
             Forbid(made, 0, 1);
             return made;
         },
         FirstPlanMethod::NorthWestCorner, SolveStatus::Solved,
         {Format(texts::kForbiddenStatement, {"(1, 2)"}), "[M]", "Δ(1,2) = 0 + 0 − M = −M", "= 30."}},
        // Row 1 has 10 for column 1 alone, which takes 5: the other 5 stay
        // on the forbidden route.
        {"no plan without the forbidden route",
         [] {
             problem::Problem made = Make({{{1, 1}, {1, 2}}, {10, 10}, {5, 15}});
             Forbid(made, 0, 1);
             Forbid(made, 1, 0);
             return made;
         },
         FirstPlanMethod::MinimumElement, SolveStatus::NoFeasiblePlan,
         {texts::kInfeasibleHeading, Format(texts::kInfeasibleForbidden, {"(1, 2)"})}},
        // The north-west corner ships the diagonal at 3; the zero goes to
        // (1, 2). (2, 1), estimated 2 + 3 − 1 = 4, enters and stops at its
        // capacity 3: 7 · 3 + 3 · 1 + 3 · 1 + 7 · 3 = 48.
        {"entering cell reaches its capacity",
         [] {
             problem::Problem made = Make({{{3, 1}, {1, 3}}, {10, 10}, {10, 10}});
             Cap(made, 1, 0, 3);
             return made;
         },
         FirstPlanMethod::NorthWestCorner, SolveStatus::Solved,
         {texts::kEstimatesRuleBounded, Format(texts::kBoundReached, {"(2, 1)"}), "3■",
          texts::kOptimalCriterionBounded, "x(2,1) ≤ 3", "= 48."}},
        // 4 go by (2, 1) first; the rest, a = (10, 6) and b = (6, 10), is
        // shipped at 6 · 1 + 4 · 2 + 6 · 1, and the 4 at 3 added back: 32.
        {"fixed minimum",
         [] {
             problem::Problem made = Make({{{1, 2}, {3, 1}}, {10, 10}, {10, 10}});
             AtLeast(made, 1, 0, 4);
             return made;
         },
         FirstPlanMethod::MinimumElement, SolveStatus::Solved,
         {texts::kMinimumsHeading, Plain(Format(texts::kMinimumsStatement, {"x_{2,1} ≥ 4"})),
          "a2 = 10 − 4 = 6", "b1 = 10 − 4 = 6", "x(2,1) = 0 + 4 = 4", "Суммарный запас: 20", "= 32.",
          Format(texts::kFirstPlanCost, {Format(texts::kTotalWithoutFixed, {"20", "12", "32"})})}},
        // The diagonal ships everything; the only cells that can join its two
        // parts into a tree are forbidden, so one of them takes the zero.
        {"zero of the degenerate plan in a forbidden cell",
         [] {
             problem::Problem made = Make({{{1, 0}, {0, 1}}, {10, 10}, {10, 10}});
             Forbid(made, 0, 1);
             Forbid(made, 1, 0);
             return made;
         },
         FirstPlanMethod::MinimumElement, SolveStatus::Solved,
         {Format(texts::kZeroInForbidden, {"(1, 2)"}), "= 20."}},
        // 10 units too many; keeping them costs 1 at A1 and 2 at A2.
        {"storage tariffs",
         [] {
             problem::Problem made = Make({{{1, 1}, {1, 1}}, {10, 10}, {5, 5}});
             made.conditions.storage = {1, 2};
             return made;
         },
         FirstPlanMethod::MinimumElement, SolveStatus::Solved,
         {Format(texts::kAddedConsumerWithTariffs, {"10", "B3"}),
          Format(texts::kStorageStatement, {"B3", "A1: 1, A2: 2"}), "= 20."}},
    };
}

TEST(ConditionsAccount, TextbookCasesTellWhatTheirConditionsChange) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        solver::SolveOptions options;
        options.firstPlan = c.firstPlan;
        solver::SolveRecord record;
        const solver::SolveOutcome outcome = solver::Solve(c.problem(), options, &record);
        ASSERT_EQ(outcome.status, c.status) << outcome.reason;
        const std::string text = report::PlainText(record);
        for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    }
}

// With fixed minimums, every plan's total says what it leaves out and what
// the whole comes to, and the whole of the last plan is the optimum; without
// them, no total says so.
TEST(ConditionsAccount, TotalsOfPlansWithFixedMinimumsSayWhatTheyLeaveOut) {
    problem::Problem made = Make({{{10, 2, 20, 11}, {12, 7, 9, 20}, {4, 14, 16, 18}}, {15, 25, 10}, {5, 15, 15, 15}});
    const std::string plain = report::PlainText([&] {
        solver::SolveRecord record;
        solver::Solve(made, {}, &record);
        return record;
    }());
    EXPECT_EQ(plain.find("без закреплённых"), std::string::npos);
    AtLeast(made, 0, 2, 5);
    AtLeast(made, 1, 0, 3);
    solver::SolveRecord record;
    ASSERT_EQ(solver::Solve(made, {}, &record).status, solver::SolveStatus::Solved);
    ASSERT_FALSE(record.steps.empty()) << "a case with passes";
    const std::string text = report::PlainText(record);
    const std::regex told("F = (\\d+) \\(без закреплённых перевозок (\\d+); всего (\\d+)\\)");
    long long lastWhole = -1;
    int totals = 0;
    for (std::sregex_iterator match(text.begin(), text.end(), told), none; match != none; ++match, ++totals) {
        EXPECT_EQ(std::stoll((*match)[1]) + std::stoll((*match)[2]), std::stoll((*match)[3])) << match->str();
        EXPECT_EQ(std::stoll((*match)[2]), 5 * 20 + 3 * 12) << "the minimums' tariffs";
        lastWhole = std::stoll((*match)[3]);
    }
    EXPECT_EQ(totals, 1 + static_cast<int>(record.steps.size())) << text;
    EXPECT_EQ(lastWhole, static_cast<long long>(record.total));
}

// A plain problem whose every plan costs the same: the account shows the
// other plan the zero estimate leads to, its cycle marked in a table, and
// the same total written out again.
TEST(ConditionsAccount, OtherOptimalPlanFollowsTheZeroEstimate) {
    solver::SolveRecord record;
    const solver::SolveOutcome outcome =
        solver::Solve(Make({{{1, 1}, {1, 1}}, {10, 10}, {10, 10}}), {}, &record);
    ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
    ASSERT_EQ(record.otherOptimum.size(), 1u);
    const auto steps = report::BuildSteps(record);
    const report::Step& last = steps.back();
    const auto heading = std::find_if(last.blocks.begin(), last.blocks.end(), [](const report::Block& block) {
        return block.kind == report::Block::Kind::Heading && block.text == texts::kOtherOptimumHeading;
    });
    ASSERT_NE(heading, last.blocks.end());
    std::vector<const report::PlanGrid*> tables;
    for (auto block = heading; block != last.blocks.end(); ++block)
        if (block->kind == report::Block::Kind::Table) tables.push_back(&block->table);
    ASSERT_EQ(tables.size(), 2u) << "the cycle on the optimal plan, then the other plan";
    const solver::OtherOptimum& other = record.otherOptimum.front();
    for (const solver::SignedCell& cell : other.cycle)
        EXPECT_EQ(tables[0]->At(cell.cell.row, cell.cell.col).sign, cell.sign);
    EXPECT_TRUE(tables[0]->At(other.entering.row, other.entering.col).entering);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(tables[1]->At(row, col).amount, other.plan.amount[static_cast<std::size_t>(row * 2 + col)]);
    const std::string text = report::PlainText(steps);
    EXPECT_NE(text.find(Format(texts::kOtherOptimum, {report::CellName(other.entering), "10"})), std::string::npos)
        << text;
    // The other plan's total written out after its table.
    const std::size_t after = text.find(texts::kOtherOptimumHeading);
    const std::size_t line = text.find("\nF = ", after);
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(text.substr(text.find('\n', line + 1) - 6, 6), " = 20.");
}

}  // namespace
