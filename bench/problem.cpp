/*
 * Builds the benchmarks' random transportation problems and their optional conditions from a seed.
 * MakeProblem draws from one std::mt19937_64 in a fixed order: costs through DrawCosts, then
 * supplies and demands widened by AmountScales, then random one-unit nudges of the demands toward
 * the total that WantedDemandTotal gives. Every number goes through UniformInt, so the sequence
 * depends only on the seed. ParseConditions turns a comma list into a ConditionsShape, and
 * AddConditions draws the route conditions from a second engine, leaving the tariffs and amounts
 * MakeProblem drew unchanged.
 */
#include "problem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>
#include <numeric>
#include <span>
#include <stdexcept>

namespace bench {

std::string BalanceName(Balance balance) {
    switch (balance) {
        case Balance::Balanced: return "balanced";
        case Balance::SupplyExceeds: return "supply";
        case Balance::DemandExceeds: return "demand";
        case Balance::SupplyTenfold: return "supply10";
        case Balance::DemandTenfold: return "demand10";
    }
    // Reached only for a value outside the named enumerators, which the switch does not cover.
    return "?";
}

std::string CostKindName(CostKind kind) {
    switch (kind) {
        case CostKind::Uniform: return "uniform";
        case CostKind::Equal: return "equal";
        case CostKind::Euclidean: return "euclidean";
    }
    return "?";
}

CostKind ParseCostKind(const std::string& name) {
    // Parsing goes through CostKindName, so the accepted words are always exactly the printed
    // names.
    for (CostKind kind : {CostKind::Uniform, CostKind::Equal, CostKind::Euclidean})
        if (CostKindName(kind) == name) return kind;
    throw std::invalid_argument("costs must be uniform, equal or euclidean, not '" + name + "'");
}

Balance ParseBalance(const std::string& name) {
    // Matches against BalanceName, so each printed name parses back to its enumerator.
    for (Balance balance : {Balance::Balanced, Balance::SupplyExceeds, Balance::DemandExceeds, Balance::SupplyTenfold,
                            Balance::DemandTenfold})
        if (BalanceName(balance) == name) return balance;
    throw std::invalid_argument("balance must be balanced, supply, demand, supply10 or demand10, not '" + name + "'");
}

std::int64_t UniformInt(std::mt19937_64& engine, std::int64_t lo, std::int64_t hi) {
    static_assert(std::mt19937_64::min() == 0 && std::mt19937_64::max() == std::numeric_limits<std::uint64_t>::max());
    // Works in unsigned arithmetic so that lo..hi may span negative values without signed
    // overflow; the span is 0 only when lo..hi covers all 2^64 values and the count wraps.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(engine());  // the whole 64-bit range
    // 2^64 mod span draws at the bottom are rejected; the rest split evenly.
    const std::uint64_t rejected = (0 - span) % span;
    std::uint64_t draw = engine();
    while (draw < rejected) draw = engine();
    // The addition wraps modulo 2^64 and the cast maps it back, giving the right signed value when
    // lo is negative.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + draw % span);
}

namespace {

std::int64_t WantedDemandTotal(Balance balance, std::int64_t supplyTotal) {
    // At least 1, so even a small supply total is made open. A total of 5000 gives 500:
    // SupplyExceeds asks for 4500 and DemandExceeds for 5500.
    const std::int64_t tenth = std::max<std::int64_t>(1, supplyTotal / 10);
    switch (balance) {
        case Balance::Balanced: return supplyTotal;
        case Balance::SupplyExceeds: return supplyTotal - tenth;
        case Balance::DemandExceeds: return supplyTotal + tenth;
        // Also clamped to 1. With a supply total of 0 or 1 this reaches the supply total, which
        // MakeProblem then rejects for SupplyTenfold.
        case Balance::SupplyTenfold: return std::max<std::int64_t>(1, supplyTotal / 10);
        case Balance::DemandTenfold: return supplyTotal * 10;
    }
    return supplyTotal;
}

// The demand total over the supply total that the balance asks for, roughly.
double DemandPerSupply(Balance balance) {
    switch (balance) {
        case Balance::SupplyTenfold: return 0.1;
        case Balance::DemandTenfold: return 10;
        default: return 1;
    }
}

// How many times its range each side's amounts are drawn from, so that the
// expected totals meet: 1 for both while a demand of the range's middle times
// the ratio the totals need stays in the range, so that such problems stay as
// they always were.
std::pair<std::int64_t, std::int64_t> AmountScales(const ProblemShape& shape) {
    // Example: 1000 x 1000 with DemandTenfold gives ratio 10 and a wanted mean of 10 * 500.5 =
    // 5005, outside 1..1000, so demands get scale 10 and are drawn from 10..10000. SupplyTenfold
    // at the same size wants 50.05, inside the range, so both scales stay 1.
    const double wantedRatio = DemandPerSupply(shape.balance) * shape.rows / shape.cols;
    const double wantedMean = wantedRatio * (shape.amountMin + shape.amountMax) / 2;
    if (wantedMean >= shape.amountMin && wantedMean <= shape.amountMax) return {1, 1};
    // The 1e-9 keeps a ratio meant to be a whole number, such as 2 computed as slightly above 2,
    // from rounding up to the next scale.
    if (wantedRatio > 1) return {1, static_cast<std::int64_t>(std::ceil(wantedRatio - 1e-9))};
    return {static_cast<std::int64_t>(std::ceil(1 / wantedRatio - 1e-9)), 1};
}

void DrawCosts(const ProblemShape& shape, std::mt19937_64& engine, Problem& problem) {
    // Cells are filled in row-major order, row by row.
    const std::span<std::int32_t> costs = problem.cost.MutableWide();
    switch (shape.costKind) {
        case CostKind::Uniform:
            for (auto& cost : costs)
                cost = static_cast<std::int32_t>(UniformInt(engine, shape.costMin, shape.costMax));
            return;
        // Equal ignores costMin and gives every cell costMax.
        case CostKind::Equal: std::fill(costs.begin(), costs.end(), shape.costMax); return;
        case CostKind::Euclidean: {
            // Points are drawn in the square 0..costMax, so distances run from 0 to about 1.41
            // costMax, and costMin plays no part.
            auto drawPoints = [&](int count) {
                std::vector<std::pair<std::int64_t, std::int64_t>> points(static_cast<std::size_t>(count));
                for (auto& [x, y] : points) {
                    x = UniformInt(engine, 0, shape.costMax);
                    y = UniformInt(engine, 0, shape.costMax);
                }
                return points;
            };
            // All row points are drawn before the column points; keeping this order keeps the
            // costs of a seed unchanged.
            const auto from = drawPoints(shape.rows);
            const auto to = drawPoints(shape.cols);
            std::size_t cell = 0;
            for (const auto& [x1, y1] : from) {
                for (const auto& [x2, y2] : to) {
                    // Exact in a double: the squares stay below 2^53.
                    const auto squared = static_cast<double>((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
                    costs[cell++] = static_cast<std::int32_t>(std::lround(std::sqrt(squared)));
                }
            }
            return;
        }
    }
}

}  // namespace

Problem MakeProblem(const ProblemShape& shape) {
    // The sizes are checked first. A negative amountMin is refused even though costs may start
    // below zero.
    if (shape.rows < 1 || shape.cols < 1) throw std::invalid_argument("the sizes must be at least 1");
    if (shape.costMin > shape.costMax || shape.amountMin > shape.amountMax || shape.amountMin < 0)
        throw std::invalid_argument("empty or negative range");
    // The draw order below fixes the numbers of a seed: costs, supplies, demands, then the nudging
    // columns. Reordering any step changes every later value.
    std::mt19937_64 engine(shape.seed);
    Problem problem;
    problem.rows = shape.rows;
    problem.cols = shape.cols;
    problem.cost.resize(static_cast<std::size_t>(shape.rows) * static_cast<std::size_t>(shape.cols));
    DrawCosts(shape, engine, problem);
    const auto [supplyScale, demandScale] = AmountScales(shape);
    problem.supply.resize(static_cast<std::size_t>(shape.rows));
    for (auto& supply : problem.supply)
        supply = static_cast<std::int32_t>(
            UniformInt(engine, shape.amountMin * supplyScale, shape.amountMax * supplyScale));
    problem.demand.resize(static_cast<std::size_t>(shape.cols));
    const std::int64_t demandMin = shape.amountMin * demandScale;
    const std::int64_t demandMax = shape.amountMax * demandScale;
    for (auto& demand : problem.demand) demand = static_cast<std::int32_t>(UniformInt(engine, demandMin, demandMax));

    const std::int64_t supplyTotal = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0});
    const std::int64_t wanted = WantedDemandTotal(shape.balance, supplyTotal);
    const bool supplyExceeds = shape.balance == Balance::SupplyExceeds || shape.balance == Balance::SupplyTenfold;
    // The total must be reachable with each demand kept in demandMin..demandMax, or the nudging
    // loop below could never finish. The last test catches SupplyTenfold totals too small to leave
    // any supply over.
    if (wanted < shape.cols * demandMin || wanted > shape.cols * demandMax || (supplyExceeds && wanted >= supplyTotal))
        throw std::invalid_argument("no demands within their range give the total this balance needs; "
                                    "take rows and columns of similar counts");
    std::int64_t excess = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0}) - wanted;
    // Each pass picks a random column and moves it one unit only if it stays in range. Passes that
    // move nothing still consume a draw. The check above guarantees there is room, so the loop
    // ends.
    while (excess != 0) {
        auto& demand = problem.demand[static_cast<std::size_t>(UniformInt(engine, 0, shape.cols - 1))];
        if (excess > 0 && demand > demandMin) {
            --demand;
            --excess;
        } else if (excess < 0 && demand < demandMax) {
            ++demand;
            ++excess;
        }
    }
    return problem;
}

