// The problem as entered on the worksheet: read back, restored after a solve
// whichever way it was balanced, and compared by its fingerprint.
#include <gtest/gtest.h>

#include "problem/problem_file.h"
#include "classic_sheet/problem_sheet.h"
#include "classic_sheet/solve_action.h"

namespace {

problem::Problem MakeProblem(std::vector<std::int32_t> supply, std::vector<std::int32_t> demand) {
    problem::Problem problem;
    problem.rows = static_cast<int>(supply.size());
    problem.cols = static_cast<int>(demand.size());
    for (int i = 0; i < problem.rows * problem.cols; ++i) problem.cost.push_back(1 + (i * 7) % 11);
    problem.supply = std::move(supply);
    problem.demand = std::move(demand);
    return problem;
}

// What a solve leaves on a worksheet, for comparing two of them.
std::string Solved(classic_sheet::Worksheet& sheet) {
    EXPECT_EQ(classic_sheet::SolveWorksheet(sheet).status, classic_sheet::SolveActionStatus::Solved);
    return classic_sheet::PlanAsTabSeparated(sheet) + sheet.ResultLine();
}

class ReturnToInput : public testing::TestWithParam<problem::Problem> {};

std::string BalancingName(const testing::TestParamInfo<problem::Problem>& info) {
    static const char* const kNames[] = {"AddedConsumer", "AddedSupplier", "Closed"};
    return kNames[info.index];
}

// After a solve the worksheet holds exactly the problem as entered, ready for
// typing, and solving it again gives what the first solve gave.
TEST_P(ReturnToInput, BringsBackTheProblemAsEntered) {
    const problem::Problem& problem = GetParam();
    classic_sheet::Worksheet sheet;
    classic_sheet::FillWorksheet(problem, sheet);
    const std::uint64_t entered = classic_sheet::InputFingerprint(sheet);
    const std::string first = Solved(sheet);
    EXPECT_EQ(classic_sheet::InputFingerprint(sheet), entered);  // the added line is not part of it

    classic_sheet::ReturnToInput(sheet);
    EXPECT_EQ(classic_sheet::EnteredProblem(sheet), problem);
    EXPECT_EQ(sheet.AddedRow, -1);
    EXPECT_EQ(sheet.AddedColumn, -1);
    for (const classic_sheet::StringGrid* grid : {&sheet.Costs(), &sheet.Plan(), &sheet.Estimates()}) {
        EXPECT_EQ(grid->RowCount(), problem.rows);
        EXPECT_EQ(grid->ColCount(), problem.cols);
    }
    EXPECT_EQ(sheet.Supplies().RowCount(), problem.rows);
    EXPECT_EQ(sheet.Demands().ColCount(), problem.cols);
    EXPECT_EQ(sheet.V().ColCount(), problem.cols);
    EXPECT_EQ(sheet.U().RowCount(), problem.rows);
    EXPECT_EQ(classic_sheet::PlanAsTabSeparated(sheet).find_first_not_of("\t\n"), std::string::npos);
    EXPECT_TRUE(sheet.Costs().Visible());
    EXPECT_FALSE(sheet.Plan().Visible());
    EXPECT_EQ(sheet.Supplies().Options(), classic_sheet::kInputOptions);
    EXPECT_EQ(sheet.Demands().Options(), classic_sheet::kInputOptions);
    EXPECT_EQ(sheet.ResultLine(), classic_sheet::kInitialResultCaption);
    EXPECT_EQ(Solved(sheet), first);

    // A larger problem entered later shows nothing of the added line.
    classic_sheet::ReturnToInput(sheet);
    classic_sheet::ClearInput(sheet);
    sheet.SizeTo(problem.rows + 1, problem.cols + 1);
    EXPECT_TRUE(classic_sheet::InputIsEmpty(sheet));
}

INSTANTIATE_TEST_SUITE_P(Balancing, ReturnToInput,
                         testing::Values(MakeProblem({30, 40}, {15, 30, 20}),   // a consumer is added
                                         MakeProblem({10, 20}, {15, 30, 20}),   // a supplier is added
                                         MakeProblem({25, 40}, {15, 30, 20})),   // closed
                         BalancingName);

TEST(InputFingerprint, TellsProblemsApart) {
    classic_sheet::Worksheet sheet;
    classic_sheet::FillWorksheet(MakeProblem({30, 40}, {15, 30, 20}), sheet);
    const std::uint64_t before = classic_sheet::InputFingerprint(sheet);
    sheet.Demands().SetCell(2, 0, "21");
    EXPECT_NE(classic_sheet::InputFingerprint(sheet), before);
    sheet.Demands().SetCell(2, 0, "20");
    EXPECT_EQ(classic_sheet::InputFingerprint(sheet), before);
    // Texts that run together differently are different problems.
    sheet.Costs().SetCell(0, 0, "12");
    sheet.Costs().SetCell(1, 0, "3");
    const std::uint64_t split = classic_sheet::InputFingerprint(sheet);
    sheet.Costs().SetCell(0, 0, "1");
    sheet.Costs().SetCell(1, 0, "23");
    EXPECT_NE(classic_sheet::InputFingerprint(sheet), split);
}

TEST(EnteredProblem, RefusesAnEmptyOrBadCell) {
    classic_sheet::Worksheet sheet;
    classic_sheet::FillWorksheet(MakeProblem({5}, {5}), sheet);
    sheet.Supplies().SetCell(0, 0, "5x");
    EXPECT_THROW(classic_sheet::EnteredProblem(sheet), problem::ConvertError);
    sheet.Supplies().SetCell(0, 0, "");
    EXPECT_THROW(classic_sheet::EnteredProblem(sheet), problem::ConvertError);
}

}  // namespace
