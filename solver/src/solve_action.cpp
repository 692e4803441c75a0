// The window's solve action: an adapter that reads the worksheet (phase A,
// phase_a_input.cpp), runs the same phases as a solve from numbers
// (solve.cpp) and writes the results back into the grids.
#include "solver/solve_action.h"

#include "solve_state.h"
#include "texts/russian.h"

namespace solver {

using worksheet::IntToStr;

void WriteResultsToWorksheet(SolveState& state, Int128 total) {
    worksheet::Worksheet& sheet = *state.sheet;
    for (int row = 0; row < state.rows; ++row)
        sheet.StringGrid7.SetCell(0, row, IntToStr(state.u[static_cast<std::size_t>(row)]));
    for (int col = 0; col < state.cols; ++col)
        sheet.StringGrid6.SetCell(col, 0, IntToStr(state.v[static_cast<std::size_t>(col)]));
    for (int row = 0; row < state.rows; ++row) {
        const std::int64_t u = state.u[static_cast<std::size_t>(row)];
        for (int col = 0; col < state.cols; ++col) {
            const std::size_t cell = state.Index(row, col);
            if (state.occupied[cell])
                sheet.StringGrid4.SetCell(col, row, IntToStr(state.Amount(cell)));
            else
                sheet.StringGrid5.SetCell(col, row, IntToStr(u + state.v[static_cast<std::size_t>(col)] - state.cost[cell]));
        }
    }
    sheet.Label2.Caption = std::string(texts::kResultPrefix) + IntToStr(total) + texts::kResultSuffix;
}

SolveResult Button1Click(worksheet::Worksheet& sheet, Messenger& messenger, SolveRecord* record,
                         const SolveOptions& options) {
    SolveState state(sheet, messenger);
    if (record) *record = SolveRecord{};
    state.record = record;
    state.options = options;
    if (!RunPhaseA(state)) return {};
    RunPhaseB(state);
    RunPhaseC(state);
    RunPhaseD(state);
    RunPhaseE(state);
    // A line added by an earlier press is part of the balancing, not of the input.
    const int enteredRows = state.rows - (sheet.AddedRow >= 0 ? 1 : 0);
    const int enteredCols = state.cols - (sheet.AddedColumn >= 0 ? 1 : 0);
    const int pivots = state.pivots;
    return {true, pivots, SolutionOf(state, enteredRows, enteredCols)};
}

}  // namespace solver
