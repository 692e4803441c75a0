// Phase A on numbers: the check of the amounts, balancing of an open problem
// with a zero-cost column or row, the record of it and the working storage.
#include <algorithm>
#include <numeric>

#include "worksheet/large_buffers.h"
#include "solve_state.h"

namespace solver {

namespace {

// A consumer that takes the surplus of supply at zero cost.
void AddColumn(SolveState& state, std::int64_t surplus) {
    const GridShape before = state.Shape();
    const GridShape after{state.rows, state.cols + 1};
    worksheet::LargeVector<std::int32_t> cost(after.Cells(), 0);
    for (int row = 0; row < state.rows; ++row)
        std::copy_n(state.cost.begin() + static_cast<std::ptrdiff_t>(before.Index(row, 0)), state.cols,
                    cost.begin() + static_cast<std::ptrdiff_t>(after.Index(row, 0)));
    state.cost = std::move(cost);
    state.addedCol = state.cols;
    state.cols += 1;
    state.demand.push_back(surplus);
}

// A supplier that covers the shortage at zero cost.
void AddRow(SolveState& state, std::int64_t shortage) {
    state.cost.resize(state.cost.size() + static_cast<std::size_t>(state.cols), 0);
    state.addedRow = state.rows;
    state.rows += 1;
    state.supply.push_back(shortage);
}

void Balance(SolveState& state) {
    const std::int64_t totalSupply = std::accumulate(state.supply.begin(), state.supply.end(), std::int64_t{0});
    const std::int64_t totalDemand = std::accumulate(state.demand.begin(), state.demand.end(), std::int64_t{0});
    if (totalSupply > totalDemand) AddColumn(state, totalSupply - totalDemand);
    if (totalSupply < totalDemand) AddRow(state, totalDemand - totalSupply);
}

void RecordBalancing(SolveState& state, int enteredRows, int enteredCols) {
    if (!state.record) return;
    SolveRecord& record = *state.record;
    record.enteredRows = enteredRows;
    record.enteredCols = enteredCols;
    record.rows = state.rows;
    record.cols = state.cols;
    // Judged by the problem as entered: the line balancing adds must not take
    // the tables away from an open 30 x 30 problem.
    record.detailed = enteredRows <= SolveRecord::kDetailedLimit && enteredCols <= SolveRecord::kDetailedLimit;
    record.totalSupply = std::accumulate(state.supply.begin(), state.supply.begin() + enteredRows, std::int64_t{0});
    record.totalDemand = std::accumulate(state.demand.begin(), state.demand.begin() + enteredCols, std::int64_t{0});
    record.balancing = state.cols > enteredCols   ? Balancing::AddedConsumer
                       : state.rows > enteredRows ? Balancing::AddedSupplier
                                                  : Balancing::Balanced;
    record.imbalance = record.totalSupply > record.totalDemand ? record.totalSupply - record.totalDemand
                                                               : record.totalDemand - record.totalSupply;
    record.cost.assign(state.cost.begin(), state.cost.end());
    record.supply = state.supply;
    record.demand = state.demand;
}

void LoadWorkingStorage(SolveState& state) {
    state.storage.SupplyLeft = state.supply;
    state.storage.DemandLeft = state.demand;
    state.storage.PickRow = 0;
    state.storage.PickCol = 0;
    state.storage.Theta = 0;
    // The plan itself is laid out by phase B, once the first plan is known.
    state.amounts = PlanAmounts{};
    state.occupied.clear();
}

}  // namespace

bool AnyNegativeAmount(const SolveState& state) {
    auto negative = [](std::int64_t value) { return value < 0; };
    return std::any_of(state.supply.begin(), state.supply.end(), negative) ||
           std::any_of(state.demand.begin(), state.demand.end(), negative);
}

void BalanceAndLoad(SolveState& state) {
    const int enteredRows = state.rows;
    const int enteredCols = state.cols;
    Balance(state);
    state.options.entering = ResolveRule(state.options.entering, state.rows, state.cols);
    if (state.record) state.record->rule = state.options.entering;
    RecordBalancing(state, enteredRows, enteredCols);
    LoadWorkingStorage(state);
}

}  // namespace solver