namespace {

// The percent after "name=", checked to be 0..100.
int PercentOf(const std::string& item, const std::string& name) {
    // Skips "name=" by its length. std::stoi throws std::invalid_argument or std::out_of_range on
    // text that is not a number, and ignores anything after the digits.
    const int percent = std::stoi(item.substr(name.size() + 1));
    if (percent < 0 || percent > 100) throw std::invalid_argument(name + " must be a percent 0..100");
    return percent;
}

}  // namespace

ConditionsShape ParseConditions(const std::string& text) {
    ConditionsShape shape;
    std::size_t start = 0;
    // Using <= lets a trailing empty item after the last comma be parsed. An empty text or a
    // doubled comma gives an empty item, which is reported as unknown.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        // rfind from position 0 is a starts-with test on "name=".
        const auto named = [&item](const std::string& name) { return item.rfind(name + "=", 0) == 0; };
        if (item == "plain") continue;
        // Later items override earlier ones, so "capacity=10,capacity=20" keeps 20.
        if (item == "max") shape.maximise = true;
        else if (item == "storage") shape.storage = true;
        else if (item == "shortage") shape.shortage = true;
        else if (named("forbidden")) shape.forbiddenPercent = PercentOf(item, "forbidden");
        else if (named("capacity")) shape.capacityPercent = PercentOf(item, "capacity");
        else if (named("minimum")) shape.minimumPercent = PercentOf(item, "minimum");
        else if (named("decimals")) {
            // 9 is the length of "decimals=".
            shape.decimals = std::stoi(item.substr(9));
            if (shape.decimals < 0 || shape.decimals > problem::kMaxDecimals)
                throw std::invalid_argument("decimals must be 0..6");
        } else {
            throw std::invalid_argument("unknown condition '" + item + "'");
        }
    }
    return shape;
}

