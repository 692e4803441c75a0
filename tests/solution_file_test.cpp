// A solved worksheet read back as numbers and written as CSV and JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numeric>
#include <tuple>
#include <sstream>

#include "problem/problem_file.h"
#include "solver/solution_file.h"
#include "solver/solve.h"
#include "solver_fixture.h"
#include "texts/files.h"
#include "texts/russian.h"
#include "classic_sheet/problem_sheet.h"
#include "classic_sheet/solve_action.h"

namespace {

using solver::PlanCell;
using solver::Solution;
using problem::Int128;

// Keeps the worksheet next to the solution read back from it, so each test can compare the numbers
// with the texts the sheet shows.
struct Solved {
    classic_sheet::Worksheet sheet;
    Solution solution;
};

// Fills a fresh worksheet from the problem, runs the sheet's own solve action and reads the plan
// back from the sheet's cells. EXPECT_EQ only records a failed solve and goes on, so the later
// checks still run on whatever the sheet then holds.
Solved Solve(const problem::Problem& problem) {
    Solved solved;
    classic_sheet::FillWorksheet(problem, solved.sheet);
    EXPECT_EQ(classic_sheet::SolveWorksheet(solved.sheet).status, classic_sheet::SolveActionStatus::Solved);
    solved.solution = classic_sheet::SolutionFromWorksheet(solved.sheet);
    return solved;
}

// Open both ways and balanced; the first has degenerate plans and five pivots.
const problem::Problem kProblems[] = {
    {3, 3, {4, 8, 8, 16, 24, 16, 8, 16, 24}, {76, 82, 77}, {72, 102, 41}, {}},
    {2, 3, {6, 6, 8, 7, 2, 3}, {30, 20}, {5, 10, 15}, {}},
    {2, 2, {6, 6, 7, 2}, {30, 20}, {25, 40}, {}},
    {2, 2, {1, 2, 3, 4}, {5, 5}, {5, 5}, {}},
};

// Splits each line at every ';' with no quoting. A row starts with one empty cell, so a leading
// ';' gives an empty first cell (the header's corner) and a trailing ';' an empty last one.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells(1);
        for (char c : line) {
            if (c == ';')
                cells.emplace_back();
            else
                cells.back().push_back(c);
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST(SolutionFile, WorksheetReadBackAsAFeasiblePlanWithItsTotal) {
    for (const auto& problem : kProblems) {
        const auto& [sheet, solution] = Solve(problem);
        EXPECT_EQ(solution.rows, sheet.Plan().RowCount());
        EXPECT_EQ(solution.cols, sheet.Plan().ColCount());
        EXPECT_EQ(solution.enteredRows, problem.rows);
        EXPECT_EQ(solution.enteredCols, problem.cols);
        // Balanced exactly when the solution added no supplier row and no consumer column.
        EXPECT_EQ(solution.balancing == solver::Balancing::Balanced, solution.rows == problem.rows && solution.cols == problem.cols);
        int occupied = 0;
        Int128 total = 0;
        for (int row = 0; row < solution.rows; ++row) {
            std::int64_t shipped = 0;
            for (int col = 0; col < solution.cols; ++col) {
                occupied += solution.Occupied(row, col) ? 1 : 0;
                shipped += solution.Amount(row, col);
                const bool entered = row < problem.rows && col < problem.cols;
                // Int128 keeps the sum of amount times tariff from overflowing; cells of an added
                // line cost 0 here.
                total += static_cast<Int128>(solution.Amount(row, col)) * (entered ? problem.Cost(row, col) : 0);
                if (solution.Occupied(row, col)) {  // potentials fit the costs on the plan
                    // On every occupied cell the potentials sum to its tariff, or to 0 on an added
                    // line.
                    EXPECT_EQ(solution.u[row] + solution.v[col], entered ? problem.Cost(row, col) : 0);
                }
            }
            EXPECT_EQ(shipped, solution.supply[row]);
        }
        // The plan's tree has rows + cols − 1 occupied cells, counting degenerate ones that ship
        // 0.
        EXPECT_EQ(occupied, solution.rows + solution.cols - 1);
        EXPECT_EQ(solution.total, total);
        // Potentials are fixed by setting u1 to 0.
        EXPECT_EQ(solution.u[0], 0);
    }
}

TEST(SolutionFile, JsonHasTheWorksheetTexts) {
    for (const auto& problem : kProblems) {
        const auto& [sheet, solution] = Solve(problem);
        std::ostringstream out;
        solver::WriteSolutionJson(solution, out);
        // The JSON is a single line: its only newline is its last character.
        ASSERT_EQ(out.str().find('\n'), out.str().size() - 1);
        const auto json = nlohmann::json::parse(out.str());
        EXPECT_EQ(json["result"], sheet.ResultLine());
        for (int row = 0; row < solution.rows; ++row) {
            // Sheet cells are addressed column first: the u column is Cell(0, row) and a plan cell
            // is Cell(col, row).
            EXPECT_EQ(json["u"][row], sheet.U().Cell(0, row));
            for (int col = 0; col < solution.cols; ++col) EXPECT_EQ(json["plan"][row][col], sheet.Plan().Cell(col, row));
        }
        for (int col = 0; col < solution.cols; ++col) EXPECT_EQ(json["v"][col], sheet.V().Cell(col, 0));
    }
}

// A large plan's JSON goes out in pieces as it is built; the pieces must
// join into the same text, whichever row a piece ends on.
TEST(SolutionFile, JsonWrittenInPiecesIsTheWholeText) {
    problem::Problem problem{700, 650, {}, {}, {}, {}};  // a JSON text of 1.4 MB
    problem.cost.resize(700u * 650u);
    // Tariffs from 0 to 996 spread by multiplying by 7919 modulo 997. Supplies 700 × 13 = 9100
    // equal demands 650 × 14 = 9100, so the problem is balanced.
    for (std::size_t cell = 0; cell < problem.cost.size(); ++cell) problem.cost.Set(cell, static_cast<std::int32_t>(cell * 7919 % 997));
    problem.supply.assign(700, 13);
    problem.demand.assign(650, 14);
    const auto outcome = solver::Solve(problem, {}, nullptr);
    ASSERT_EQ(outcome.status, solver::SolveStatus::Solved);
    std::ostringstream out;
    solver::WriteSolutionJson(outcome.solution, out);
    // The streamed text must match the text built in one go.
    const std::string whole = solver::SolutionJson(outcome.solution);
    ASSERT_GT(whole.size(), std::size_t{1} << 20);  // several pieces
    EXPECT_EQ(out.str(), whole);
    const auto json = nlohmann::json::parse(whole);
    EXPECT_EQ(json["plan"].size(), 700u);
    EXPECT_EQ(json["plan"][699].size(), 650u);
}

TEST(SolutionFile, CsvHasThePlanWithSuppliesDemandsPotentialsAndTotal) {
    // Supplies 30 + 20 = 50 exceed demands 5 + 10 + 15 = 30, so a consumer B4 takes the other 20.
    const auto& [sheet, solution] = Solve(kProblems[1]);  // a consumer is added
    std::ostringstream out;
    solver::WriteSolutionCsv(solution, out);
    // The UTF-8 byte order mark comes first and is cut off before the rows are split.
    ASSERT_TRUE(out.str().starts_with("\xEF\xBB\xBF"));
    const auto rows = CsvRows(out.str().substr(3));
    // Header, A1, A2, demands, v and the total: six lines.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"", "B1", "B2", "B3", "B4", texts::kSupplyTitle, "u"}));
    for (int row = 0; row < 2; ++row) {
        std::vector<std::string> expected{std::string("A").append(std::to_string(row + 1))};
        for (int col = 0; col < 4; ++col) expected.push_back(sheet.Plan().Cell(col, row));
        expected.push_back(sheet.Supplies().Cell(0, row));
        expected.push_back(sheet.U().Cell(0, row));
        EXPECT_EQ(rows[1 + row], expected);
    }
    // The demand row ends at the last demand, with no cells under the supply and u columns.
    EXPECT_EQ(rows[3], (std::vector<std::string>{texts::kDemandTitle, "5", "10", "15", "20"}));
    // The v row holds its title and the four v values only.
    EXPECT_EQ(rows[4].size(), 5u);
    EXPECT_EQ(rows[4][0], "v");
    EXPECT_EQ(rows[4][4], sheet.V().Cell(3, 0));
    // The file ends with the total's title, a ';' and the total's digits.
    EXPECT_EQ(out.str().substr(out.str().rfind(texts::kTotalTitle)),
              std::string(texts::kTotalTitle) + ";" + problem::IntToStr(solution.total) + "\n");
}

TEST(SolutionFile, NumbersOfTheMMethodAsTextbooksWriteThem) {
    // Each case is an M part and a number in units of 10^−decimals, written with a decimal comma.
    // For example {−3, 25} with one decimal is −3M+2,5. An M part of ±1 shows as "M" or "−M", a
    // zero number is dropped, and {12, 40} with one decimal gives 12M+4, its trailing zero cut.
    const std::tuple<solver::WithM, int, const char*> cases[] = {
        {{0, 0}, 0, "0"},        {{0, -5}, 2, "-0,05"},  {{1, 0}, 0, "M"},   {{-1, 0}, 0, "-M"},
        {{2, -5}, 0, "2M-5"},    {{1, 3}, 0, "M+3"},     {{-3, 25}, 1, "-3M+2,5"},
        {{-1, -15}, 1, "-M-1,5"}, {{12, 40}, 1, "12M+4"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(solver::WithMText(value, decimals), text) << value.m << " M + " << value.number;
}

// A maximisation with decimal tariffs whose plan keeps a forbidden route at
// zero in its tree (potentials with an M part) and a route at its capacity
// outside the tree.
Solution ConditionedSolution() {
    Solution solution;
    solution.enteredRows = solution.rows = 2;
    solution.enteredCols = solution.cols = 2;
    solution.supply = {5, 4};
    solution.demand = {5, 4};
    // Cell index, amount and whether the cell is in the tree; cell 3 ships 4 outside the tree.
    solution.plan = {{0, 5, true}, {1, 0, true}, {2, 0, true}, {3, 4, false}};
    // With one decimal, u2 = −15 and an M part of 1 read as M−1,5; v2 = 7 with −1 M as −M+0,7; the
    // total 123 is 12,3.
    solution.u = {0, -15};
    solution.v = {45, 7};
    solution.uM = {0, 1};
    solution.vM = {0, -1};
    solution.total = 123;
    solution.decimals = 1;
    solution.maximise = true;
    return solution;
}

TEST(SolutionFile, ConditionedSolutionInTheProblemsTerms) {
    const Solution solution = ConditionedSolution();
    std::ostringstream csv;
    solver::WriteSolutionCsv(solution, csv);
    // Maximising turns the total's title into the profit's.
    EXPECT_EQ(csv.str(),
              "\xEF\xBB\xBF;B1;B2;Запасы;u\n"
              "A1;5;0;5;0\n"
              "A2;0;4;4;M-1,5\n"
              "Потребности;5;4\n"
              "v;4,5;-M+0,7\n"
              "Суммарная прибыль;12,3\n");
    const auto json = nlohmann::json::parse(solver::SolutionJson(solution));
    EXPECT_EQ(json["u"], (nlohmann::json{"0", "M-1,5"}));
    EXPECT_EQ(json["v"], (nlohmann::json{"4,5", "-M+0,7"}));
    EXPECT_EQ(json["total"], "12,3");
    EXPECT_EQ(json["result"], "Суммарная прибыль = 12,3$");
    EXPECT_EQ(json["decimals"], 1);
    EXPECT_EQ(json["maximise"], true);
    // Cell 3 of a 2 × 2 table is row 1, column 1 counted from zero.
    EXPECT_EQ(json["outsideTree"].dump(), "[[1,1]]");
    EXPECT_EQ(json["plan"].dump(), R"([["5","0"],["0","4"]])");

    // Each condition alone is enough for the extra keys; a plain solution has none.
    Solution plain = solution;
    // Undoes each condition: no M parts, no decimals, minimising, every plan cell in the tree.
    plain.uM.clear();
    plain.vM.clear();
    plain.decimals = 0;
    plain.maximise = false;
    for (PlanCell& cell : plain.plan) cell.inTree = true;
    EXPECT_FALSE(solver::HasConditions(plain));
    const auto plainJson = nlohmann::json::parse(solver::SolutionJson(plain));
    EXPECT_FALSE(plainJson.contains("decimals") || plainJson.contains("maximise") || plainJson.contains("outsideTree"));
    EXPECT_EQ(plainJson["result"], "Суммарная стоимость перевозок = 123$");
    // Applies one change to a copy of the plain solution and asks whether it now counts as
    // conditioned.
    const auto withOne = [&plain](auto change) {
        Solution one = plain;
        change(one);
        return solver::HasConditions(one);
    };
    EXPECT_TRUE(withOne([](Solution& s) { s.decimals = 2; }));
    EXPECT_TRUE(withOne([](Solution& s) { s.maximise = true; }));
    // Non-empty M parts are enough, even when all of them are zero.
    EXPECT_TRUE(withOne([](Solution& s) { s.uM = {0, 0}; }));
    EXPECT_TRUE(withOne([](Solution& s) { s.plan[3].inTree = false; }));
}

}  // namespace
