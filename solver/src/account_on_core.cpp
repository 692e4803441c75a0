// A recorded solve of a problem with conditions on the one method of
// potentials, told as the bounded method tells it (account_on_core.h).
#include "account_on_core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>

#include "phases.h"
#include "potentials_method.h"
#include "pricing_rule.h"
#include "solver/first_plans.h"

namespace solver {

namespace {

constexpr std::int64_t kUncapped = RouteBounds::kUncapped;

// A cell's number in the lists of cells kept here: half the memory of a
// size_t, and a table of more cells than it counts is left to the bounded
// method (SolveRecordedOnCore).
using CellIndex = std::uint32_t;

// The balanced table in the core's terms: narrow costs, and both lists of
// bounds always given, so that every pivot is a bounded one and recorded so.
struct CoreLayout {
    BalancedProblem problem;
    std::vector<std::int32_t> capacity;
};

// False when some cost does not fit 32 bits (a negated profit of -2^31).
bool LayOut(const BoundedTable& table, CoreLayout& layout) {
    BalancedProblem& problem = layout.problem;
    problem.shape = table.shape;
    problem.cost.StartNarrow();
    problem.cost.reserve(table.cost.size());
    for (const std::int64_t cost : table.cost) {
        if (cost < std::numeric_limits<std::int32_t>::min() || cost > std::numeric_limits<std::int32_t>::max())
            return false;
        problem.cost.push_back(static_cast<std::int32_t>(cost));
    }
    problem.supply = table.supply;
    problem.demand = table.demand;
    // Capacities less the minimums of 32-bit capacities: they fit.
    layout.capacity.assign(table.capacity.begin(), table.capacity.end());
    problem.bounds.capacity = layout.capacity;
    problem.bounds.forbidden = table.forbidden;
    return true;
}

// The route's bound in the bounded method's terms: 0 for a forbidden route.
std::int64_t BoundOf(const BoundedTable& table, std::size_t cell) {
    return table.forbidden[cell] != 0 ? 0 : table.capacity[cell];
}

// The first plan and its tree as the bounded method builds them.
struct TextbookStart {
    std::vector<std::int64_t> amount;    // per cell
    std::vector<std::uint8_t> inTree;    // per cell
    std::vector<FirstPlanStep> steps;
    std::vector<ZeroShipment> zeros;
    int occupiedInFirstPlan = 0;
    std::vector<VogelChoice> vogelChoices;      // by Vogel's approximation, detailed records
    std::vector<std::uint8_t> preferenceMarks;  // by double preference, detailed records
};

// The routes that can carry something, by tariff, of equal tariffs row
// after row. Few distinct tariffs (the usual table) are counted into place:
// a sort was a tenth of a recorded solve at 1000 x 1000.
std::vector<CellIndex> CheapestFirst(const BoundedTable& table) {
    std::vector<CellIndex> order;
    order.reserve(table.shape.Cells());
    for (std::size_t cell = 0; cell < table.shape.Cells(); ++cell)
        if (BoundOf(table, cell) != 0) order.push_back(static_cast<CellIndex>(cell));
    if (order.empty()) return order;
    const auto [low, high] = std::minmax_element(order.begin(), order.end(), [&](CellIndex a, CellIndex b) {
        return table.cost[a] < table.cost[b];
    });
    const std::int64_t lowest = table.cost[*low];
    const auto span = static_cast<std::uint64_t>(table.cost[*high] - lowest);
    if (span > 4 * order.size()) {
        std::stable_sort(order.begin(), order.end(),
                         [&](CellIndex a, CellIndex b) { return table.cost[a] < table.cost[b]; });
        return order;
    }
    // Where each tariff's cells begin in the order.
    std::vector<CellIndex> begins(static_cast<std::size_t>(span) + 2, 0);
    for (const CellIndex cell : order) ++begins[static_cast<std::size_t>(table.cost[cell] - lowest) + 1];
    std::partial_sum(begins.begin(), begins.end(), begins.begin());
    std::vector<CellIndex> sorted(order.size());
    for (const CellIndex cell : order) sorted[begins[static_cast<std::size_t>(table.cost[cell] - lowest)]++] = cell;
    return sorted;
}

// The cheapest route that can carry something first; of equal tariffs the
// first row after row, as a textbook reads the table. False when some
// supply is left that only a forbidden route or one beyond its capacity
// could take (at the tariff M).
bool TakeCheapestFirst(const BoundedTable& table, TextbookStart& start) {
    const std::size_t cells = table.shape.Cells();
    const std::vector<CellIndex> order = CheapestFirst(table);
    std::vector<std::int64_t> supplyLeft = table.supply;
    std::vector<std::int64_t> demandLeft = table.demand;
    start.amount.assign(cells, 0);
    for (const CellIndex cell : order) {
        const Cell at = table.shape.CellOf(cell);
        std::int64_t amount = std::min(supplyLeft[static_cast<std::size_t>(at.row)], demandLeft[static_cast<std::size_t>(at.col)]);
        if (amount <= 0) continue;
        if (table.capacity[cell] != kUncapped) amount = std::min(amount, table.capacity[cell]);
        if (amount <= 0) continue;
        start.amount[cell] = amount;
        supplyLeft[static_cast<std::size_t>(at.row)] -= amount;
        demandLeft[static_cast<std::size_t>(at.col)] -= amount;
        start.steps.push_back({at, amount, false});
    }
    return std::all_of(supplyLeft.begin(), supplyLeft.end(), [](std::int64_t left) { return left == 0; });
}

// The first plan by one of the core's methods (first_plans.h), which keep to
// the routes' bounds and make the bounded method's choices, with its account
// as the bounded method keeps it: Vogel's penalties in the record's terms and
// the preference marks, both for a detailed record only. False when some
// supply is left that only a route at the tariff M could take.
bool TakeByCoreMethod(FirstPlanMethod method, const CoreLayout& layout, int termsSign, bool detailed,
                      TextbookStart& start) {
    const BalancedProblem& problem = layout.problem;
    const BalancedTable view{problem.shape, problem.cost, problem.supply, problem.demand, -1, -1, problem.bounds};
    const bool keepPenalties = detailed && method == FirstPlanMethod::Vogel;
    start.steps = keepPenalties ? VogelPlan(view, &start.vogelChoices, termsSign) : FirstPlan(method, view);
    if (detailed && method == FirstPlanMethod::DoublePreference) start.preferenceMarks = DoublePreferenceMarks(view);
    std::vector<std::int64_t> supplyLeft = problem.supply;
    start.amount.assign(problem.shape.Cells(), 0);
    for (const FirstPlanStep& take : start.steps) {
        start.amount[problem.shape.Index(take.cell)] += take.amount;
        supplyLeft[static_cast<std::size_t>(take.cell.row)] -= take.amount;
    }
    return std::all_of(supplyLeft.begin(), supplyLeft.end(), [](std::int64_t left) { return left == 0; });
}

// The first plan as the bounded method builds it: the gate of the first
// plans told here, every one of them now.
bool TakeFirstPlan(FirstPlanMethod method, const BoundedTable& table, const CoreLayout& layout, int termsSign,
                   bool detailed, TextbookStart& start) {
    switch (method) {
        case FirstPlanMethod::MinimumElement: return TakeCheapestFirst(table, start);
        case FirstPlanMethod::NorthWestCorner:
        case FirstPlanMethod::Vogel:
        case FirstPlanMethod::DoublePreference: return TakeByCoreMethod(method, layout, termsSign, detailed, start);
    }
    return false;
}

// Lines joined so far by the tree's cells.
class LineSets {
public:
    explicit LineSets(int lines) : parent_(static_cast<std::size_t>(lines)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    // False when the two were joined already (the cell would close a cycle).
    bool Join(int a, int b) {
        a = Find(a);
        b = Find(b);
        if (a == b) return false;
        parent_[static_cast<std::size_t>(a)] = b;
        return true;
    }

private:
    int Find(int line) {
        while (parent_[static_cast<std::size_t>(line)] != line)
            line = parent_[static_cast<std::size_t>(line)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(line)])];
        return line;
    }
    std::vector<int> parent_;
};

// A cell filled to its capacity stays outside the tree; zeros then join the
// tree's parts at the first free route, row after row, that links two of
// them and may carry something. False when only a forbidden route or one at
// its capacity could link them (a zero at the tariff M), or the plan's cells
// are no tree.
bool CompleteTree(const BoundedTable& table, TextbookStart& start) {
    const GridShape shape = table.shape;
    const std::size_t cells = shape.Cells();
    const int basis = shape.rows + shape.cols - 1;
    start.inTree.assign(cells, 0);
    LineSets sets(shape.rows + shape.cols);
    int inTree = 0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::int64_t amount = start.amount[cell];
        if (amount == 0 || amount == table.capacity[cell]) continue;
        const Cell at = shape.CellOf(cell);
        if (!sets.Join(at.row, shape.rows + at.col)) return false;
        start.inTree[cell] = 1;
        ++inTree;
    }
    start.occupiedInFirstPlan = inTree;
    for (std::size_t cell = 0; cell < cells && inTree < basis; ++cell) {
        if (start.amount[cell] != 0 || BoundOf(table, cell) == 0) continue;
        const Cell at = shape.CellOf(cell);
        if (!sets.Join(at.row, shape.rows + at.col)) continue;
        start.inTree[cell] = 1;
        ++inTree;
        start.zeros.push_back({at, true, at.row, false, false});
    }
    return inTree == basis;
}

