/*
 * Turns a set of solved variants into the answer key's table: each variant's optimal total, the
 * cost of the first plan by each of the three methods, its iterations and its optimal plan in the
 * textbook's notation. The first-plan costs are not stored with a variant. Each is found by
 * solving the problem again with only the first-plan method changed, so one line of answers.csv
 * costs three solves.
 */
#include "classwork/answer_key.h"

#include <algorithm>
#include <ostream>

#include "solver/solve.h"
#include "solver/solve_record.h"
#include "texts/classwork.h"

namespace classwork {

namespace {

// The problem is solved to the end only for its record of the first plan. A problem the method
// cannot solve, or a first plan with any step beyond the bound (a forbidden route), gives no cost.
std::optional<problem::Int128> FirstPlanCost(const problem::Problem& problem, solver::FirstPlanMethod method) {
    solver::SolveOptions options = TextbookMethod();
    options.firstPlan = method;
    solver::SolveRecord record;
    if (solver::Solve(problem, options, &record).status != solver::SolveStatus::Solved) return std::nullopt;
    const bool throughForbidden = std::any_of(record.firstPlan.begin(), record.firstPlan.end(),
                                              [](const solver::FirstPlanStep& step) { return step.beyondBound; });
    if (throughForbidden) return std::nullopt;
    return record.firstPlanCost;
}

std::string CostText(const std::optional<problem::Int128>& cost, int decimals) {
    return cost ? problem::DecimalText(*cost, decimals) : std::string(texts::kNoCost);
}

}  // namespace

FirstPlanCosts FirstPlanCostsOf(const problem::Problem& problem) {
    return {FirstPlanCost(problem, solver::FirstPlanMethod::NorthWestCorner),
            FirstPlanCost(problem, solver::FirstPlanMethod::MinimumElement),
            FirstPlanCost(problem, solver::FirstPlanMethod::Vogel)};
}

std::string PlanInWords(const solver::Solution& solution) {
    std::string words;
    for (const solver::PlanCell& occupied : solution.plan) {
        // Cells are numbered row by row over the balanced table, so cell 11 of a table with 4
        // columns is row 2, column 3, written x33.
        const int row = static_cast<int>(occupied.cell / static_cast<std::size_t>(solution.cols));
        const int col = static_cast<int>(occupied.cell % static_cast<std::size_t>(solution.cols));
        // Cells of a row or column added to balance the problem lie at or beyond the entered
        // counts, and are left out.
        if (row >= solution.enteredRows || col >= solution.enteredCols) continue;
        if (!words.empty()) words += ' ';
        // Indices of two digits need a comma between them to be read back: x1,12.
        const std::string between = solution.rows > 9 || solution.cols > 9 ? "," : "";
        words.append("x").append(std::to_string(row + 1)).append(between).append(std::to_string(col + 1));
        words.append("=").append(std::to_string(occupied.amount));
    }
    return words;
}

std::string TotalText(const solver::Solution& solution) { return problem::DecimalText(solution.total, solution.decimals); }

void WriteAnswersCsv(const std::vector<Variant>& variants, std::ostream& out) {
    out << texts::kAnswersHead << '\n';
    for (const Variant& variant : variants) {
        const solver::Solution& solution = variant.traits.solution;
        const FirstPlanCosts costs = FirstPlanCostsOf(variant.problem);
        out << variant.number << ';' << TotalText(solution) << ';' << CostText(costs.northWest, solution.decimals) << ';'
            << CostText(costs.minimumElement, solution.decimals) << ';' << CostText(costs.vogel, solution.decimals) << ';'
            << variant.traits.iterations << ';' << PlanInWords(solution) << '\n';
    }
}

}  // namespace classwork
