// The reductions around the bounded method (conditions_solve.h).
#include "conditions_solve.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <string>

#include "bounded_method.h"
#include "phases.h"
#include "problem/number_text.h"
#include "texts/format.h"
#include "texts/russian.h"
#include "texts/solve_conditions.h"

namespace solver {

namespace {

using problem::IntToStr;

SolveOutcome Refused(SolveStatus status, std::string reason) {
    SolveOutcome outcome;
    outcome.status = status;
    outcome.reason = std::move(reason);
    return outcome;
}

// "(2, 3)": a route as the user counts it.
std::string RouteText(GridShape shape, std::size_t cell) {
    const Cell at = shape.CellOf(cell);
    return texts::Format("(%1, %2)", {std::to_string(at.row + 1), std::to_string(at.col + 1)});
}

std::string RouteMessage(const char* pattern, GridShape shape, std::size_t cell, std::initializer_list<std::string> more) {
    const Cell at = shape.CellOf(cell);
    std::vector<std::string> args{std::to_string(at.row + 1), std::to_string(at.col + 1)};
    args.insert(args.end(), more.begin(), more.end());
    switch (args.size()) {
        case 3: return texts::Format(pattern, {args[0], args[1], args[2]});
        case 4: return texts::Format(pattern, {args[0], args[1], args[2], args[3]});
        default: return texts::Format(pattern, {args[0], args[1]});
    }
}

bool ShapeIsWhole(const problem::Problem& problem) {
    if (problem.rows < 1 || problem.cols < 1) return false;
    const GridShape shape{problem.rows, problem.cols};
    return problem.cost.size() == shape.Cells() && problem.supply.size() == static_cast<std::size_t>(problem.rows) &&
           problem.demand.size() == static_cast<std::size_t>(problem.cols);
}

bool AnyNegativeAmount(const problem::Problem& problem) {
    auto negative = [](std::int32_t value) { return value < 0; };
    return std::any_of(problem.supply.begin(), problem.supply.end(), negative) ||
           std::any_of(problem.demand.begin(), problem.demand.end(), negative);
}

template <typename List>
std::optional<std::string> WrongLength(const List& list, std::size_t cells, const char* name) {
    if (list.empty() || list.size() == cells) return std::nullopt;
    return texts::Format(texts::kConditionListLength, {name, std::to_string(list.size()), std::to_string(cells)});
}

// Why the conditions cannot hold as given, or nothing. The lists' lengths
// first (the cells' checks read them), then the cells row after row.
std::optional<std::string> ConditionsFault(const problem::Problem& problem) {
    const problem::Conditions& conditions = problem.conditions;
    const GridShape shape{problem.rows, problem.cols};
    const std::size_t cells = shape.Cells();
    if (conditions.decimals < 0 || conditions.decimals > problem::kMaxDecimals)
        return texts::Format(texts::kTooManyDecimals, {std::to_string(problem::kMaxDecimals)});
    if (auto fault = WrongLength(conditions.forbidden, cells, texts::kForbiddenListName)) return fault;
    if (auto fault = WrongLength(conditions.minimum, cells, texts::kMinimumListName)) return fault;
    if (auto fault = WrongLength(conditions.capacity, cells, texts::kCapacityListName)) return fault;
    if (!conditions.storage.empty() && conditions.storage.size() != static_cast<std::size_t>(problem.rows))
        return texts::Format(texts::kStorageLength,
                             {std::to_string(conditions.storage.size()), std::to_string(problem.rows)});
    if (!conditions.shortage.empty() && conditions.shortage.size() != static_cast<std::size_t>(problem.cols))
        return texts::Format(texts::kShortageLength,
                             {std::to_string(conditions.shortage.size()), std::to_string(problem.cols)});
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::int32_t minimum = conditions.Minimum(cell);
        const std::int32_t capacity = conditions.Capacity(cell);
        if (minimum < 0) return RouteMessage(texts::kNegativeMinimum, shape, cell, {std::to_string(minimum)});
        if (capacity < 0 && capacity != problem::kNoCapacity)
            return RouteMessage(texts::kNegativeCapacity, shape, cell, {std::to_string(capacity)});
        if (minimum > 0 && conditions.Forbidden(cell))
            return RouteMessage(texts::kMinimumOnForbidden, shape, cell, {std::to_string(minimum)});
        if (capacity != problem::kNoCapacity && capacity < minimum)
            return RouteMessage(texts::kCapacityBelowMinimum, shape, cell,
                                {std::to_string(capacity), std::to_string(minimum)});
    }
    return std::nullopt;
}

// The problem after its minimums were shipped, balanced, in cost terms.
struct Reduced {
    BoundedTable table;
    GridShape entered;
    std::vector<std::int64_t> supplyBefore;  // balanced, before the minimums
    std::vector<std::int64_t> demandBefore;
    std::int64_t sign = 1;                   // a tariff in the problem's own terms is sign * cost: -1 for a maximum
};

// Ships the minimums; a line left below zero is named.
std::optional<std::string> ShipMinimums(const problem::Problem& problem, std::vector<std::int64_t>& supply,
                                        std::vector<std::int64_t>& demand) {
    supply.assign(problem.supply.begin(), problem.supply.end());
    demand.assign(problem.demand.begin(), problem.demand.end());
    const problem::Conditions& conditions = problem.conditions;
    if (conditions.minimum.empty()) return std::nullopt;
    std::vector<std::int64_t> fromRow(supply.size(), 0);
    std::vector<std::int64_t> toCol(demand.size(), 0);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) {
            const std::int64_t minimum = conditions.Minimum(problem.Index(row, col));
            fromRow[row] += minimum;
            toCol[col] += minimum;
        }
    for (int row = 0; row < problem.rows; ++row)
        if (fromRow[row] > supply[row])
            return texts::Format(texts::kSupplyBelowMinimums,
                                 {std::to_string(row + 1), IntToStr(supply[row]), IntToStr(fromRow[row])});
    for (int col = 0; col < problem.cols; ++col)
        if (toCol[col] > demand[col])
            return texts::Format(texts::kDemandBelowMinimums,
                                 {std::to_string(col + 1), IntToStr(demand[col]), IntToStr(toCol[col])});
    for (int row = 0; row < problem.rows; ++row) supply[row] -= fromRow[row];
    for (int col = 0; col < problem.cols; ++col) demand[col] -= toCol[col];
    return std::nullopt;
}

