// The solve from numbers: the same phases as the window's solve action, on a
// problem handed over as numbers, the result handed back as numbers.
#include "solver/solve.h"

#include <cstring>

#include "worksheet/large_buffers.h"
#include "solve_state.h"
#include "texts/russian.h"

namespace solver {

namespace {

bool ShapeIsWhole(const worksheet::Problem& problem, std::size_t costs) {
    if (problem.rows < 1 || problem.cols < 1) return false;
    const GridShape shape{problem.rows, problem.cols};
    return costs == shape.Cells() && problem.supply.size() == static_cast<std::size_t>(problem.rows) &&
           problem.demand.size() == static_cast<std::size_t>(problem.cols);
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
    solution.total = state.total;
    solution.pivots = state.pivots;
    solution.supply = std::move(state.supply);
    solution.demand = std::move(state.demand);
    solution.plan.reserve(state.amounts.Size());
    const std::uint8_t* occupied = state.occupied.data();
    const std::size_t cells = state.occupied.size();
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const void* next = std::memchr(occupied + cell, 1, cells - cell);
        if (!next) break;
        cell = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - occupied);
        solution.plan.push_back({cell, state.Amount(cell)});
    }
    solution.u = std::move(state.u);
    solution.v = std::move(state.v);
    return solution;
}

namespace {

SolveOutcome Refused(SolveStatus status, const char* reason) {
    SolveOutcome outcome;
    outcome.status = status;
    outcome.reason = reason;
    return outcome;
}

// Everything but the costs is read from the problem; the costs come apart,
// copied or taken over.
SolveOutcome SolveWithCosts(const worksheet::Problem& problem, worksheet::LargeVector<std::int32_t> cost,
                            const SolveOptions& options, SolveRecord* record) {
    if (!ShapeIsWhole(problem, cost.size())) return Refused(SolveStatus::BadShape, texts::kBadShape);
    SolveState state;
    state.rows = problem.rows;
    state.cols = problem.cols;
    state.cost = std::move(cost);
    state.supply.assign(problem.supply.begin(), problem.supply.end());
    state.demand.assign(problem.demand.begin(), problem.demand.end());
    if (AnyNegativeAmount(state)) return Refused(SolveStatus::NegativeAmount, texts::kNegativeAmount);
    if (record) *record = SolveRecord{};
    state.record = record;
    state.options = options;
    BalanceAndLoad(state);
    RunPhaseB(state);
    RunPhaseC(state);
    RunPhaseD(state);
    RunPhaseE(state);
    SolveOutcome outcome;
    outcome.solution = SolutionOf(state, problem.rows, problem.cols);
    return outcome;
}

}  // namespace

const char* StatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved: return "solved";
        case SolveStatus::BadShape: return "bad-shape";
        case SolveStatus::NegativeAmount: return "negative-amount";
    }
    return "?";
}

SolveOutcome Solve(const worksheet::Problem& problem, const SolveOptions& options, SolveRecord* record) {
    return SolveWithCosts(problem, problem.cost, options, record);
}

SolveOutcome Solve(worksheet::Problem&& problem, const SolveOptions& options, SolveRecord* record) {
    worksheet::LargeVector<std::int32_t> cost = std::move(problem.cost);
    problem.cost.clear();
    return SolveWithCosts(problem, std::move(cost), options, record);
}

}  // namespace solver
