// The window's solve action: an adapter that reads the worksheet, solves the
// numbers (solve.cpp) and writes the results back into the grids.
#include "solver/solve_action.h"

#include "solver/solution_file.h"
#include "solver/solve.h"
#include "texts/russian.h"

namespace solver {

using worksheet::IntToStr;
using worksheet::StringGrid;
using worksheet::StrToInt;

namespace {

bool AnyEmptyCell(const StringGrid& grid) {
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            if (worksheet::IsEmpty(grid.Cell(col, row))) return true;
    return false;
}

// All three checks run, in this order, so one press can show three warnings.
bool InputIsComplete(const worksheet::Worksheet& sheet, Messenger& messenger) {
    bool complete = true;
    if (AnyEmptyCell(sheet.StringGrid1)) {
        messenger.Warning(texts::kCostsIncomplete);
        complete = false;
    }
    if (AnyEmptyCell(sheet.StringGrid2)) {
        messenger.Warning(texts::kSuppliesIncomplete);
        complete = false;
    }
    if (AnyEmptyCell(sheet.StringGrid3)) {
        messenger.Warning(texts::kDemandsIncomplete);
        complete = false;
    }
    return complete;
}

// Converts supplies, then demands, then costs row-major, so the first bad text
// is the one the user would meet first. Throws before anything has changed.
SolveInput ReadNumbers(const worksheet::Worksheet& sheet) {
    SolveInput input;
    input.rows = sheet.StringGrid1.RowCount();
    input.cols = sheet.StringGrid1.ColCount();
    // A line an earlier press added stays the added line, so that this press
    // takes the same first plan.
    input.addedRow = sheet.AddedRow;
    input.addedCol = sheet.AddedColumn;
    // What balancing wrote before may be beyond what a user can type.
    auto amount = [](const std::string& text, bool added) -> std::int64_t {
        return added ? worksheet::StrToInt64(text) : StrToInt(text);
    };
    for (int row = 0; row < input.rows; ++row)
        input.supply.push_back(amount(sheet.StringGrid2.Cell(0, row), row == sheet.AddedRow));
    for (int col = 0; col < input.cols; ++col)
        input.demand.push_back(amount(sheet.StringGrid3.Cell(col, 0), col == sheet.AddedColumn));
    const GridShape shape{input.rows, input.cols};
    input.cost.assign(shape.Cells(), 0);
    for (int row = 0; row < input.rows; ++row)
        for (int col = 0; col < input.cols; ++col)
            input.cost[shape.Index(row, col)] = StrToInt(sheet.StringGrid1.Cell(col, row));
    return input;
}

// A second press must give exactly the result of the first, so nothing of an
// earlier solution may be left to mix with.
void ClearEarlierSolution(worksheet::Worksheet& sheet) {
    sheet.StringGrid4.ClearCells();
    sheet.StringGrid5.ClearCells();
    sheet.StringGrid6.ClearCells();
    sheet.StringGrid7.ClearCells();
}

void LockInputAndShowPlan(worksheet::Worksheet& sheet) {
    const worksheet::GridOptions editing{worksheet::GridOption::Editing,
                                         worksheet::GridOption::AlwaysShowEditor};
    sheet.StringGrid2.RemoveOptions(editing);
    sheet.StringGrid3.RemoveOptions(editing);
    sheet.StringGrid1.Hide();
    sheet.StringGrid4.Show();
}

// A consumer that takes the surplus of supply at zero cost, in the grids.
void AddColumn(worksheet::Worksheet& sheet, std::int64_t surplus) {
    sheet.StringGrid3.SetColCount(sheet.StringGrid3.ColCount() + 1);
    sheet.StringGrid6.SetColCount(sheet.StringGrid6.ColCount() + 1);
    sheet.StringGrid3.SetCell(sheet.StringGrid3.ColCount() - 1, 0, IntToStr(surplus));
    sheet.StringGrid1.SetColCount(sheet.StringGrid1.ColCount() + 1);
    const int last = sheet.StringGrid1.ColCount() - 1;
    for (int row = 0; row < sheet.StringGrid1.RowCount(); ++row) sheet.StringGrid1.SetCell(last, row, "0");
    sheet.StringGrid4.SetColCount(sheet.StringGrid1.ColCount());
    sheet.StringGrid5.SetColCount(sheet.StringGrid1.ColCount());
    sheet.AddedColumn = last;
}

// A supplier that covers the shortage at zero cost, in the grids.
void AddRow(worksheet::Worksheet& sheet, std::int64_t shortage) {
    sheet.StringGrid2.SetRowCount(sheet.StringGrid2.RowCount() + 1);
    sheet.StringGrid7.SetRowCount(sheet.StringGrid7.RowCount() + 1);
    sheet.StringGrid2.SetCell(0, sheet.StringGrid2.RowCount() - 1, IntToStr(shortage));
    sheet.StringGrid1.SetRowCount(sheet.StringGrid1.RowCount() + 1);
    const int last = sheet.StringGrid1.RowCount() - 1;
    for (int col = 0; col < sheet.StringGrid1.ColCount(); ++col) sheet.StringGrid1.SetCell(col, last, "0");
    sheet.StringGrid4.SetRowCount(sheet.StringGrid1.RowCount());
    sheet.StringGrid5.SetRowCount(sheet.StringGrid1.RowCount());
    sheet.AddedRow = last;
}

// The grids grow as the numbers did: the added line's amount is the last.
void BalanceGrids(worksheet::Worksheet& sheet, const Solution& solution, GridShape read) {
    if (solution.cols > read.cols) AddColumn(sheet, solution.demand.back());
    if (solution.rows > read.rows) AddRow(sheet, solution.supply.back());
}

// The plan, the estimates of the free cells (the hidden work grid), the
// potentials and the result line. The costs are those read; a line that
// balancing added costs 0.
void WriteResults(worksheet::Worksheet& sheet, const Solution& solution, const SolveInput& read) {
    const GridShape readShape{read.rows, read.cols};
    for (int row = 0; row < solution.rows; ++row)
        sheet.StringGrid7.SetCell(0, row, IntToStr(solution.u[static_cast<std::size_t>(row)]));
    for (int col = 0; col < solution.cols; ++col)
        sheet.StringGrid6.SetCell(col, 0, IntToStr(solution.v[static_cast<std::size_t>(col)]));
    auto shipment = solution.plan.begin();
    for (int row = 0; row < solution.rows; ++row) {
        const std::int64_t u = solution.u[static_cast<std::size_t>(row)];
        for (int col = 0; col < solution.cols; ++col) {
            const std::size_t cell = solution.Shape().Index(row, col);
            if (shipment != solution.plan.end() && shipment->cell == cell) {
                sheet.StringGrid4.SetCell(col, row, IntToStr(shipment->amount));
                ++shipment;
                continue;
            }
            const bool wasRead = row < read.rows && col < read.cols;
            const std::int64_t cost = wasRead ? read.cost[readShape.Index(row, col)] : 0;
            sheet.StringGrid5.SetCell(col, row, IntToStr(u + solution.v[static_cast<std::size_t>(col)] - cost));
        }
    }
    sheet.Label2.Caption = ResultLine(solution);
}

}  // namespace

SolveResult Button1Click(worksheet::Worksheet& sheet, Messenger& messenger, SolveRecord* record,
                         const SolveOptions& options) {
    if (record) *record = SolveRecord{};
    if (!InputIsComplete(sheet, messenger)) return {};
    SolveInput read = ReadNumbers(sheet);
    SolveOutcome outcome = Solve(read, options, record);
    if (outcome.status != SolveStatus::Solved) {
        messenger.Warning(outcome.reason);
        return {};
    }
    ClearEarlierSolution(sheet);
    LockInputAndShowPlan(sheet);
    BalanceGrids(sheet, outcome.solution, {read.rows, read.cols});
    WriteResults(sheet, outcome.solution, read);
    const int pivots = outcome.solution.pivots;
    return {true, pivots, std::move(outcome.solution)};
}

}  // namespace solver