Reduced Reduce(const problem::Problem& problem, std::vector<std::int64_t> supply, std::vector<std::int64_t> demand) {
    const problem::Conditions& conditions = problem.conditions;
    const std::int64_t totalSupply = std::accumulate(supply.begin(), supply.end(), std::int64_t{0});
    const std::int64_t totalDemand = std::accumulate(demand.begin(), demand.end(), std::int64_t{0});
    const bool addCol = totalSupply > totalDemand;
    const bool addRow = totalDemand > totalSupply;
    Reduced reduced;
    reduced.entered = {problem.rows, problem.cols};
    BoundedTable& table = reduced.table;
    table.shape = {problem.rows + (addRow ? 1 : 0), problem.cols + (addCol ? 1 : 0)};
    const std::size_t cells = table.shape.Cells();
    table.cost.assign(cells, 0);
    table.capacity.assign(cells, -1);
    table.forbidden.assign(cells, 0);
    reduced.sign = conditions.maximise ? -1 : 1;
    const std::int64_t sign = conditions.maximise ? -1 : 1;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t cell = table.shape.Index(row, col);
            std::int64_t own = 0;
            if (row < problem.rows && col < problem.cols) {
                const std::size_t given = problem.Index(row, col);
                own = problem.cost[given];
                table.cost[cell] = sign * own;
                table.forbidden[cell] = conditions.Forbidden(given) ? 1 : 0;
                const std::int32_t capacity = conditions.Capacity(given);
                if (capacity != problem::kNoCapacity) table.capacity[cell] = capacity - conditions.Minimum(given);
                continue;
            }
            // The added line's tariffs are costs whatever the problem asks:
            // a maximum counts them against its profit.
            const std::int64_t penalty = col >= problem.cols   ? (conditions.storage.empty() ? 0 : conditions.storage[row])
                                         : conditions.shortage.empty() ? 0
                                                                       : conditions.shortage[col];
            table.cost[cell] = penalty;
        }
    reduced.supplyBefore.assign(problem.supply.begin(), problem.supply.end());
    reduced.demandBefore.assign(problem.demand.begin(), problem.demand.end());
    if (addRow) {
        supply.push_back(totalDemand - totalSupply);
        reduced.supplyBefore.push_back(totalDemand - totalSupply);
    }
    if (addCol) {
        demand.push_back(totalSupply - totalDemand);
        reduced.demandBefore.push_back(totalSupply - totalDemand);
    }
    table.supply = std::move(supply);
    table.demand = std::move(demand);
    return reduced;
}

