// Balancing: an open problem gets a zero-cost column or row that takes the
// difference, and the record is told what was added.
#include <algorithm>
#include <numeric>

#include "phases.h"

namespace solver {

namespace {

// A consumer that takes the surplus of supply at zero cost.
void AddColumn(BalancedProblem& problem, std::int64_t surplus) {
    const GridShape before = problem.shape;
    const GridShape after{before.rows, before.cols + 1};
    problem::CostTable cost;
    if (problem.cost.IsNarrow()) cost.StartNarrow();
    cost.reserve(after.Cells());
    const problem::CostView given = problem.cost;
    for (int row = 0; row < before.rows; ++row) {
        cost.Append(given.Part(before.Index(row, 0), static_cast<std::size_t>(before.cols)));
        cost.push_back(0);
    }
    problem.cost = std::move(cost);
    problem.addedCol = before.cols;
    problem.shape = after;
    problem.demand.push_back(surplus);
}

// A supplier that covers the shortage at zero cost.
void AddRow(BalancedProblem& problem, std::int64_t shortage) {
    problem.cost.resize(problem.cost.size() + static_cast<std::size_t>(problem.shape.cols), 0);
    problem.addedRow = problem.shape.rows;
    problem.shape.rows += 1;
    problem.supply.push_back(shortage);
}

void RecordBalancing(const BalancedProblem& problem, GridShape entered, SolveRecord& record) {
    record.enteredRows = entered.rows;
    record.enteredCols = entered.cols;
    record.rows = problem.shape.rows;
    record.cols = problem.shape.cols;
    // Judged by the problem as entered: the line balancing adds must not take
    // the tables away from an open 30 x 30 problem.
    record.detailed = entered.rows <= SolveRecord::kDetailedLimit && entered.cols <= SolveRecord::kDetailedLimit;
    record.totalSupply =
        std::accumulate(problem.supply.begin(), problem.supply.begin() + entered.rows, std::int64_t{0});
    record.totalDemand =
        std::accumulate(problem.demand.begin(), problem.demand.begin() + entered.cols, std::int64_t{0});
    record.balancing = BalancingOf(entered, problem.shape);
    record.imbalance = record.totalSupply > record.totalDemand ? record.totalSupply - record.totalDemand
                                                               : record.totalDemand - record.totalSupply;
    // Huge pages where the system gives them: the copy's first touch was
    // page faults, most of the 12 ms this copy took at 1000 x 1000.
    problem::ReserveLarge(record.cost, problem.cost.size());
    record.cost.assign(problem.cost.begin(), problem.cost.end());
    record.supply = problem.supply;
    record.demand = problem.demand;
}

}  // namespace

BalancedProblem Balance(SolveInput input, SolveRecord* record) {
    BalancedProblem problem{{input.rows, input.cols}, std::move(input.cost),     std::move(input.supply),
                            std::move(input.demand), input.addedRow, input.addedCol};
    const GridShape entered = problem.shape;
    const std::int64_t totalSupply = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0});
    const std::int64_t totalDemand = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0});
    if (totalSupply > totalDemand) AddColumn(problem, totalSupply - totalDemand);
    if (totalSupply < totalDemand) AddRow(problem, totalDemand - totalSupply);
    // Pricing reads the whole table many times over: in 16 bits, half the
    // bytes, whenever every cost fits (a table a reader made is narrow already).
    problem.cost.NarrowIfFits();
    if (record) RecordBalancing(problem, entered, *record);
    return problem;
}

}  // namespace solver
