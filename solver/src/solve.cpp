// The solve from numbers: the same phases as the window's solve action, on a
// problem handed over as numbers, the result handed back as numbers.
#include "solver/solve.h"

#include "large_buffers.h"
#include "solve_state.h"
#include "texts/russian.h"

namespace solver {

namespace {

bool ShapeIsWhole(const worksheet::Problem& problem) {
    if (problem.rows < 1 || problem.cols < 1) return false;
    const GridShape shape{problem.rows, problem.cols};
    return problem.cost.size() == shape.Cells() && problem.supply.size() == static_cast<std::size_t>(problem.rows) &&
           problem.demand.size() == static_cast<std::size_t>(problem.cols);
}

void LoadNumbers(const worksheet::Problem& problem, SolveState& state) {
    state.rows = problem.rows;
    state.cols = problem.cols;
    ReserveLarge(state.cost, problem.cost.size());
    state.cost.assign(problem.cost.begin(), problem.cost.end());
    state.supply.assign(problem.supply.begin(), problem.supply.end());
    state.demand.assign(problem.demand.begin(), problem.demand.end());
}

}  // namespace

Solution SolutionOf(SolveState& state, int enteredRows, int enteredCols) {
    Solution solution;
    solution.enteredRows = enteredRows;
    solution.enteredCols = enteredCols;
    solution.rows = state.rows;
    solution.cols = state.cols;
    solution.balancing = state.cols > enteredCols   ? Balancing::AddedConsumer
                         : state.rows > enteredRows ? Balancing::AddedSupplier
                                                    : Balancing::Balanced;
    solution.total = PlanTotal(state);
    solution.pivots = state.pivots;
    solution.supply = std::move(state.supply);
    solution.demand = std::move(state.demand);
    solution.amount = std::move(state.amount);
    solution.occupied = std::move(state.occupied);
    solution.u = std::move(state.u);
    solution.v = std::move(state.v);
    return solution;
}

const char* StatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved: return "solved";
        case SolveStatus::BadShape: return "bad-shape";
        case SolveStatus::NegativeAmount: return "negative-amount";
    }
    return "?";
}

SolveOutcome Solve(const worksheet::Problem& problem, const SolveOptions& options, SolveRecord* record) {
    SolveOutcome outcome;
    if (!ShapeIsWhole(problem)) {
        outcome.status = SolveStatus::BadShape;
        outcome.reason = texts::kBadShape;
        return outcome;
    }
    SolveState state;
    LoadNumbers(problem, state);
    if (AnyNegativeAmount(state)) {
        outcome.status = SolveStatus::NegativeAmount;
        outcome.reason = texts::kNegativeAmount;
        return outcome;
    }
    if (record) *record = SolveRecord{};
    state.record = record;
    state.options = options;
    BalanceAndLoad(state);
    RunPhaseB(state);
    RunPhaseC(state);
    RunPhaseD(state);
    RunPhaseE(state);
    outcome.solution = SolutionOf(state, problem.rows, problem.cols);
    return outcome;
}

}  // namespace solver