// The minimum of a cell of the balanced table, 0 on the added line.
std::int64_t MinimumAt(const problem::Problem& problem, GridShape balanced, std::size_t cell) {
    const Cell at = balanced.CellOf(cell);
    if (at.row >= problem.rows || at.col >= problem.cols) return 0;
    return problem.conditions.Minimum(problem.Index(at.row, at.col));
}

void RecordConditions(const problem::Problem& problem, const Reduced& reduced, SolveRecord& record) {
    const BoundedTable& table = reduced.table;
    const problem::Conditions& conditions = problem.conditions;
    record.enteredRows = problem.rows;
    record.enteredCols = problem.cols;
    record.rows = table.shape.rows;
    record.cols = table.shape.cols;
    record.detailed = problem.rows <= SolveRecord::kDetailedLimit && problem.cols <= SolveRecord::kDetailedLimit;
    record.totalSupply = std::accumulate(table.supply.begin(), table.supply.begin() + problem.rows, std::int64_t{0});
    record.totalDemand = std::accumulate(table.demand.begin(), table.demand.begin() + problem.cols, std::int64_t{0});
    record.balancing = BalancingOf({problem.rows, problem.cols}, table.shape);
    record.imbalance = record.totalSupply > record.totalDemand ? record.totalSupply - record.totalDemand
                                                               : record.totalDemand - record.totalSupply;
    record.cost.resize(table.cost.size());
    std::transform(table.cost.begin(), table.cost.end(), record.cost.begin(),
                   [&](std::int64_t cost) { return static_cast<std::int32_t>(reduced.sign * cost); });
    record.supply = table.supply;
    record.demand = table.demand;

    ConditionsRecord& kept = record.conditions;
    kept.any = true;
    kept.maximise = conditions.maximise;
    kept.decimals = conditions.decimals;
    if (!conditions.forbidden.empty()) kept.forbidden = table.forbidden;
    if (!conditions.capacity.empty()) kept.capacity = table.capacity;
    if (!conditions.minimum.empty()) {
        kept.minimum.assign(conditions.minimum.begin(), conditions.minimum.end());
        kept.supplyBeforeMinimum = reduced.supplyBefore;
        kept.demandBeforeMinimum = reduced.demandBefore;
    }
    kept.addedLineHasTariffs = record.balancing != Balancing::Balanced &&
                               (record.balancing == Balancing::AddedConsumer ? !conditions.storage.empty()
                                                                             : !conditions.shortage.empty());
}

// The routes an optimum still ships beyond their bounds, "(2, 3), (4, 1)",
// forbidden ones when there are any (they are the cause the user is told).
// The routes the plan ships along beyond the conditions: forbidden ones,
// or ones beyond their capacity; a longer list tells no more.
std::vector<CellPosition> OverflowCells(const BoundedTable& table, const BoundedPlan& plan, bool forbiddenOnes) {
    constexpr std::size_t kNamedAtMost = 5;
    std::vector<CellPosition> cells;
    for (std::size_t cell : plan.overflowCells) {
        if ((table.forbidden[cell] != 0) != forbiddenOnes) continue;
        if (cells.size() == kNamedAtMost) break;
        cells.push_back(table.shape.CellOf(cell));
    }
    return cells;
}

std::string OverflowRoutes(const BoundedTable& table, const BoundedPlan& plan, bool forbiddenOnes) {
    std::string text;
    for (const CellPosition& cell : OverflowCells(table, plan, forbiddenOnes)) {
        if (!text.empty()) text += ", ";
        text += RouteText(table.shape, table.shape.Index(cell));
    }
    return text;
}

bool OverflowsForbidden(const BoundedTable& table, const BoundedPlan& plan) {
    return std::any_of(plan.overflowCells.begin(), plan.overflowCells.end(),
                       [&](std::size_t cell) { return table.forbidden[cell] != 0; });
}

std::optional<std::string> Infeasibility(const BoundedTable& table, const BoundedPlan& plan) {
    bool overForbidden = false;
    bool overCapacity = false;
    for (std::size_t cell : plan.overflowCells) {
        (table.forbidden[cell] != 0 ? overForbidden : overCapacity) = true;
    }
    if (overForbidden) return texts::Format(texts::kNoPlanWithoutForbidden, {OverflowRoutes(table, plan, true)});
    if (overCapacity) return texts::Format(texts::kNoPlanWithinCapacities, {OverflowRoutes(table, plan, false)});
    return std::nullopt;
}

