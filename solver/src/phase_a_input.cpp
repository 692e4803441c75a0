// Phase A as the window runs it: completeness checks, conversion of every
// number, locking of the supply and demand grids, the plan shown in place of
// the costs, and the grids balanced as the numbers are (phase_a_balance.cpp).
#include <algorithm>

#include "solve_state.h"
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
bool InputIsComplete(SolveState& state) {
    const auto& sheet = *state.sheet;
    bool complete = true;
    if (AnyEmptyCell(sheet.StringGrid1)) {
        state.messenger->Warning(texts::kCostsIncomplete);
        complete = false;
    }
    if (AnyEmptyCell(sheet.StringGrid2)) {
        state.messenger->Warning(texts::kSuppliesIncomplete);
        complete = false;
    }
    if (AnyEmptyCell(sheet.StringGrid3)) {
        state.messenger->Warning(texts::kDemandsIncomplete);
        complete = false;
    }
    return complete;
}

// Converts supplies, then demands, then costs row-major, so the first bad text
// is the one the user would meet first. Throws before anything has changed.
void ReadNumbers(SolveState& state) {
    const auto& sheet = *state.sheet;
    state.rows = sheet.StringGrid1.RowCount();
    state.cols = sheet.StringGrid1.ColCount();
    // A line an earlier press added stays the added line, so that this press
    // takes the same first plan.
    state.addedRow = sheet.AddedRow;
    state.addedCol = sheet.AddedColumn;
    state.supply.clear();
    state.demand.clear();
    // What balancing wrote before may be beyond what a user can type.
    auto amount = [](const std::string& text, bool added) -> std::int64_t {
        return added ? worksheet::StrToInt64(text) : StrToInt(text);
    };
    for (int row = 0; row < state.rows; ++row)
        state.supply.push_back(amount(sheet.StringGrid2.Cell(0, row), row == sheet.AddedRow));
    for (int col = 0; col < state.cols; ++col)
        state.demand.push_back(amount(sheet.StringGrid3.Cell(col, 0), col == sheet.AddedColumn));
    state.cost.assign(state.Shape().Cells(), 0);
    for (int row = 0; row < state.rows; ++row)
        for (int col = 0; col < state.cols; ++col)
            state.cost[state.Index(row, col)] = StrToInt(sheet.StringGrid1.Cell(col, row));
}

bool AmountsAreNonNegative(SolveState& state) {
    if (AnyNegativeAmount(state)) {
        state.messenger->Warning(texts::kNegativeAmount);
        return false;
    }
    return true;
}

// A second press must give exactly the result of the first, so nothing of an
// earlier solution may be left for the phases to mix with.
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
void BalanceGrids(const SolveState& state, int enteredRows, int enteredCols) {
    if (state.cols > enteredCols) AddColumn(*state.sheet, state.demand.back());
    if (state.rows > enteredRows) AddRow(*state.sheet, state.supply.back());
}

}  // namespace

bool RunPhaseA(SolveState& state) {
    if (!InputIsComplete(state)) return false;
    ReadNumbers(state);
    if (!AmountsAreNonNegative(state)) return false;
    ClearEarlierSolution(*state.sheet);
    LockInputAndShowPlan(*state.sheet);
    const int enteredRows = state.rows;
    const int enteredCols = state.cols;
    BalanceAndLoad(state);
    BalanceGrids(state, enteredRows, enteredCols);
    return true;
}

}  // namespace solver
