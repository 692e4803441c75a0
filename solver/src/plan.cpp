// The total cost of a plan and the plan as full tables. Amounts and costs are
// exact; their products are summed in 128 bits, which no table we accept can
// overflow.
#include "phases.h"

namespace solver {

Int128 PlanTotal(problem::CostView cost, const PlanAmounts& amounts) {
    Int128 total = 0;
    amounts.ForEach([&](std::size_t cell, std::int64_t amount) { total += static_cast<Int128>(amount) * cost[cell]; });
    return total;
}

PlanTable Plan::Table() const {
    PlanTable table{std::vector<std::int64_t>(occupied.size(), 0), {occupied.begin(), occupied.end()}};
    amounts.ForEach([&](std::size_t cell, std::int64_t amount) { table.amount[cell] = amount; });
    return table;
}

}  // namespace solver
