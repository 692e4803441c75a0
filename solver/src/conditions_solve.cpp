// The reductions around the bounded method (conditions_solve.h).
#include "conditions_solve.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "account_on_core.h"
#include "bounded_method.h"
#include "conditions_on_core.h"
#include "problem/number_text.h"
#include "texts/format.h"
#include "texts/russian.h"
#include "texts/solve_conditions.h"

namespace solver {

namespace {

using problem::IntToStr;

// Builds a refusal carrying only the status and the reason; the solution and the route lists stay
// at their defaults.
SolveOutcome Refused(SolveStatus status, std::string reason) {
    SolveOutcome outcome;
    outcome.status = status;
    outcome.reason = std::move(reason);
    return outcome;
}

// "(2, 3)": a route as the user counts it.
std::string RouteText(GridShape shape, std::size_t cell) {
    // CellOf splits the flat row-major index into row and column; both get 1 added because the
    // user counts routes from one.
    const Cell at = shape.CellOf(cell);
    return texts::Format("(%1, %2)", {std::to_string(at.row + 1), std::to_string(at.col + 1)});
}

// The row and the column fill %1 and %2, and any extra values follow as %3 and %4. The switch
// covers zero, one or two extras: for example, the capacity-below-minimum message passes two
// extras, giving four arguments.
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

// Needs at least one row and one column, as many costs as the shape has cells, one supply per row
// and one demand per column. Every later check indexes these lists by that shape.
bool ShapeIsWhole(const problem::Problem& problem) {
    if (problem.rows < 1 || problem.cols < 1) return false;
    const GridShape shape{problem.rows, problem.cols};
    return problem.cost.size() == shape.Cells() && problem.supply.size() == static_cast<std::size_t>(problem.rows) &&
           problem.demand.size() == static_cast<std::size_t>(problem.cols);
}

// Only supplies and demands are checked here; costs may be negative.
bool AnyNegativeAmount(const problem::Problem& problem) {
    auto negative = [](std::int32_t value) { return value < 0; };
    return std::any_of(problem.supply.begin(), problem.supply.end(), negative) ||
           std::any_of(problem.demand.begin(), problem.demand.end(), negative);
}

template <typename List>
std::optional<std::string> WrongLength(const List& list, std::size_t cells, const char* name) {
    // An empty list means the condition was not given at all, so it passes. A given list needs one
    // entry per cell.
    if (list.empty() || list.size() == cells) return std::nullopt;
    return texts::Format(texts::kConditionListLength, {name, std::to_string(list.size()), std::to_string(cells)});
}

// Why the conditions cannot hold as given, or nothing. The lists' lengths
// first (the cells' checks read them), then the cells row after row.
std::optional<std::string> ConditionsFault(const problem::Problem& problem) {
    const problem::Conditions& conditions = problem.conditions;
    const GridShape shape{problem.rows, problem.cols};
    const std::size_t cells = shape.Cells();
    // The decimals are checked before any list, so a problem with both faults is told about its
    // decimals.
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
    // The first faulty cell in row-major order is the one reported. Within a cell the order is:
    // negative minimum, negative capacity, minimum on a forbidden route, then capacity below
    // minimum.
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::int32_t minimum = conditions.Minimum(cell);
        const std::int32_t capacity = conditions.Capacity(cell);
        if (minimum < 0) return RouteMessage(texts::kNegativeMinimum, shape, cell, {std::to_string(minimum)});
        // The no-capacity marker is not treated as a negative capacity, whatever its value.
        if (capacity < 0 && capacity != problem::kNoCapacity)
            return RouteMessage(texts::kNegativeCapacity, shape, cell, {std::to_string(capacity)});
        if (minimum > 0 && conditions.Forbidden(cell))
            return RouteMessage(texts::kMinimumOnForbidden, shape, cell, {std::to_string(minimum)});
        // A capacity equal to its minimum is allowed and leaves 0 for the method. For example,
        // capacity 3 with minimum 5 is refused, and the message names both numbers.
        if (capacity != problem::kNoCapacity && capacity < minimum)
            return RouteMessage(texts::kCapacityBelowMinimum, shape, cell,
                                {std::to_string(capacity), std::to_string(minimum)});
    }
    return std::nullopt;
}

// The problem after its minimums were shipped, balanced, in cost terms.
struct Reduced {
    // Costs are in cost terms (profits negated for a maximum); capacities are already reduced by
    // the minimums.
    BoundedTable table;
    // The shape as the user entered it, without the added line.
    GridShape entered;
    // Also holds the added line's amount when one is added, so the lists match the balanced table.
    std::vector<std::int64_t> supplyBefore;  // balanced, before the minimums
    std::vector<std::int64_t> demandBefore;
    std::int64_t sign = 1;                   // a tariff in the problem's own terms is sign * cost: -1 for a maximum
};

// Ships the minimums; a line left below zero is named.
std::optional<std::string> ShipMinimums(const problem::Problem& problem, std::vector<std::int64_t>& supply,
                                        std::vector<std::int64_t>& demand) {
    // Both lists are filled even when there are no minimums, so the caller always gets the amounts
    // back.
    supply.assign(problem.supply.begin(), problem.supply.end());
    demand.assign(problem.demand.begin(), problem.demand.end());
    const problem::Conditions& conditions = problem.conditions;
    if (conditions.minimum.empty()) return std::nullopt;
    // Each route's minimum is charged to its row and to its column at once.
    std::vector<std::int64_t> fromRow(supply.size(), 0);
    std::vector<std::int64_t> toCol(demand.size(), 0);
    for (int row = 0; row < problem.rows; ++row)
        for (int col = 0; col < problem.cols; ++col) {
            const std::int64_t minimum = conditions.Minimum(problem.Index(row, col));
            fromRow[row] += minimum;
            toCol[col] += minimum;
        }
    // Every row is checked before any column, so a short supply is named ahead of a short demand.
    // For example, supply 10 against row minimums 4 and 7 (11 in all) is refused.
    for (int row = 0; row < problem.rows; ++row)
        if (fromRow[row] > supply[row])
            return texts::Format(texts::kSupplyBelowMinimums,
                                 {std::to_string(row + 1), IntToStr(supply[row]), IntToStr(fromRow[row])});
    for (int col = 0; col < problem.cols; ++col)
        if (toCol[col] > demand[col])
            return texts::Format(texts::kDemandBelowMinimums,
                                 {std::to_string(col + 1), IntToStr(demand[col]), IntToStr(toCol[col])});
    // Only after both checks pass are the amounts reduced: supply 10 with row minimums 4 and 5
    // leaves 1.
    for (int row = 0; row < problem.rows; ++row) supply[row] -= fromRow[row];
    for (int col = 0; col < problem.cols; ++col) demand[col] -= toCol[col];
    return std::nullopt;
}

// The supply and demand come in after the minimums are shipped and are moved into the table.
Reduced Reduce(const problem::Problem& problem, std::vector<std::int64_t> supply, std::vector<std::int64_t> demand) {
    const problem::Conditions& conditions = problem.conditions;
    const std::int64_t totalSupply = std::accumulate(supply.begin(), supply.end(), std::int64_t{0});
    const std::int64_t totalDemand = std::accumulate(demand.begin(), demand.end(), std::int64_t{0});
    // Each minimum leaves one supply and one demand by the same amount, so the difference of the
    // totals equals the original one. At most one of addCol and addRow is true, so the added row
    // and the added column never meet in a corner cell.
    const bool addCol = totalSupply > totalDemand;
    const bool addRow = totalDemand > totalSupply;
    Reduced reduced;
    reduced.entered = {problem.rows, problem.cols};
    BoundedTable& table = reduced.table;
    table.shape = {problem.rows + (addRow ? 1 : 0), problem.cols + (addCol ? 1 : 0)};
    const std::size_t cells = table.shape.Cells();
    table.cost.assign(cells, 0);
    // -1 marks a cell with no capacity. It is kept where none is given and on every cell of the
    // added line.
    table.capacity.assign(cells, -1);
    table.forbidden.assign(cells, 0);
    reduced.sign = conditions.maximise ? -1 : 1;
    const std::int64_t sign = conditions.maximise ? -1 : 1;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t cell = table.shape.Index(row, col);
            std::int64_t own = 0;
            // A cell of the entered table; every other cell belongs to the added line.
            if (row < problem.rows && col < problem.cols) {
                const std::size_t given = problem.Index(row, col);
                own = problem.cost[given];
                table.cost[cell] = sign * own;
                table.forbidden[cell] = conditions.Forbidden(given) ? 1 : 0;
                const std::int32_t capacity = conditions.Capacity(given);
                // The method sees only what is left above the minimum: capacity 8 with minimum 3
                // gives 5.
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
    // The amounts as given, before the minimums; the balancing difference is appended below so the
    // lengths match the table.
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
    // Cells of the added line, past the entered rows or columns, carry no minimum.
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
    // The totals run over the entered lines only, excluding the added line, and are taken after
    // the minimums were shipped.
    record.totalSupply = std::accumulate(table.supply.begin(), table.supply.begin() + problem.rows, std::int64_t{0});
    record.totalDemand = std::accumulate(table.demand.begin(), table.demand.begin() + problem.cols, std::int64_t{0});
    record.balancing = BalancingOf({problem.rows, problem.cols}, table.shape);
    record.imbalance = record.totalSupply > record.totalDemand ? record.totalSupply - record.totalDemand
                                                               : record.totalDemand - record.totalSupply;
    record.cost.resize(table.cost.size());
    // The costs go back to the problem's terms by the sign. For a maximum this negates every cell,
    // the added line's tariffs included.
    std::transform(table.cost.begin(), table.cost.end(), record.cost.begin(),
                   [&](std::int64_t cost) { return static_cast<std::int32_t>(reduced.sign * cost); });
    record.supply = table.supply;
    record.demand = table.demand;

    ConditionsRecord& kept = record.conditions;
    kept.any = true;
    kept.maximise = conditions.maximise;
    kept.decimals = conditions.decimals;
    // Each list goes into the record only when the problem gave it, so an empty list there means
    // the condition was absent.
    if (!conditions.forbidden.empty()) kept.forbidden = table.forbidden;
    if (!conditions.capacity.empty()) kept.capacity = table.capacity;
    if (!conditions.minimum.empty()) {
        kept.minimum.assign(conditions.minimum.begin(), conditions.minimum.end());
        kept.supplyBeforeMinimum = reduced.supplyBefore;
        kept.demandBeforeMinimum = reduced.demandBefore;
    }
    // An added consumer (column) is charged storage tariffs and an added supplier (row) shortage
    // tariffs. The flag is set only when the matching list was given.
    kept.addedLineHasTariffs = record.balancing != Balancing::Balanced &&
                               (record.balancing == Balancing::AddedConsumer ? !conditions.storage.empty()
                                                                             : !conditions.shortage.empty());
}

// The refusal of an optimum that still ships beyond the bounds (cells of
// the balanced table, row after row), or nothing when it ships along none.
// The routes are named as "(2, 3), (4, 1)": forbidden ones when there are
// any (they are the cause the user is told), else the ones beyond their
// capacity; a longer list than five tells no more.
template <typename IsForbidden>
std::optional<SolveOutcome> RefusedBeyondBounds(GridShape shape, const std::vector<std::size_t>& overflowCells,
                                                IsForbidden isForbidden) {
    if (overflowCells.empty()) return std::nullopt;
    // A single forbidden cell among the overflows makes the refusal about forbidden routes.
    const bool overForbidden = std::any_of(overflowCells.begin(), overflowCells.end(), isForbidden);
    constexpr std::size_t kNamedAtMost = 5;
    std::vector<CellPosition> named;
    std::string routes;
    for (const std::size_t cell : overflowCells) {
        // Only cells of the chosen kind are named. For example, forbidden overflows at cells 2 and
        // 7 plus a capacity overflow at 4 name only 2 and 7.
        if (isForbidden(cell) != overForbidden) continue;
        // Both the text and the positions stop at five routes.
        if (named.size() == kNamedAtMost) break;
        named.push_back(shape.CellOf(cell));
        if (!routes.empty()) routes += ", ";
        routes += RouteText(shape, cell);
    }
    SolveOutcome refused = Refused(
        SolveStatus::NoFeasiblePlan,
        texts::Format(overForbidden ? texts::kNoPlanWithoutForbidden : texts::kNoPlanWithinCapacities, {routes}));
    refused.overForbidden = overForbidden;
    refused.overRoutes = std::move(named);
    return refused;
}

// The cells outside the tree whose estimate is 0 (free ones, and ones at
// their capacity): another plan of the same total exists through each.
std::vector<CellPosition> ZeroEstimates(const BoundedTable& table, const BoundedPlan& plan) {
    std::vector<CellPosition> zeros;
    for (int row = 0; row < table.shape.rows; ++row)
        for (int col = 0; col < table.shape.cols; ++col) {
            const std::size_t cell = table.shape.Index(row, col);
            // Cells in the tree, forbidden cells and cells of capacity 0 are skipped and are never
            // listed.
            if (plan.inTree[cell] || table.forbidden[cell] || table.capacity[cell] == 0) continue;
            // The estimate is u + v - cost with the M parts added separately. A cell counts as
            // zero only when both the M part and the number are 0.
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
        // The minimums are added back, so the plan is in the user's amounts.
        const std::int64_t amount = plan.amount[cell] + MinimumAt(problem, table.shape, cell);
        // A cell is kept when it ships something or is in the tree, so a zero shipment that
        // completes the tree stays in the plan.
        if (amount == 0 && !plan.inTree[cell]) continue;
        solution.plan.push_back({cell, amount, plan.inTree[cell] != 0});
        // The product is widened to 128 bits before summing, and the sign turns the total back
        // into the problem's terms.
        solution.total += static_cast<Int128>(amount) * (reduced.sign * table.cost[cell]);
    }
    // Potentials are turned into the problem's terms by the sign. For a maximum, u + v then equals
    // the profit on the tree.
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
    // When no potential has an M part, both M lists are left empty, so an empty list tells the
    // reader there is no M.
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

// A recorded run goes to the one method when it tells the account exactly
// as the bounded method would (account_on_core.h); the rest, and every
// run without a record that the core gave up, to the bounded method.
BoundedPlan SolveRecordedOrBounded(const BoundedTable& table, const SolveOptions& options, int termsSign,
                                   SolveRecord* record, RecordedBy recordedBy, bool* toldOnCore) {
    // Only a recorded run that allows it tries the one method first. If that gives nothing back,
    // the bounded method writes the record instead.
    if (record && recordedBy == RecordedBy::OneMethodWhereItCan)
        if (std::optional<BoundedPlan> told = SolveRecordedOnCore(table, options, termsSign, *record)) {
            // The flag is only ever set to true here; the caller has already reset it.
            if (toldOnCore) *toldOnCore = true;
            return std::move(*told);
        }
    return SolveBounded(table, options, termsSign, record);
}

}  // namespace

SolveOutcome SolveWithConditions(const problem::Problem& problem, const SolveOptions& asked, SolveRecord* record,
                                 RecordedBy recordedBy, bool* toldOnCore) {
    // The flag is reset before any check, so every early return leaves it false.
    if (toldOnCore) *toldOnCore = false;
    // The shape is checked first because every later check indexes the lists by it.
    if (!ShapeIsWhole(problem)) return Refused(SolveStatus::BadShape, texts::kBadShape);
    if (AnyNegativeAmount(problem)) return Refused(SolveStatus::NegativeAmount, texts::kNegativeAmount);
    if (auto fault = ConditionsFault(problem)) return Refused(SolveStatus::BadConditions, *fault);
    // The record is cleared only once the input passes its checks. A refusal for bad input leaves
    // the record untouched, while a refusal over minimums leaves it empty.
    if (record) *record = SolveRecord{};
    std::vector<std::int64_t> supply, demand;
    if (auto fault = ShipMinimums(problem, supply, demand)) return Refused(SolveStatus::NoFeasiblePlan, *fault);
    if (!record) {
        SolveOptions options = asked;
        // The table is not built yet, so the rule is resolved on the shape that balancing would
        // give.
        options.entering = BoundedRule(options.entering, BalancedShape(problem, supply, demand));
        if (std::optional<CoreOutcome> solved = SolveOnCore(problem, supply, demand, options)) {
            // The core's list holds only forbidden routes, so each listed cell counts as
            // forbidden.
            const auto forbidden = [](std::size_t) { return true; };  // the core names forbidden routes only
            if (auto refused = RefusedBeyondBounds(solved->shape, solved->forbiddenShipped, forbidden)) return *refused;
            SolveOutcome outcome;
            outcome.solution = std::move(solved->solution);
            return outcome;
        }
    }
    // Reached by every recorded run, and by every unrecorded run the core gave up.
    const Reduced reduced = Reduce(problem, std::move(supply), std::move(demand));
    SolveOptions options = asked;
    options.entering = BoundedRule(options.entering, reduced.table.shape);
    if (record) {
        RecordConditions(problem, reduced, *record);
        record->rule = options.entering;
    }
    // Passed to the methods so that the account they record is told in the problem's terms.
    const int termsSign = problem.conditions.maximise ? -1 : 1;
    const BoundedPlan plan = SolveRecordedOrBounded(reduced.table, options, termsSign, record, recordedBy, toldOnCore);
    SolveOutcome outcome;
    outcome.solution = SolutionOf(problem, reduced, plan);
    if (record) {
        record->total = outcome.solution.total;
        PlanTable& final = record->finalPlan;
        final.amount = plan.amount;
        final.occupied = plan.inTree;
        // The recorded final plan gets its minimums back, like the solution.
        for (std::size_t cell = 0; cell < final.amount.size(); ++cell)
            final.amount[cell] += MinimumAt(problem, reduced.table.shape, cell);
        record->zeroEstimates = ZeroEstimates(reduced.table, plan);
    }
    // Only table cells marked forbidden count, so the refusal names forbidden routes when any
    // overflow lies on one.
    const auto forbidden = [&](std::size_t cell) { return reduced.table.forbidden[cell] != 0; };
    if (auto refused = RefusedBeyondBounds(reduced.table.shape, plan.overflowCells, forbidden)) {
        // On a refusal the solution built above is dropped. The record keeps its final plan and is
        // marked infeasible.
        if (record) record->conditions.infeasible = true;
        return *refused;
    }
    return outcome;
}

}  // namespace solver
