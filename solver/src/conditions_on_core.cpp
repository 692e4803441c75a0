// A problem with conditions on the one method of potentials (conditions_on_core.h).
#include "conditions_on_core.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "phases.h"
#include "problem/large_buffers.h"

namespace solver {

namespace {

std::int64_t Total(const std::vector<std::int64_t>& amounts) {
    return std::accumulate(amounts.begin(), amounts.end(), std::int64_t{0});
}

// The balanced problem in the core's terms, and the lists its bounds read
// where the given ones could not be read in place. Built where it stays:
// the bounds point into it.
struct CoreTables {
    BalancedProblem problem;
    problem::LargeVector<std::uint8_t> forbidden;
    problem::LargeVector<std::int32_t> capacity;
    std::int64_t sign = 1;  // a tariff in the problem's own terms is sign * cost: -1 for a maximum
};

// False when some cost does not fit 32 bits (a negated profit of -2^31).
bool LayOut(const problem::Problem& given, const std::vector<std::int64_t>& supply,
            const std::vector<std::int64_t>& demand, CoreTables& tables) {
    const problem::Conditions& conditions = given.conditions;
    BalancedProblem& problem = tables.problem;
    problem.shape = BalancedShape(given, supply, demand);
    const bool addedRow = problem.shape.rows > given.rows;
    const bool addedCol = problem.shape.cols > given.cols;
    tables.sign = conditions.maximise ? -1 : 1;
    problem.supply = supply;
    problem.demand = demand;
    if (addedRow) problem.supply.push_back(Total(demand) - Total(supply));
    if (addedCol) problem.demand.push_back(Total(supply) - Total(demand));
    problem.addedRow = addedRow ? given.rows : -1;
    problem.addedCol = addedCol ? given.cols : -1;

    if (!conditions.maximise && !addedRow && !addedCol) {
        problem.cost = problem::CostTable::CompactCopy(given.cost);
    } else {
        if (conditions.maximise && std::find(given.cost.begin(), given.cost.end(), INT32_MIN) != given.cost.end())
            return false;
        // The added line's tariffs are costs whatever the problem asks: a
        // maximum counts them against its profit.
        problem.cost.StartNarrow();
        problem.cost.reserve(problem.shape.Cells());
        const auto sign = static_cast<std::int32_t>(tables.sign);
        for (int row = 0; row < given.rows; ++row) {
            for (int col = 0; col < given.cols; ++col) problem.cost.push_back(sign * given.Cost(row, col));
            if (addedCol) problem.cost.push_back(conditions.storage.empty() ? 0 : conditions.storage[row]);
        }
        if (addedRow)
            for (int col = 0; col < given.cols; ++col)
                problem.cost.push_back(conditions.shortage.empty() ? 0 : conditions.shortage[col]);
    }

    const GridShape shape = problem.shape;
    const bool reshaped = addedRow || addedCol;
    auto ownCell = [&](int row, int col) { return given.Index(row, col); };
    if (!conditions.forbidden.empty()) {
        if (reshaped) {
            tables.forbidden.assign(shape.Cells(), 0);
            for (int row = 0; row < given.rows; ++row)
                for (int col = 0; col < given.cols; ++col)
                    tables.forbidden[shape.Index(row, col)] = conditions.forbidden[ownCell(row, col)];
            problem.bounds.forbidden = tables.forbidden;
        } else {
            problem.bounds.forbidden = conditions.forbidden;
        }
    }
    if (!conditions.capacity.empty()) {
        if (reshaped || !conditions.minimum.empty()) {
            tables.capacity.assign(shape.Cells(), static_cast<std::int32_t>(RouteBounds::kUncapped));
            for (int row = 0; row < given.rows; ++row)
                for (int col = 0; col < given.cols; ++col) {
                    const std::size_t own = ownCell(row, col);
                    const std::int32_t capacity = conditions.Capacity(own);
                    if (capacity != problem::kNoCapacity)
                        tables.capacity[shape.Index(row, col)] = capacity - conditions.Minimum(own);
                }
            problem.bounds.capacity = tables.capacity;
        } else {
            problem.bounds.capacity = conditions.capacity;
        }
    }
    return true;
}

// What the first plan could not ship within the bounds, per row and per column.
struct Leftover {
    std::vector<std::int64_t> supply;
    std::vector<std::int64_t> demand;
    std::int64_t total = 0;
};

Leftover LeftoverOf(const BalancedProblem& problem, const Plan& plan) {
    Leftover left{problem.supply, problem.demand, 0};
    auto ship = [&](std::size_t cell, std::int64_t amount) {
        const Cell at = problem.shape.CellOf(cell);
        left.supply[static_cast<std::size_t>(at.row)] -= amount;
        left.demand[static_cast<std::size_t>(at.col)] -= amount;
    };
    plan.amounts.ForEach(ship);
    for (const std::size_t cell : plan.atCapacity) ship(cell, problem.bounds.Limit(cell));
    left.total = Total(left.supply);
    return left;
}

// What the first plan left goes along forbidden routes, at M, cell after
// cell row after row, as the textbook's M-method places it. Without
// capacities every route between a supplier and a consumer both left open
// is forbidden (the first plan would have shipped along any other), so
// nothing is left after; each shipment closes a line, so the plan still
// holds at most rows + cols - 1 cells.
void ShipAlongForbidden(const BalancedProblem& problem, Plan& plan, Leftover& left) {
    const GridShape shape = problem.shape;
    for (int row = 0; row < shape.rows; ++row) {
        std::int64_t& supply = left.supply[static_cast<std::size_t>(row)];
        for (int col = 0; col < shape.cols && supply > 0; ++col) {
            std::int64_t& demand = left.demand[static_cast<std::size_t>(col)];
            const std::size_t cell = shape.Index(row, col);
            if (demand == 0 || !problem.bounds.Forbidden(cell)) continue;
            const std::int64_t amount = std::min(supply, demand);
            plan.amounts.Set(cell, amount);
            plan.occupied[cell] = true;
            supply -= amount;
            demand -= amount;
            left.total -= amount;
        }
    }
}

// The forbidden routes the plan ships along, row after row.
std::vector<std::size_t> ForbiddenShipped(const BalancedProblem& problem, const Plan& plan) {
    std::vector<std::size_t> shipped;
    plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
        if (amount > 0 && problem.bounds.Forbidden(cell)) shipped.push_back(cell);
    });
    std::sort(shipped.begin(), shipped.end());
    return shipped;
}