void AddConditions(Problem& problem, const ConditionsShape& shape, std::int32_t costMax, std::uint64_t seed) {
    // Another stream than MakeProblem's: the golden ratio's bits keep it apart.
    std::mt19937_64 engine(seed ^ 0x9E3779B97F4A7C15ULL);
    problem::Conditions& conditions = problem.conditions;
    conditions.maximise = shape.maximise;
    conditions.decimals = shape.decimals;
    const std::size_t cells = problem.cost.size();
    // A share of 0 draws nothing from the engine. Each positive share draws once for every cell it
    // is tested on, so changing one share shifts the draws of the others.
    const auto drawn = [&engine](int percent) { return percent > 0 && UniformInt(engine, 1, 100) <= percent; };
    // What is left of each supply and demand once the minimums drawn so far
    // are shipped: a minimum never takes more, so the minimums alone never
    // leave a problem without a plan.
    std::vector<std::int64_t> supplyLeft(problem.supply.begin(), problem.supply.end());
    std::vector<std::int64_t> demandLeft(problem.demand.begin(), problem.demand.end());
    // The vectors are sized only for a positive share. A cell is written only when its share drew,
    // so the indexing below never touches an empty vector.
    if (shape.forbiddenPercent > 0) conditions.forbidden.assign(cells, 0);
    if (shape.capacityPercent > 0) conditions.capacity.assign(cells, problem::kNoCapacity);
    if (shape.minimumPercent > 0) conditions.minimum.assign(cells, 0);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        if (drawn(shape.forbiddenPercent)) {
            conditions.forbidden[cell] = 1;
            problem.cost.Set(cell, 0);  // a forbidden route's tariff is never read; its file has M
            // Skipping the rest leaves a forbidden route with no capacity or minimum and spends no
            // more draws on that cell.
            continue;
        }
        if (drawn(shape.capacityPercent))
            conditions.capacity[cell] = static_cast<std::int32_t>(UniformInt(engine, 0, shape.capacityMax));
        if (drawn(shape.minimumPercent)) {
            const auto row = cell / static_cast<std::size_t>(problem.cols);
            const auto col = cell % static_cast<std::size_t>(problem.cols);
            const std::int32_t capacity = conditions.Capacity(cell);
            // A minimum is at most 3, no more than the cell's capacity when one is set, and no
            // more than what its row and column still have left. A capacity of 0 therefore yields
            // no minimum.
            const std::int64_t most = std::min<std::int64_t>({capacity == problem::kNoCapacity ? 3 : std::min(capacity, 3),
                                                supplyLeft[row], demandLeft[col]});
            if (most >= 1) {
                const auto minimum = UniformInt(engine, 1, most);
                conditions.minimum[cell] = static_cast<std::int32_t>(minimum);
                supplyLeft[row] -= minimum;
                demandLeft[col] -= minimum;
            }
        }
    }
    if (shape.storage)
        for (int row = 0; row < problem.rows; ++row)
            conditions.storage.push_back(static_cast<std::int32_t>(UniformInt(engine, 0, costMax / 10)));
    if (shape.shortage)
        for (int col = 0; col < problem.cols; ++col)
            conditions.shortage.push_back(static_cast<std::int32_t>(UniformInt(engine, costMax, 2 * std::int64_t{costMax})));
    // What the readers make of a file: no minimums when none was drawn.
    if (std::all_of(conditions.minimum.begin(), conditions.minimum.end(), [](std::int32_t m) { return m == 0; }))
        conditions.minimum.clear();
}

}  // namespace bench