// The cells outside the tree whose estimate is 0 (free ones, and ones at
// their capacity): another plan of the same total exists through each.
std::vector<CellPosition> ZeroEstimates(const BoundedTable& table, const BoundedPlan& plan) {
    std::vector<CellPosition> zeros;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t cell = table.shape.Index(row, col);
            if (plan.inTree[cell] || table.forbidden[cell] || table.capacity[cell] == 0) continue;
            const WithM estimate{plan.u[row].m + plan.v[col].m, plan.u[row].number + plan.v[col].number - table.cost[cell]};
            if (estimate == WithM{}) zeros.push_back({row, col});
        }
    return zeros;
}

Solution SolutionOf(const problem::Problem& problem, const Reduced& reduced, const BoundedPlan& plan) {
    const BoundedTable& table = reduced.table;
    const std::int64_t sign = problem.conditions.maximise ? -1 : 1;
    Solution solution;
    solution.enteredRows = problem.rows;
    solution.enteredCols = problem.cols;
    solution.rows = table.shape.rows;
    solution.cols = table.shape.cols;
    solution.balancing = BalancingOf({problem.rows, problem.cols}, table.shape);
    solution.supply = reduced.supplyBefore;
    solution.demand = reduced.demandBefore;
    for (std::size_t cell = 0; cell < table.shape.Cells(); ++cell) {
        const std::int64_t amount = plan.amount[cell] + MinimumAt(problem, table.shape, cell);
        if (amount == 0 && !plan.inTree[cell]) continue;
        solution.plan.push_back({cell, amount, plan.inTree[cell] != 0});
        solution.total += static_cast<Int128>(amount) * (reduced.sign * table.cost[cell]);
    }
    bool anyM = false;
    for (const WithM& value : plan.u) {
        solution.u.push_back(sign * value.number);
        solution.uM.push_back(sign * value.m);
        anyM = anyM || value.m != 0;
    }
    for (const WithM& value : plan.v) {
        solution.v.push_back(sign * value.number);
        solution.vM.push_back(sign * value.m);
        anyM = anyM || value.m != 0;
    }
    if (!anyM) {
        solution.uM.clear();
        solution.vM.clear();
    }
    solution.pivots = plan.pivots;
    solution.decimals = problem.conditions.decimals;
    solution.maximise = problem.conditions.maximise;
    return solution;
}

// The rule the bounded method takes: the text order compares estimates as
// text, which has no meaning with an M part, so the largest estimate stands
// for it (bounded_method.h).
EnteringRule BoundedRule(EnteringRule requested, GridShape balanced) {
    const EnteringRule rule = ResolveRule(requested, balanced.rows, balanced.cols);
    return rule == EnteringRule::TextOrder ? EnteringRule::LargestEstimate : rule;
}

