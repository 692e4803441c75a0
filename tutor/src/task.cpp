// The problem as the check reads it, and the small pieces every check shares.
#include <numeric>

#include "texts/names.h"
#include "tutor/check.h"

namespace tutor {

namespace {

// The added line's tariff: what keeping a unit of surplus costs, or what a
// unit short costs; a profit counts it with a minus.
std::int64_t AddedLineTariff(const problem::Problem& problem, int row, int col) {
    // Called only for a cell of the added line. Storage is looked up by row when the added line is
    // a column, and shortage by column when it is a row. With no such list the tariff stays 0.
    const problem::Conditions& conditions = problem.conditions;
    std::int64_t penalty = 0;
    if (col >= problem.cols && !conditions.storage.empty()) penalty = conditions.storage[static_cast<std::size_t>(row)];
    if (row >= problem.rows && !conditions.shortage.empty()) penalty = conditions.shortage[static_cast<std::size_t>(col)];
    return conditions.maximise ? -penalty : penalty;
}

// Lays out a list of the entered table on the balanced one; the added line gets `added`.
template <typename Given>
std::vector<std::int64_t> Balanced(const problem::Problem& problem, GridShape shape, std::int64_t added, Given given) {
    // Every cell starts at `added`, then each entered cell is copied from the problem's index to
    // the balanced index, so only the added line keeps `added`.
    std::vector<std::int64_t> values(shape.Cells(), added);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) values[shape.Index(row, col)] = given(problem.Index(row, col));
    return values;
}

}  // namespace

// Copies supply and demand and adds one line holding the difference when the totals differ; with
// equal totals the shape stays as entered.
Task TaskOf(const problem::Problem& problem) {
    Task task;
    task.enteredRows = problem.rows;
    task.enteredCols = problem.cols;
    task.supply.assign(problem.supply.begin(), problem.supply.end());
    task.demand.assign(problem.demand.begin(), problem.demand.end());
    const std::int64_t totalSupply = std::accumulate(task.supply.begin(), task.supply.end(), std::int64_t{0});
    const std::int64_t totalDemand = std::accumulate(task.demand.begin(), task.demand.end(), std::int64_t{0});
    task.rows = problem.rows;
    task.cols = problem.cols;
    // Supplies 30 and 20 against a demand of 40 give an imbalance of 10: demand becomes {40, 10}
    // and one column is added.
    if (totalSupply > totalDemand) {
        task.balancing = solver::Balancing::AddedConsumer;
        task.imbalance = totalSupply - totalDemand;
        task.demand.push_back(task.imbalance);
        ++task.cols;
    } else if (totalDemand > totalSupply) {
        task.balancing = solver::Balancing::AddedSupplier;
        task.imbalance = totalDemand - totalSupply;
        task.supply.push_back(task.imbalance);
        ++task.rows;
    }
    // Taken after rows or cols has grown, so the added line's cells are included.
    const GridShape shape = task.Shape();
    task.cost.assign(shape.Cells(), 0);
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col)
            task.cost[shape.Index(row, col)] = row < problem.rows && col < problem.cols
                                                   ? problem.Cost(row, col)
                                                   : AddedLineTariff(problem, row, col);
    const problem::Conditions& conditions = problem.conditions;
    if (!conditions.forbidden.empty())
        for (const std::int64_t flag : Balanced(problem, shape, 0, [&](std::size_t at) { return conditions.forbidden[at]; }))
            task.forbidden.push_back(static_cast<std::uint8_t>(flag));
    if (!conditions.minimum.empty())
        task.minimum = Balanced(problem, shape, 0, [&](std::size_t at) { return conditions.minimum[at]; });
    if (!conditions.capacity.empty())
        task.capacity = Balanced(problem, shape, -1, [&](std::size_t at) { return conditions.capacity[at]; });
    task.maximise = conditions.maximise;
    task.decimals = conditions.decimals;
    return task;
}

StudentPlan PlanFromRows(const std::vector<std::vector<std::optional<std::int64_t>>>& rows) {
    StudentPlan plan;
    plan.rows = static_cast<int>(rows.size());
    // The column count comes from the first row; an empty table gives 0 by 0.
    plan.cols = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const auto& row : rows)
        for (const auto& amount : row) plan.cells.push_back({amount.value_or(0), amount.has_value(), {}});
    return plan;
}

std::string PlaceName(Place place) {
    std::string name;
    // A negative index leaves its half out, so a place can name a supplier alone or a consumer
    // alone.
    if (place.row >= 0) name += texts::SupplierName(place.row);
    if (place.col >= 0) name += texts::ConsumerName(place.col);
    return name;
}

Int128 PlanTotal(const Task& task, const Plan& plan) {
    Int128 total = 0;
    for (std::size_t cell = 0; cell < plan.amount.size(); ++cell)
        if (plan.amount[cell] != 0) total += static_cast<Int128>(plan.amount[cell]) * task.cost[cell];
    return total;
}

}  // namespace tutor