// The bounded method's entering rules as it reads the table: the largest
// violation, of equal ones the first row after row; or the block search
// over its parts (a route's bounded part, then the overflow part of a
// forbidden or capped route, which never enters without M in the
// potentials), blocks of about the square root of their number read
// cyclically, the largest violation of the first block that has one.
class TextbookOrderPricing : public PricingRule {
public:
    TextbookOrderPricing(const PricingInput& input, const BoundedTable& table, EnteringRule rule)
        : input_(input), blockSearch_(rule == EnteringRule::BlockSearch) {
        if (!blockSearch_) return;
        parts_.reserve(2 * table.shape.Cells());
        for (std::size_t cell = 0; cell < table.shape.Cells(); ++cell) {
            const std::int64_t bound = BoundOf(table, cell);
            if (bound != 0) parts_.push_back(static_cast<CellIndex>(cell));
            if (bound != kUncapped) parts_.push_back(kOverflowPart);
        }
        const auto parts = static_cast<double>(parts_.size());
        block_ = std::max<std::size_t>(10, static_cast<std::size_t>(std::sqrt(parts)));
    }

    bool ChooseEntering(Entering& entering) override {
        return blockSearch_ ? ChooseInBlocks(entering) : ChooseLargest(entering);
    }
    void AfterPivot(const PivotChange&) override {}
    // Every potential read up to date (no side left behind).
    bool WantsShiftedLines() const override { return true; }

private:
    static constexpr CellIndex kOverflowPart = std::numeric_limits<CellIndex>::max();