// Whether the part of some capped route beyond its capacity, at M, would
// lower the cost under the potentials' M parts: a route at its capacity,
// or of capacity 0, whose estimate less M is still positive. The plan is
// then optimal only among plans within the capacities; the bounded method,
// which keeps that part, takes the problem.
bool BeyondCapacityWouldPay(const BalancedProblem& problem, const ImprovedPlan& improved) {
    if (improved.uM.empty() || problem.bounds.capacity.empty()) return false;
    const GridShape shape = problem.shape;
    auto pays = [&](std::size_t cell) {
        const Cell at = shape.CellOf(cell);
        const auto row = static_cast<std::size_t>(at.row);
        const auto col = static_cast<std::size_t>(at.col);
        const WithM estimate{improved.uM[row] + improved.vM[col] - 1, improved.u[row] + improved.v[col]};
        return estimate > WithM{};
    };
    if (std::any_of(improved.plan.atCapacity.begin(), improved.plan.atCapacity.end(), pays)) return true;
    for (std::size_t cell = 0; cell < shape.Cells(); ++cell)
        if (problem.bounds.capacity[cell] == 0 && !problem.bounds.Forbidden(cell) && pays(cell)) return true;
    return false;
}

// A first plan that ships everything within the bounds, from one that left
// some supply unshipped: the textbook's artificial routes, in two phases
// instead of a tariff M. One more supplier and one more consumer are added;
// each row's leftover goes to the added consumer and the added supplier
// covers each column's, along artificial routes of cost 1 (every other
// route costs 0, the added supplier's route to the added consumer
// included). The method of potentials on these costs ships as little as it
// can along artificial routes: nothing when a plan within the bounds
// exists. Its plan without the added lines then starts the method on the
// real costs. Nothing when some supply must go by an artificial route.
std::optional<Plan> WithinBounds(const BalancedProblem& problem, const Plan& first, const Leftover& left,
                                 const SolveOptions& options, int& pivots) {
    const GridShape shape = problem.shape;
    const GridShape wide{shape.rows + 1, shape.cols + 1};
    const int addedRow = shape.rows;
    const int addedCol = shape.cols;
    auto wideCell = [&](std::size_t cell) { return wide.Index(shape.CellOf(cell)); };
    BalancedProblem phase;
    phase.shape = wide;
    phase.cost.StartNarrow();
    phase.cost.resize(wide.Cells(), 0);
    for (int row = 0; row < shape.rows; ++row) phase.cost.Set(wide.Index(row, addedCol), 1);
    for (int col = 0; col < shape.cols; ++col) phase.cost.Set(wide.Index(addedRow, col), 1);
    phase.supply = problem.supply;
    phase.supply.push_back(left.total);
    phase.demand = problem.demand;
    phase.demand.push_back(left.total);
    problem::LargeVector<std::uint8_t> forbidden;
    problem::LargeVector<std::int32_t> capacity;
    // Row by row: the artificial routes are the last cell of each row and the last row.
    auto widened = [&](auto given, auto& wider, auto artificial) {
        wider.assign(wide.Cells(), artificial);
        const auto cols = static_cast<std::size_t>(shape.cols);
        for (int row = 0; row < shape.rows; ++row)
            std::copy_n(&given[shape.Index(row, 0)], cols, &wider[wide.Index(row, 0)]);
    };
    if (!problem.bounds.forbidden.empty()) {
        widened(problem.bounds.forbidden, forbidden, std::uint8_t{0});
        phase.bounds.forbidden = forbidden;
    }
    if (!problem.bounds.capacity.empty()) {
        widened(problem.bounds.capacity, capacity, static_cast<std::int32_t>(RouteBounds::kUncapped));
        phase.bounds.capacity = capacity;
    }
    Plan start;
    start.occupied.assign(wide.Cells(), false);
    start.amounts.Reset(static_cast<std::size_t>(wide.rows + wide.cols));
    auto place = [&](std::size_t cell, std::int64_t amount) {
        start.amounts.Set(cell, amount);
        start.occupied[cell] = true;
    };
    first.amounts.ForEach([&](std::size_t cell, std::int64_t amount) { place(wideCell(cell), amount); });
    for (const std::size_t cell : first.atCapacity) start.atCapacity.push_back(wideCell(cell));
    for (int row = 0; row < shape.rows; ++row)
        if (left.supply[static_cast<std::size_t>(row)] > 0)
            place(wide.Index(row, addedCol), left.supply[static_cast<std::size_t>(row)]);
    for (int col = 0; col < shape.cols; ++col)
        if (left.demand[static_cast<std::size_t>(col)] > 0)
            place(wide.Index(addedRow, col), left.demand[static_cast<std::size_t>(col)]);
    Plan tree = CompleteDegeneratePlan(wide, std::move(start), {addedRow, addedCol}, nullptr, phase.bounds);
    if (tree.amounts.Size() != static_cast<std::size_t>(wide.rows + wide.cols - 1)) return std::nullopt;
    const ImprovedPlan phased = Improve(phase, std::move(tree), options, nullptr);
    pivots += phased.pivots;
    if (PlanTotal(phase.cost, phased.plan.amounts) != 0) return std::nullopt;

    Plan within;
    within.occupied.assign(shape.Cells(), false);
    within.amounts.Reset(static_cast<std::size_t>(shape.rows + shape.cols));
    phased.plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
        const Cell at = wide.CellOf(cell);
        if (at.row == addedRow || at.col == addedCol) return;
        const std::size_t own = shape.Index(at);
        within.amounts.Set(own, amount);
        within.occupied[own] = true;
    });
    for (const std::size_t cell : phased.plan.atCapacity) within.atCapacity.push_back(shape.Index(wide.CellOf(cell)));
    return within;
}

