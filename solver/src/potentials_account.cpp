// The method of potentials in the order the account of a bounded problem
// tells its pivots (PotentialsMethod::KeepTextbookOrder), and the record of
// each bounded pivot.
#include <algorithm>
#include <limits>

#include "potentials_method.h"

namespace solver {

// Along the cycle as the account draws it (CycleInOrder): up from the
// entering cell's column, then down to its row. Of the links that reach a
// bound together the first met leaves, as a student reading the cycle
// takes it.
int PotentialsMethod::ChooseLeavingAlongCycle(const Cycle& cycle, int way, std::int64_t theta) const {
    for (std::size_t k = 0; k < cycle.fromCol.size(); ++k)
        if (LinkRange(cycle.fromCol[k], (k % 2 == 0 ? -1 : +1) * way) == theta) return cycle.fromCol[k];
    for (std::size_t k = cycle.fromRow.size(); k-- > 0;)
        if (LinkRange(cycle.fromRow[k], (k % 2 == 0 ? -1 : +1) * way) == theta) return cycle.fromRow[k];
    return -1;  // never: theta is some link's range
}

// A run of degenerate pivots as long as the number of lines hands over to
// the smallest-index rule, which cannot cycle, until theta is positive.
void PotentialsMethod::CountDegenerateRun(std::int64_t theta) {
    if (theta != 0) {
        degenerateRun_ = 0;
        smallestIndexRule_ = smallestIndexOnly_;
        return;
    }
    if (++degenerateRun_ >= nodes_) smallestIndexRule_ = true;
}

PlanTable PotentialsMethod::TableWithCapacities() {
    WritePlanFromTree();
    PlanTable table = plan_.Table();
    for (const std::size_t cell : plan_.atCapacity) table.amount[cell] = problem_.bounds.Limit(cell);
    return table;
}

Int128 PotentialsMethod::TotalWithCapacities() const {
    Int128 total = 0;
    if (direction_.empty()) {
        total = PlanTotal(problem_.cost, plan_.amounts);
    } else {
        for (int node = 1; node < nodes_; ++node)
            total += static_cast<Int128>(tree_.LinkAmount(node)) * problem_.cost[tree_.ParentLink(node)];
        for (std::size_t cell = 0; cell < direction_.size(); ++cell)
            if (direction_[cell] < 0) total += static_cast<Int128>(problem_.bounds.Limit(cell)) * problem_.cost[cell];
    }
    return total;
}

// Before the shift: the potentials (detailed records), the entering cell
// and its estimate, and the cycle with the signs of the way it moves (a
// cell entering from its capacity loses).
void PotentialsMethod::BeginBoundedStep(Cell entering, int way, std::int64_t estimate, const Cycle& cycle) {
    ImprovementStep& step = record_->steps.emplace_back();
    if (record_->detailed) NormalizedPotentials(step.u, step.v);
    step.entering = entering;
    step.estimate = estimate;
    step.enteringFromCapacity = way < 0;
    step.cycle = CycleInOrder(entering, cycle);
    for (SignedCell& along : step.cycle) along.sign *= way;
    step.costBefore = currentCost_;
}

// After it: theta, the leaving cell (the entering one when it only moved to
// its other bound) and the cost, which falls by theta times the violation.
void PotentialsMethod::EndBoundedStep(std::int64_t theta, std::size_t leaving, bool boundReached) {
    ImprovementStep& step = record_->steps.back();
    const int way = step.enteringFromCapacity ? -1 : 1;
    step.theta = theta;
    step.leaving = shape_.CellOf(leaving);
    step.boundReached = boundReached;
    step.costAfter = currentCost_ - static_cast<Int128>(theta) * way * step.estimate;
    currentCost_ = step.costAfter;
    if (!record_->detailed) return;
    step.planAfter = TableWithCapacities();
    step.costChecked = TotalWithCapacities() == step.costAfter;
}

}  // namespace solver