    // The violation of a cell that may enter, 0 for one that may not.
    std::int64_t Violation(std::size_t cell, std::int64_t& estimate) const {
        const std::int8_t direction = input_.direction[cell];
        if (direction == 0) return 0;
        const Cell at = input_.shape.CellOf(cell);
        estimate = input_.ReducedCost(at.row, at.col);
        return direction * estimate;
    }

    bool ChooseLargest(Entering& entering) const {
        std::int64_t best = 0;
        for (std::size_t cell = 0; cell < input_.shape.Cells(); ++cell) {
            std::int64_t estimate = 0;
            const std::int64_t violation = Violation(cell, estimate);
            // Strictly larger: of equal violations the first cell row after row stays.
            if (violation > best) {
                best = violation;
                entering = {input_.shape.CellOf(cell), estimate};
            }
        }
        return best > 0;
    }

    bool ChooseInBlocks(Entering& entering) {
        const std::size_t parts = parts_.size();
        std::int64_t best = 0;
        std::size_t inBlock = 0;
        for (std::size_t seen = 0; seen < parts; ++seen) {
            const CellIndex cell = parts_[cursor_];
            cursor_ = cursor_ + 1 == parts ? 0 : cursor_ + 1;
            std::int64_t estimate = 0;
            const std::int64_t violation = cell == kOverflowPart ? 0 : Violation(cell, estimate);
            // Strictly larger: of equal violations in a block the earliest part stays.
            if (violation > best) {
                best = violation;
                entering = {input_.shape.CellOf(cell), estimate};
            }
            if (++inBlock == block_) {
                if (best > 0) return true;
                inBlock = 0;
            }
        }
        return best > 0;
    }