// The solution in the problem's own terms, as the bounded method's would
// be: the tree's cells and the cells at their capacity, a route's minimum
// added back (a route carrying only it is listed outside the tree).
Solution SolutionOf(const problem::Problem& given, const CoreTables& tables, ImprovedPlan& improved) {
    const BalancedProblem& problem = tables.problem;
    const GridShape shape = problem.shape;
    const problem::Conditions& conditions = given.conditions;
    Solution solution;
    solution.enteredRows = given.rows;
    solution.enteredCols = given.cols;
    solution.rows = shape.rows;
    solution.cols = shape.cols;
    solution.balancing = BalancingOf({given.rows, given.cols}, shape);
    // Balanced, before the minimums: the added line takes the same imbalance either way.
    solution.supply.assign(given.supply.begin(), given.supply.end());
    solution.demand.assign(given.demand.begin(), given.demand.end());
    if (problem.addedRow >= 0) solution.supply.push_back(problem.supply.back());
    if (problem.addedCol >= 0) solution.demand.push_back(problem.demand.back());
    const Plan& plan = improved.plan;
    solution.plan.reserve(plan.amounts.Size() + plan.atCapacity.size());
    plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) { solution.plan.push_back({cell, amount, true}); });
    for (const std::size_t cell : plan.atCapacity) solution.plan.push_back({cell, problem.bounds.Limit(cell), false});
    if (!conditions.minimum.empty()) {
        std::vector<bool> listed(shape.Cells(), false);
        for (const PlanCell& cell : solution.plan) listed[cell.cell] = true;
        for (int row = 0; row < given.rows; ++row)
            for (int col = 0; col < given.cols; ++col)
                if (conditions.Minimum(given.Index(row, col)) > 0 && !listed[shape.Index(row, col)])
                    solution.plan.push_back({shape.Index(row, col), 0, false});
    }
    std::sort(solution.plan.begin(), solution.plan.end(),
              [](const PlanCell& a, const PlanCell& b) { return a.cell < b.cell; });
    for (PlanCell& cell : solution.plan) {
        const Cell at = shape.CellOf(cell.cell);
        const bool own = at.row < given.rows && at.col < given.cols;
        if (own) cell.amount += conditions.Minimum(given.Index(at.row, at.col));
        solution.total += static_cast<Int128>(cell.amount) * (tables.sign * problem.Cost(at.row, at.col));
    }
    solution.u = std::move(improved.u);
    solution.v = std::move(improved.v);
    solution.uM = std::move(improved.uM);
    solution.vM = std::move(improved.vM);
    for (auto* values : {&solution.u, &solution.v, &solution.uM, &solution.vM})
        for (auto& value : *values) value *= tables.sign;
    solution.decimals = conditions.decimals;
    solution.maximise = conditions.maximise;
    return solution;
}

}  // namespace

