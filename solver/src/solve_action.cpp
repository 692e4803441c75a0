#include "solver/solve_action.h"

#include "solve_state.h"

namespace solver {

SolveResult Button1Click(worksheet::Worksheet& sheet, Messenger& messenger, SolveRecord* record) {
    SolveState state(sheet, messenger);
    if (record) *record = SolveRecord{};
    state.record = record;
    if (!RunPhaseA(state)) return {};
    RunPhaseB(state);
    RunPhaseC(state);
    RunPhaseD(state);
    RunPhaseE(state);
    return {true, state.pivots};
}

}  // namespace solver