    PricingInput input_;
    bool blockSearch_;
    std::vector<CellIndex> parts_;  // per part its cell, kOverflowPart for an overflow part
    std::size_t block_ = 10;
    std::size_t cursor_ = 0;
};

Plan CorePlan(const BoundedTable& table, const TextbookStart& start) {
    const GridShape shape = table.shape;
    Plan plan;
    plan.occupied.assign(shape.Cells(), false);
    plan.amounts.Reset(static_cast<std::size_t>(shape.rows + shape.cols));
    for (std::size_t cell = 0; cell < shape.Cells(); ++cell) {
        if (start.inTree[cell]) {
            plan.occupied[cell] = true;
            plan.amounts.Set(cell, start.amount[cell]);
        } else if (start.amount[cell] != 0) {
            plan.atCapacity.push_back(cell);
        }
    }
    return plan;
}

void RecordStart(FirstPlanMethod method, const BoundedTable& table, TextbookStart& start, int termsSign,
                 SolveRecord& record) {
    record.firstPlanMethod = method;
    record.firstPlan = start.steps;
    record.vogelChoices = std::move(start.vogelChoices);
    record.preferenceMarks = std::move(start.preferenceMarks);
    Int128 cost = 0;
    for (std::size_t cell = 0; cell < start.amount.size(); ++cell)
        cost += static_cast<Int128>(start.amount[cell]) * table.cost[cell];
    record.firstPlanCost = termsSign * cost;
    record.occupiedInFirstPlan = start.occupiedInFirstPlan;
    record.basisSize = table.shape.rows + table.shape.cols - 1;
    record.zeros = start.zeros;
    if (record.detailed) record.startingPlan = {start.amount, start.inTree};
}

// The core works in costs; the record speaks in the problem's terms.
void StepsInTerms(int termsSign, SolveRecord& record) {
    if (termsSign == 1) return;
    for (ImprovementStep& step : record.steps) {
        for (auto& value : step.u) value = -value;
        for (auto& value : step.v) value = -value;
        step.estimate = -step.estimate;
        step.costBefore = -step.costBefore;
        step.costAfter = -step.costAfter;
    }
}

}  // namespace

std::optional<BoundedPlan> SolveRecordedOnCore(const BoundedTable& table, const SolveOptions& options, int termsSign,
                                               SolveRecord& record) {
    const bool ruleTold = options.entering == EnteringRule::BlockSearch || options.entering == EnteringRule::LargestEstimate;
    if (!ruleTold || table.shape.Cells() >= std::numeric_limits<CellIndex>::max()) return std::nullopt;
    CoreLayout layout;
    if (!LayOut(table, layout)) return std::nullopt;
    TextbookStart start;
    if (!TakeFirstPlan(options.firstPlan, table, layout, termsSign, record.detailed, start) || !CompleteTree(table, start))
        return std::nullopt;

    RecordStart(options.firstPlan, table, start, termsSign, record);
    Plan plan = CorePlan(table, start);
    start = {};  // as large as the table, and not read again
    auto makeRule = [&](const PricingInput& input) -> std::unique_ptr<PricingRule> {
        return std::make_unique<TextbookOrderPricing>(input, table, options.entering);
    };
    BoundedPlan result;
    std::vector<std::int64_t> u;
    std::vector<std::int64_t> v;
    {
        PotentialsMethod method(layout.problem, plan, options, &record, makeRule);
        method.KeepTextbookOrder();
        result.pivots = method.Run();
        method.FinishResults(u, v);
    }
    StepsInTerms(termsSign, record);

    const std::size_t cells = table.shape.Cells();
    result.amount.assign(cells, 0);
    result.inTree.assign(cells, 0);
    plan.amounts.ForEach([&](std::size_t cell, std::int64_t amount) {
        result.amount[cell] = amount;
        result.inTree[cell] = 1;
    });
    for (const std::size_t cell : plan.atCapacity) result.amount[cell] = table.capacity[cell];
    for (const std::int64_t value : u) result.u.push_back({0, value});
    for (const std::int64_t value : v) result.v.push_back({0, value});
    record.u.assign(u.begin(), u.end());
    record.v.assign(v.begin(), v.end());
    for (auto& value : record.u) value *= termsSign;
    for (auto& value : record.v) value *= termsSign;
    record.uM.clear();
    record.vM.clear();
    record.zeroEstimates.clear();
    return result;
}

}  // namespace solver
