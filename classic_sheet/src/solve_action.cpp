// The window's solve action: an adapter that reads the worksheet, solves the
// numbers (solver::Solve) and writes the results back into the grids.
#include "classic_sheet/solve_action.h"

#include "problem/number_text.h"
#include "solver/solution_file.h"
#include "solver/solve.h"
#include "texts/russian.h"
#include "classic_sheet/cell_text.h"

#include <memory>

namespace classic_sheet {

using problem::IntToStr;
using problem::StrToInt;
using solver::GridShape;
using solver::Solution;
using solver::SolveInput;

namespace {

bool AnyEmptyCell(const StringGrid& grid) {
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            if (IsEmpty(grid.Cell(col, row))) return true;
    return false;
}

// All three checks run, in this order, so one press can show three warnings.
std::vector<std::string> EmptyGrids(const Worksheet& sheet) {
    std::vector<std::string> reasons;
    if (AnyEmptyCell(sheet.Costs())) reasons.emplace_back(texts::kCostsIncomplete);
    if (AnyEmptyCell(sheet.Supplies())) reasons.emplace_back(texts::kSuppliesIncomplete);
    if (AnyEmptyCell(sheet.Demands())) reasons.emplace_back(texts::kDemandsIncomplete);
    return reasons;
}

// Converts supplies, then demands, then costs row-major, so the first bad text
// is the one the user would meet first. Throws problem::ConvertError.
SolveInput ReadNumbers(const Worksheet& sheet) {
    SolveInput input;
    input.rows = sheet.Costs().RowCount();
    input.cols = sheet.Costs().ColCount();
    // A line an earlier press added stays the added line, so that this press
    // takes the same first plan.
    input.addedRow = sheet.AddedRow;
    input.addedCol = sheet.AddedColumn;
    // What balancing wrote before may be beyond what a user can type.
    auto amount = [](const std::string& text, bool added) -> std::int64_t {
        return added ? problem::StrToInt64(text) : StrToInt(text);
    };
    for (int row = 0; row < input.rows; ++row)
        input.supply.push_back(amount(sheet.Supplies().Cell(0, row), row == sheet.AddedRow));
    for (int col = 0; col < input.cols; ++col)
        input.demand.push_back(amount(sheet.Demands().Cell(col, 0), col == sheet.AddedColumn));
    const GridShape shape{input.rows, input.cols};
    input.cost.assign(shape.Cells(), 0);
    for (int row = 0; row < input.rows; ++row)
        for (int col = 0; col < input.cols; ++col)
            input.cost.Set(shape.Index(row, col), StrToInt(sheet.Costs().Cell(col, row)));
    return input;
}

// A second press must give exactly the result of the first, so nothing of an
// earlier solution may be left to mix with.
void ClearEarlierSolution(Worksheet& sheet) {
    sheet.Plan().ClearCells();
    sheet.Estimates().ClearCells();
    sheet.V().ClearCells();
    sheet.U().ClearCells();
}

void LockInputAndShowPlan(Worksheet& sheet) {
    const GridOptions editing{GridOption::Editing,
                                         GridOption::AlwaysShowEditor};
    sheet.Supplies().RemoveOptions(editing);
    sheet.Demands().RemoveOptions(editing);
    sheet.Costs().Hide();
    sheet.Plan().Show();
}

// A consumer that takes the surplus of supply at zero cost, in the grids.
void AddColumn(Worksheet& sheet, std::int64_t surplus) {
    sheet.Demands().SetColCount(sheet.Demands().ColCount() + 1);
    sheet.V().SetColCount(sheet.V().ColCount() + 1);
    sheet.Demands().SetCell(sheet.Demands().ColCount() - 1, 0, IntToStr(surplus));
    sheet.Costs().SetColCount(sheet.Costs().ColCount() + 1);
    const int last = sheet.Costs().ColCount() - 1;
    for (int row = 0; row < sheet.Costs().RowCount(); ++row) sheet.Costs().SetCell(last, row, "0");
    sheet.Plan().SetColCount(sheet.Costs().ColCount());
    sheet.Estimates().SetColCount(sheet.Costs().ColCount());
    sheet.AddedColumn = last;
}

// A supplier that covers the shortage at zero cost, in the grids.
void AddRow(Worksheet& sheet, std::int64_t shortage) {
    sheet.Supplies().SetRowCount(sheet.Supplies().RowCount() + 1);
    sheet.U().SetRowCount(sheet.U().RowCount() + 1);
    sheet.Supplies().SetCell(0, sheet.Supplies().RowCount() - 1, IntToStr(shortage));
    sheet.Costs().SetRowCount(sheet.Costs().RowCount() + 1);
    const int last = sheet.Costs().RowCount() - 1;
    for (int col = 0; col < sheet.Costs().ColCount(); ++col) sheet.Costs().SetCell(col, last, "0");
    sheet.Plan().SetRowCount(sheet.Costs().RowCount());
    sheet.Estimates().SetRowCount(sheet.Costs().RowCount());
    sheet.AddedRow = last;
}

// The grids grow as the numbers did: the added line's amount is the last.
void BalanceGrids(Worksheet& sheet, const Solution& solution, GridShape read) {
    if (solution.cols > read.cols) AddColumn(sheet, solution.demand.back());
    if (solution.rows > read.rows) AddRow(sheet, solution.supply.back());
}

// What the estimates of the free cells are worked out from.
struct EstimatesSource {
    GridShape shape;                      // balanced
    GridShape readShape;                  // as read; a line balancing added costs 0
    problem::CostTable cost;              // as read
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    std::vector<std::size_t> occupied;    // the plan's cells, in order
};

// u + v - cost of every free cell, into the hidden work grid.
void WriteEstimates(StringGrid& grid, const EstimatesSource& source) {
    auto occupied = source.occupied.begin();
    for (int row = 0; row < source.shape.rows; ++row) {
        const std::int64_t u = source.u[static_cast<std::size_t>(row)];
        for (int col = 0; col < source.shape.cols; ++col) {
            if (occupied != source.occupied.end() && *occupied == source.shape.Index(row, col)) {
                ++occupied;
                continue;
            }
            const bool wasRead = row < source.readShape.rows && col < source.readShape.cols;
            const std::int64_t cost = wasRead ? source.cost[source.readShape.Index(row, col)] : 0;
            grid.SetCell(col, row, IntToStr(u + source.v[static_cast<std::size_t>(col)] - cost));
        }
    }
}

// The plan, the potentials and the result line; the estimates of the free
// cells (the hidden work grid) when first read: at 1000 x 1000 they are a
// million texts that only a cell's hint shows, and writing them was half of
// the solution window's solve action.
void WriteResults(Worksheet& sheet, const Solution& solution, SolveInput&& read) {
    for (int row = 0; row < solution.rows; ++row)
        sheet.U().SetCell(0, row, IntToStr(solution.u[static_cast<std::size_t>(row)]));
    for (int col = 0; col < solution.cols; ++col)
        sheet.V().SetCell(col, 0, IntToStr(solution.v[static_cast<std::size_t>(col)]));
    auto source = std::make_shared<EstimatesSource>();
    source->shape = solution.Shape();
    source->readShape = {read.rows, read.cols};
    source->cost = std::move(read.cost);
    source->u = solution.u;
    source->v = solution.v;
    source->occupied.reserve(solution.plan.size());
    for (const solver::PlanCell& shipment : solution.plan) {
        const solver::Cell cell = solution.Shape().CellOf(shipment.cell);
        sheet.Plan().SetCell(cell.col, cell.row, IntToStr(shipment.amount));
        source->occupied.push_back(shipment.cell);
    }
    sheet.Estimates().WriteWhenRead(
        [source = std::shared_ptr<const EstimatesSource>(std::move(source))](StringGrid& grid) {
            WriteEstimates(grid, *source);
        });
    sheet.ResultLine() = solver::ResultLine(solution);
}

// The numbers read, without a line an earlier press added.
problem::Problem EnteredPart(const SolveInput& read) {
    problem::Problem entered;
    entered.rows = read.addedRow >= 0 ? read.addedRow : read.rows;
    entered.cols = read.addedCol >= 0 ? read.addedCol : read.cols;
    const GridShape readShape{read.rows, read.cols};
    entered.cost.reserve(static_cast<std::size_t>(entered.rows) * static_cast<std::size_t>(entered.cols));
    const problem::CostView costs = read.cost.View();
    for (int row = 0; row < entered.rows; ++row)
        entered.cost.Append(costs.Part(readShape.Index(row, 0), static_cast<std::size_t>(entered.cols)));
    entered.supply.assign(read.supply.begin(), read.supply.begin() + entered.rows);
    entered.demand.assign(read.demand.begin(), read.demand.begin() + entered.cols);
    return entered;
}

SolveActionOutcome Refused(SolveActionStatus status, std::vector<std::string> reasons) {
    SolveActionOutcome outcome;
    outcome.status = status;
    outcome.reasons = std::move(reasons);
    return outcome;
}

// What a user typed (any StrToInt form) or what the solve wrote (any 64-bit value).
std::int64_t NumberIn(const std::string& text) {
    std::int32_t typed = 0;
    return problem::TryStrToInt(text, typed) ? typed : problem::StrToInt64(text);
}

problem::Int128 TotalIn(std::string_view caption) {
    const std::string_view prefix = texts::kResultPrefix;
    const std::string_view suffix = texts::kResultSuffix;
    if (!caption.starts_with(prefix) || !caption.ends_with(suffix)) throw problem::ConvertError(std::string(caption));
    const std::string_view digits = caption.substr(prefix.size(), caption.size() - prefix.size() - suffix.size());
    const bool negative = digits.starts_with('-');
    problem::Int128 total = 0;
    for (char c : digits.substr(negative ? 1 : 0)) {
        if (c < '0' || c > '9') throw problem::ConvertError(std::string(digits));
        total = total * 10 + (c - '0');
    }
    return negative ? -total : total;
}

}  // namespace

SolveActionOutcome SolveWorksheet(Worksheet& sheet, const solver::SolveOptions& options,
                                  solver::SolveRecord* record) {
    if (record) *record = solver::SolveRecord{};
    if (std::vector<std::string> empty = EmptyGrids(sheet); !empty.empty())
        return Refused(SolveActionStatus::Incomplete, std::move(empty));
    SolveInput read;
    try {
        read = ReadNumbers(sheet);
    } catch (const problem::ConvertError& error) {
        return Refused(SolveActionStatus::NotANumber, {error.what()});
    }
    problem::Problem entered = EnteredPart(read);
    solver::SolveOutcome solved = solver::Solve(read, options, record);
    // The grids are whole and of one shape, so only an amount can be refused.
    if (solved.status != solver::SolveStatus::Solved)
        return Refused(SolveActionStatus::NegativeAmount, {std::move(solved.reason)});
    ClearEarlierSolution(sheet);
    LockInputAndShowPlan(sheet);
    BalanceGrids(sheet, solved.solution, {read.rows, read.cols});
    WriteResults(sheet, solved.solution, std::move(read));
    SolveActionOutcome outcome;
    outcome.entered = std::move(entered);
    outcome.solution = std::move(solved.solution);
    return outcome;
}

const char* StatusName(SolveActionStatus status) {
    switch (status) {
        case SolveActionStatus::Solved: return "solved";
        case SolveActionStatus::Incomplete: return "incomplete";
        case SolveActionStatus::NotANumber: return "not-a-number";
        case SolveActionStatus::NegativeAmount: return "negative-amount";
    }
    return "?";
}

Solution SolutionFromWorksheet(const Worksheet& sheet) {
    const auto& plan = sheet.Plan();
    Solution solution;
    solution.rows = plan.RowCount();
    solution.cols = plan.ColCount();
    solution.balancing = sheet.AddedColumn >= 0 ? solver::Balancing::AddedConsumer
                         : sheet.AddedRow >= 0  ? solver::Balancing::AddedSupplier
                                                : solver::Balancing::Balanced;
    solution.enteredRows = solution.rows - (sheet.AddedRow >= 0 ? 1 : 0);
    solution.enteredCols = solution.cols - (sheet.AddedColumn >= 0 ? 1 : 0);
    for (int row = 0; row < solution.rows; ++row) {
        solution.supply.push_back(NumberIn(sheet.Supplies().Cell(0, row)));
        solution.u.push_back(NumberIn(sheet.U().Cell(0, row)));
        for (int col = 0; col < solution.cols; ++col) {
            const std::string& text = plan.Cell(col, row);
            if (!text.empty()) solution.plan.push_back({solution.Shape().Index(row, col), NumberIn(text)});
        }
    }
    for (int col = 0; col < solution.cols; ++col) {
        solution.demand.push_back(NumberIn(sheet.Demands().Cell(col, 0)));
        solution.v.push_back(NumberIn(sheet.V().Cell(col, 0)));
    }
    solution.total = TotalIn(sheet.ResultLine());
    return solution;
}

}  // namespace classic_sheet
