#include "random_problem.h"

#include <algorithm>
#include <numeric>

namespace classwork {

namespace {

struct Units {
    std::int64_t low = 0;   // in steps
    std::int64_t high = 0;
    std::int64_t step = 1;
};

Units AmountUnits(const VariantRequest& request) {
    const std::int64_t step = AmountStep(request);
    return {(request.amounts.low + step - 1) / step, request.amounts.high / step, step};
}

// `count` parts of low to high units each, summing to total (which the
// caller keeps within count * low .. count * high). Each part is drawn within
// what leaves the rest possible; the parts are then shuffled, so that the
// first suppliers are not the largest.
std::vector<std::int32_t> Split(std::int64_t total, int count, const Units& units, RepeatableRandom& random) {
    std::vector<std::int32_t> parts;
    std::int64_t remaining = total - count * units.low;
    const std::int64_t spread = units.high - units.low;
    for (int k = 0; k < count; ++k) {
        const std::int64_t roomAfter = (count - 1 - k) * spread;
        const std::int64_t extra =
            k + 1 == count ? remaining : random.Between(std::max<std::int64_t>(0, remaining - roomAfter), std::min(spread, remaining));
        parts.push_back(static_cast<std::int32_t>((units.low + extra) * units.step));
        remaining -= extra;
    }
    random.Shuffle(parts);
    return parts;
}

// The totals of supply and demand, in units: equal for a closed problem; for
// an open one the demand differs from the supply by up to a quarter, either
// way, as textbook problems do.
std::pair<std::int64_t, std::int64_t> Totals(const VariantRequest& request, const Units& units, RepeatableRandom& random) {
    if (!request.open) {
        const std::int64_t total = random.Between(std::max(request.rows, request.cols) * units.low,
                                                  std::min(request.rows, request.cols) * units.high);
        return {total, total};
    }
    const std::int64_t supply = random.Between(request.rows * units.low, request.rows * units.high);
    const std::int64_t difference = random.Between(1, std::max<std::int64_t>(1, supply / 4));
    const std::int64_t demand = std::clamp(random.Coin() ? supply + difference : supply - difference,
                                           request.cols * units.low, request.cols * units.high);
    return {supply, demand};  // equal after the clamp only at the edge of the ranges: refused by the check
}

void ForbidRoutes(problem::Problem& problem, int count, RepeatableRandom& random) {
    if (count == 0) return;
    std::vector<std::size_t> cells(static_cast<std::size_t>(problem.rows * problem.cols));
    std::iota(cells.begin(), cells.end(), std::size_t{0});
    random.Shuffle(cells);
    problem.conditions.forbidden.assign(cells.size(), 0);
    for (int k = 0; k < count; ++k) {
        problem.conditions.forbidden[cells[static_cast<std::size_t>(k)]] = 1;
        problem.cost.Set(cells[static_cast<std::size_t>(k)], 0);  // a forbidden route's tariff is not read
    }
}

}  // namespace

std::int64_t AmountStep(const VariantRequest& request) {
    if (!request.degenerate) return 1;
    for (const std::int64_t step : {10, 5, 2})
        if (request.amounts.high / step - (request.amounts.low + step - 1) / step >= 3) return step;
    return 1;
}

problem::Problem RandomProblem(const VariantRequest& request, RepeatableRandom& random) {
    problem::Problem problem;
    problem.rows = request.rows;
    problem.cols = request.cols;
    std::vector<std::int32_t> costs(static_cast<std::size_t>(request.rows * request.cols));
    for (std::int32_t& cost : costs) cost = static_cast<std::int32_t>(random.Between(request.costs.low, request.costs.high));
    problem.cost.assign(costs.begin(), costs.end());
    const Units units = AmountUnits(request);
    const auto [supplyTotal, demandTotal] = Totals(request, units, random);
    problem.supply = Split(supplyTotal, request.rows, units, random);
    problem.demand = Split(demandTotal, request.cols, units, random);
    ForbidRoutes(problem, request.forbidden, random);
    problem.conditions.maximise = request.maximise;
    return problem;
}

}  // namespace classwork
