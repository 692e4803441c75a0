/*
 * Turns variants into report steps for two booklets. The handout has a task paragraph and each
 * variant's tariff table. The answer key has each variant's optimal plan, total and iteration
 * count, optionally followed by the full solving account. ProblemGrid builds tables from the
 * entered problem alone. PlanGrid builds them from the solver's balanced solution, whose cells
 * past the entered rows and columns belong to the added balancing line. The full key solves each
 * variant again with TextbookMethod and prefixes every step title with the variant's heading.
 */
#include "classwork/variant_pages.h"

#include "solver/solve.h"
#include "solver/solve_record.h"
#include "texts/classwork.h"
#include "texts/format.h"

namespace classwork {

namespace {

// As the account writes a forbidden route's tariff.
constexpr const char* kForbiddenTariff = "M";

std::string TariffText(const problem::Problem& problem, int row, int col) {
    // Forbidden routes print as M instead of their stored cost.
    if (problem.conditions.Forbidden(problem.Index(row, col))) return kForbiddenTariff;
    return report::Number(problem::Int128{problem.Cost(row, col)}, problem.conditions.decimals);
}

report::Block Heading(int number) {
    return {report::Block::Kind::Heading, texts::Format(texts::kVariantHeading, {std::to_string(number)}), {}};
}

report::Block Paragraph(std::string text) { return {report::Block::Kind::Paragraph, std::move(text), {}}; }

report::Block Table(report::PlanGrid grid) { return {report::Block::Kind::Table, "", std::move(grid)}; }

report::PlanGrid ProblemGrid(const problem::Problem& problem) {
    report::PlanGrid grid;
    // The handout table has no balancing line, so its real size equals its size.
    grid.rows = grid.realRows = problem.rows;
    grid.cols = grid.realCols = problem.cols;
    grid.cells.resize(static_cast<std::size_t>(problem.rows * problem.cols));
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) grid.At(row, col).tariff = TariffText(problem, row, col);
    grid.supply.assign(problem.supply.begin(), problem.supply.end());
    grid.demand.assign(problem.demand.begin(), problem.demand.end());
    return grid;
}

// The balanced table with the plan; the added line's tariffs are 0.
report::PlanGrid PlanGrid(const problem::Problem& problem, const solver::Solution& solution) {
    report::PlanGrid grid;
    grid.rows = solution.rows;
    grid.cols = solution.cols;
    // rows and cols may exceed the entered size by the added line: a 3x4 problem balanced by an
    // extra row has rows 4 and realRows 3, and that fourth row's tariffs print as 0.
    grid.realRows = solution.enteredRows;
    grid.realCols = solution.enteredCols;
    grid.cells.resize(static_cast<std::size_t>(solution.rows * solution.cols));
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            report::TableCell& cell = grid.At(row, col);
            const bool real = row < grid.realRows && col < grid.realCols;
            // Cells outside the entered part are never looked up in the problem, whose own table
            // is only as large as what was entered.
            cell.tariff = real ? TariffText(problem, row, col) : report::Number(std::int64_t{0});
            cell.occupied = solution.Occupied(row, col);
            cell.amount = solution.Amount(row, col);
        }
    // Supply and demand come from the solution, so they include the balancing line's amount.
    grid.supply = solution.supply;
    grid.demand = solution.demand;
    return grid;
}

// The variant's whole account, each step's title naming the variant.
std::vector<report::Step> AccountOf(const Variant& variant) {
    solver::SolveRecord record;
    // Only the record is kept: BuildSteps turns it into the account, while the key's plan itself
    // comes from the variant's traits.
    solver::Solve(variant.problem, TextbookMethod(), &record);
    std::vector<report::Step> steps = report::BuildSteps(record);
    const std::string name = texts::Format(texts::kVariantHeading, {std::to_string(variant.number)});
    for (report::Step& step : steps) step.title = name + ". " + step.title;
    return steps;
}

}  // namespace

std::vector<report::Step> HandoutSteps(const std::vector<Variant>& variants) {
    std::vector<report::Step> steps;
    // The task wording follows the first variant alone; an empty set gets the cost wording.
    const bool profits = !variants.empty() && variants.front().problem.conditions.maximise;
    steps.push_back({"", {Paragraph(profits ? texts::kHandoutTaskProfit : texts::kHandoutTask)}});
    for (const Variant& variant : variants)
        steps.push_back({"", {Heading(variant.number), Table(ProblemGrid(variant.problem))}});
    return steps;
}

std::vector<report::Step> AnswerKeySteps(const std::vector<Variant>& variants, bool fullKey) {
    std::vector<report::Step> steps;
    for (const Variant& variant : variants) {
        const solver::Solution& solution = variant.traits.solution;
        // The total is labelled profit or cost by the solution's own direction.
        const char* total = solution.maximise ? texts::kKeyProfit : texts::kKeyCost;
        steps.push_back({"",
                         {Heading(variant.number), Table(PlanGrid(variant.problem, solution)),
                          Paragraph(texts::Format(total, {report::Number(solution.total, solution.decimals)}) + "; " +
                                    texts::Format(texts::kKeyIterations, {std::to_string(variant.traits.iterations)}))}});
        // A brief key ends each variant with its summary.
        if (!fullKey) continue;
        std::vector<report::Step> account = AccountOf(variant);
        // The account follows that variant's summary, so a full key interleaves summaries and
        // accounts variant by variant.
        steps.insert(steps.end(), std::make_move_iterator(account.begin()), std::make_move_iterator(account.end()));
    }
    return steps;
}

}  // namespace classwork