GridShape BalancedShape(const problem::Problem& problem, const std::vector<std::int64_t>& supply,
                        const std::vector<std::int64_t>& demand) {
    const std::int64_t totalSupply = Total(supply);
    const std::int64_t totalDemand = Total(demand);
    return {problem.rows + (totalDemand > totalSupply ? 1 : 0), problem.cols + (totalSupply > totalDemand ? 1 : 0)};
}

std::optional<CoreOutcome> SolveOnCore(const problem::Problem& given, const std::vector<std::int64_t>& supply,
                                       const std::vector<std::int64_t>& demand, const SolveOptions& options) {
    const bool ruleCovered =
        options.entering == EnteringRule::BlockSearch || options.entering == EnteringRule::LargestEstimate;
    if (!ruleCovered) return std::nullopt;
    CoreTables tables;
    if (!LayOut(given, supply, demand, tables)) return std::nullopt;
    BalancedProblem& problem = tables.problem;
    // The first phase keeps forbidden routes closed, and is only taken with capacities.
    const bool capped = !problem.bounds.capacity.empty();

    FirstPlanOutcome first = BuildFirstPlan(problem, options.firstPlan, options.entering, nullptr);
    Leftover left = LeftoverOf(problem, first.plan);
    int pivots = 0;  // of both phases
    if (left.total != 0 && capped) {
        std::optional<Plan> within = WithinBounds(problem, first.plan, left, options, pivots);
        if (!within) return std::nullopt;
        first.plan = std::move(*within);
    }
    problem.bounds.forbiddenAtM = !problem.bounds.forbidden.empty();
    if (left.total != 0 && !capped) ShipAlongForbidden(problem, first.plan, left);
    Plan tree = CompleteDegeneratePlan(problem.shape, std::move(first.plan), first.lastTaken, nullptr, problem.bounds);
    const std::size_t basis = static_cast<std::size_t>(problem.shape.rows + problem.shape.cols - 1);
    if (tree.amounts.Size() != basis) return std::nullopt;
    ImprovedPlan improved = Improve(problem, std::move(tree), options, nullptr);
    if (BeyondCapacityWouldPay(problem, improved)) return std::nullopt;
    CoreOutcome outcome;
    outcome.shape = problem.shape;
    outcome.forbiddenShipped = ForbiddenShipped(problem, improved.plan);
    outcome.solution = SolutionOf(given, tables, improved);
    outcome.solution.pivots = pivots + improved.pivots;
    return outcome;
}

}  // namespace solver
