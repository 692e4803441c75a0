// The next step worked out from the student's plan, and the judgement of one
// cell picked for a cycle.
#include "tutor/next_step.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "solver/first_plans.h"
#include "texts/format.h"
#include "texts/tutor.h"
#include "tree.h"
#include "tutor/words.h"

namespace tutor {

namespace {

using texts::Format;

Place PlaceOf(Cell cell) { return {cell.row, cell.col}; }
const char* SignText(int sign) { return sign > 0 ? "+" : "\u2212"; }

}  // namespace

std::optional<Plan> FirstPlanOf(const Task& task, solver::FirstPlanMethod method) {
    if (!task.Unbounded()) return std::nullopt;
    const GridShape shape = task.Shape();
    std::vector<std::int32_t> cost(shape.Cells());
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const std::int64_t tariff = task.MinimisedCost({row, col});
            if (tariff < std::numeric_limits<std::int32_t>::min() || tariff > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            cost[shape.Index(row, col)] = static_cast<std::int32_t>(tariff);
        }
    // The added line's zero tariffs take their turn as the program's own
    // solve and its account take them.
    const solver::BalancedTable table{shape, cost, task.supply, task.demand};
    Plan plan{shape, std::vector<std::int64_t>(shape.Cells(), 0), std::vector<std::uint8_t>(shape.Cells(), 0)};
    for (const solver::FirstPlanStep& step : solver::FirstPlan(method, table)) {
        plan.amount[shape.Index(step.cell)] = step.amount;
        plan.inTree[shape.Index(step.cell)] = 1;
    }
    return Completed(task, std::move(plan));
}

std::int64_t EstimateOf(const Task& task, const TreePotentials& potentials, Cell cell) {
    return Estimate(task, potentials, cell);
}

std::optional<Cell> EnteringOf(const Task& task, const Plan& plan) {
    const TreePotentials potentials = PotentialsOf(task, plan);
    // The largest gain, as a textbook enters it; of equal ones the first row
    // after row, the one a student reading the table meets first.
    std::optional<Cell> best;
    std::int64_t bestGain = 0;
    for (int row = 0; row < task.rows; ++row)
        for (int col = 0; col < task.cols; ++col) {
            const Cell cell{row, col};
            if (plan.InTree(cell) || task.Forbidden(cell)) continue;
            const std::int64_t estimate = Estimate(task, potentials, cell);
            if (!Improves(task, plan, cell, estimate)) continue;
            const std::int64_t gain = estimate < 0 ? -estimate : estimate;
            if (!best || gain > bestGain) best = cell, bestGain = gain;
        }
    return best;
}

std::vector<MarkedCell> CycleOf(const Plan& plan, Cell entering) {
    // The tree's path from the entering cell's column to its row: rows are
    // nodes 0..rows-1, columns follow them.
    const int rows = plan.shape.rows;
    const int nodes = rows + plan.shape.cols;
    std::vector<int> cameFrom(static_cast<std::size_t>(nodes), -1);
    const int start = rows + entering.col;
    const int goal = entering.row;
    cameFrom[static_cast<std::size_t>(start)] = start;
    std::queue<int> next;
    next.push(start);
    while (!next.empty() && cameFrom[static_cast<std::size_t>(goal)] < 0) {
        const int node = next.front();
        next.pop();
        const bool isRow = node < rows;
        const int others = isRow ? plan.shape.cols : rows;
        for (int other = 0; other < others; ++other) {
            const Cell cell = isRow ? Cell{node, other} : Cell{other, node - rows};
            const int to = isRow ? rows + other : other;
            if (!plan.InTree(cell) || cameFrom[static_cast<std::size_t>(to)] >= 0) continue;
            cameFrom[static_cast<std::size_t>(to)] = node;
            next.push(to);
        }
    }
    std::vector<MarkedCell> cycle{{entering, +1}};
    if (cameFrom[static_cast<std::size_t>(goal)] < 0) return cycle;
    // Walked back from the row, the path runs from the column: reversed.
    std::vector<Cell> path;
    for (int node = goal; node != start; node = cameFrom[static_cast<std::size_t>(node)]) {
        const int from = cameFrom[static_cast<std::size_t>(node)];
        path.push_back(node < rows ? Cell{node, from - rows} : Cell{from, node - rows});
    }
    std::reverse(path.begin(), path.end());
    int sign = -1;
    for (const Cell cell : path) {
        cycle.push_back({cell, sign});
        sign = -sign;
    }
    return cycle;
}

Shift ShiftAlong(const Plan& plan, const std::vector<MarkedCell>& cycle) {
    Shift shift{0, cycle.front().cell, plan};
    bool found = false;
    // Of − cells with the least amount the first met going round from the
    // entering cell leaves; the others stay with a degenerate zero.
    for (const MarkedCell& mark : cycle)
        if (mark.sign < 0 && (!found || plan.Amount(mark.cell) < shift.theta)) {
            shift.theta = plan.Amount(mark.cell);
            shift.leaving = mark.cell;
            found = true;
        }
    for (const MarkedCell& mark : cycle) shift.next.amount[plan.shape.Index(mark.cell)] += mark.sign * shift.theta;
    shift.next.inTree[plan.shape.Index(cycle.front().cell)] = 1;
    shift.next.inTree[plan.shape.Index(shift.leaving)] = 0;
    return shift;
}

std::optional<Mistake> CheckCyclePick(const Task& task, const Plan& plan, Cell entering, MarkedCell pick) {
    if (pick.cell == entering) {
        // The entering cell's own mistakes come first in the check of a
        // cycle that holds it alone; the rest are of the cells not yet picked.
        const Verdict verdict = CheckCycle(task, plan, {entering, {pick}, std::nullopt, std::nullopt});
        if (!verdict.ok() && verdict.mistakes.front().where == PlaceOf(entering)) return verdict.mistakes.front();
        return std::nullopt;
    }
    if (!plan.InTree(pick.cell))
        return Mistake{PlaceOf(pick.cell), Format(texts::kCheckMarkOnFreeCell, {words::Route(pick.cell)})};
    const std::vector<MarkedCell> cycle = CycleOf(plan, entering);
    const auto on = std::find_if(cycle.begin(), cycle.end(), [&](const MarkedCell& mark) { return mark.cell == pick.cell; });
    if (on == cycle.end())
        return Mistake{PlaceOf(pick.cell), Format(texts::kCheckMarksNotOneCycle, {words::Route(pick.cell), words::Route(entering)})};
    if (on->sign != pick.sign)
        return Mistake{PlaceOf(pick.cell),
                       Format(texts::kCheckWrongSign, {words::Route(pick.cell), SignText(on->sign), SignText(+1)})};
    return std::nullopt;
}

}  // namespace tutor