// The balanced problem of the reduced table for the one method of
// potentials: its costs narrow where they fit, the bounds only where given.
BalancedProblem CoreProblem(const problem::Problem& given, const BoundedTable& table) {
    BalancedProblem problem;
    problem.shape = table.shape;
    problem.cost.StartNarrow();
    problem.cost.reserve(table.cost.size());
    for (const std::int64_t cost : table.cost) problem.cost.push_back(static_cast<std::int32_t>(cost));
    problem.supply = table.supply;
    problem.demand = table.demand;
    problem.addedRow = table.shape.rows > given.rows ? given.rows : -1;
    problem.addedCol = table.shape.cols > given.cols ? given.cols : -1;
    if (!given.conditions.forbidden.empty()) problem.bounds.forbidden = table.forbidden;
    if (!given.conditions.capacity.empty()) problem.bounds.capacity = table.capacity;
    return problem;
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
    left.total = std::accumulate(left.supply.begin(), left.supply.end(), std::int64_t{0});
    return left;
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
    std::vector<std::uint8_t> forbidden;
    std::vector<std::int64_t> capacity;
    if (!problem.bounds.forbidden.empty()) {
        forbidden.assign(wide.Cells(), 0);
        for (std::size_t cell = 0; cell < shape.Cells(); ++cell) forbidden[wideCell(cell)] = problem.bounds.forbidden[cell];
        phase.bounds.forbidden = forbidden;
    }
    if (!problem.bounds.capacity.empty()) {
        capacity.assign(wide.Cells(), RouteBounds::kUncapped);
        for (std::size_t cell = 0; cell < shape.Cells(); ++cell) capacity[wideCell(cell)] = problem.bounds.capacity[cell];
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

// The one method of potentials with the routes' bounds as options, where
// it covers the problem: block search from the minimum element's plan, no
// account kept, and a plan within the bounds that completes to a tree
// without a forbidden route, so that no potential ever needs an M part.
// Nothing where it does not; the bounded method solves those.
std::optional<BoundedPlan> SolveOnCore(const problem::Problem& given, const Reduced& reduced,
                                       const SolveOptions& options) {
    if (options.entering != EnteringRule::BlockSearch || options.firstPlan != FirstPlanMethod::MinimumElement)
        return std::nullopt;
    const BoundedTable& table = reduced.table;
    const auto fitsCost = [](std::int64_t cost) { return cost >= INT32_MIN && cost <= INT32_MAX; };
    if (!std::all_of(table.cost.begin(), table.cost.end(), fitsCost)) return std::nullopt;
    const BalancedProblem problem = CoreProblem(given, table);

    FirstPlanOutcome first = BuildFirstPlan(problem, options.firstPlan, options.entering, nullptr);
    const Leftover left = LeftoverOf(problem, first.plan);
    int pivots = 0;  // of both phases
    if (left.total != 0) {
        std::optional<Plan> within = WithinBounds(problem, first.plan, left, options, pivots);
        if (!within) return std::nullopt;
        first.plan = std::move(*within);
    }
    Plan tree = CompleteDegeneratePlan(problem.shape, std::move(first.plan), first.lastTaken, nullptr, problem.bounds);
    const std::size_t basis = static_cast<std::size_t>(problem.shape.rows + problem.shape.cols - 1);
    if (tree.amounts.Size() != basis) return std::nullopt;
    ImprovedPlan improved = Improve(problem, std::move(tree), options, nullptr);

    BoundedPlan plan;
    const std::size_t cells = table.shape.Cells();
    plan.amount.assign(cells, 0);
    plan.inTree.assign(cells, 0);
    improved.plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
        plan.amount[cell] = amount;
        plan.inTree[cell] = 1;
    });
    for (const std::size_t cell : improved.plan.atCapacity) plan.amount[cell] = problem.bounds.Limit(cell);
    for (const std::int64_t value : improved.u) plan.u.push_back({0, value});
    for (const std::int64_t value : improved.v) plan.v.push_back({0, value});
    plan.pivots = pivots + improved.pivots;
    return plan;
}

}  // namespace

SolveOutcome SolveWithConditions(const problem::Problem& problem, const SolveOptions& asked, SolveRecord* record) {
    if (!ShapeIsWhole(problem)) return Refused(SolveStatus::BadShape, texts::kBadShape);
    if (AnyNegativeAmount(problem)) return Refused(SolveStatus::NegativeAmount, texts::kNegativeAmount);
    if (auto fault = ConditionsFault(problem)) return Refused(SolveStatus::BadConditions, *fault);
    if (record) *record = SolveRecord{};
    std::vector<std::int64_t> supply, demand;
    if (auto fault = ShipMinimums(problem, supply, demand)) return Refused(SolveStatus::NoFeasiblePlan, *fault);
    const Reduced reduced = Reduce(problem, std::move(supply), std::move(demand));
    SolveOptions options = asked;
    options.entering = BoundedRule(options.entering, reduced.table.shape);
    if (record) {
        RecordConditions(problem, reduced, *record);
        record->rule = options.entering;
    }
    const int termsSign = problem.conditions.maximise ? -1 : 1;
    std::optional<BoundedPlan> onCore = record ? std::nullopt : SolveOnCore(problem, reduced, options);
    const BoundedPlan plan = onCore ? std::move(*onCore) : SolveBounded(reduced.table, options, termsSign, record);
    SolveOutcome outcome;
    outcome.solution = SolutionOf(problem, reduced, plan);
    if (record) {
        record->total = outcome.solution.total;
        PlanTable& final = record->finalPlan;
        final.amount = plan.amount;
        final.occupied = plan.inTree;
        for (std::size_t cell = 0; cell < final.amount.size(); ++cell)
            final.amount[cell] += MinimumAt(problem, reduced.table.shape, cell);
        record->zeroEstimates = ZeroEstimates(reduced.table, plan);
    }
    if (auto fault = Infeasibility(reduced.table, plan)) {
        if (record) record->conditions.infeasible = true;
        SolveOutcome refused = Refused(SolveStatus::NoFeasiblePlan, *fault);
        refused.overForbidden = OverflowsForbidden(reduced.table, plan);
        refused.overRoutes = OverflowCells(reduced.table, plan, refused.overForbidden);
        return refused;
    }
    return outcome;
}

}  // namespace solver
