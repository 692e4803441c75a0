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

// A large table's first touch is page faults, dearer than the clearing
// itself: the tables ask for huge pages before it.
PlanTable Plan::Table() const {
    PlanTable table;
    problem::ReserveLarge(table.amount, occupied.size());
    table.amount.assign(occupied.size(), 0);
    problem::ReserveLarge(table.occupied, occupied.size());
    table.occupied.assign(occupied.size(), 0);
    // The occupied cells are exactly those with an amount, "0" included.
    amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
        table.amount[cell] = amount;
        table.occupied[cell] = 1;
    });
    return table;
}

}  // namespace solver
