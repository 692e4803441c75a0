#include "problem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>
#include <numeric>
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
    for (CostKind kind : {CostKind::Uniform, CostKind::Equal, CostKind::Euclidean})
        if (CostKindName(kind) == name) return kind;
    throw std::invalid_argument("costs must be uniform, equal or euclidean, not '" + name + "'");
}

Balance ParseBalance(const std::string& name) {
    for (Balance balance : {Balance::Balanced, Balance::SupplyExceeds, Balance::DemandExceeds, Balance::SupplyTenfold,
                            Balance::DemandTenfold})
        if (BalanceName(balance) == name) return balance;
    throw std::invalid_argument("balance must be balanced, supply, demand, supply10 or demand10, not '" + name + "'");
}

std::int64_t UniformInt(std::mt19937_64& engine, std::int64_t lo, std::int64_t hi) {
    static_assert(std::mt19937_64::min() == 0 && std::mt19937_64::max() == std::numeric_limits<std::uint64_t>::max());
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<std::int64_t>(engine());  // the whole 64-bit range
    // 2^64 mod span draws at the bottom are rejected; the rest split evenly.
    const std::uint64_t rejected = (0 - span) % span;
    std::uint64_t draw = engine();
    while (draw < rejected) draw = engine();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + draw % span);
}

namespace {

std::int64_t WantedDemandTotal(Balance balance, std::int64_t supplyTotal) {
    const std::int64_t tenth = std::max<std::int64_t>(1, supplyTotal / 10);
    switch (balance) {
        case Balance::Balanced: return supplyTotal;
        case Balance::SupplyExceeds: return supplyTotal - tenth;
        case Balance::DemandExceeds: return supplyTotal + tenth;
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
    const double wantedRatio = DemandPerSupply(shape.balance) * shape.rows / shape.cols;
    const double wantedMean = wantedRatio * (shape.amountMin + shape.amountMax) / 2;
    if (wantedMean >= shape.amountMin && wantedMean <= shape.amountMax) return {1, 1};
    if (wantedRatio > 1) return {1, static_cast<std::int64_t>(std::ceil(wantedRatio - 1e-9))};
    return {static_cast<std::int64_t>(std::ceil(1 / wantedRatio - 1e-9)), 1};
}

void DrawCosts(const ProblemShape& shape, std::mt19937_64& engine, Problem& problem) {
    switch (shape.costKind) {
        case CostKind::Uniform:
            for (auto& cost : problem.cost)
                cost = static_cast<std::int32_t>(UniformInt(engine, shape.costMin, shape.costMax));
            return;
        case CostKind::Equal: std::fill(problem.cost.begin(), problem.cost.end(), shape.costMax); return;
        case CostKind::Euclidean: {
            auto drawPoints = [&](int count) {
                std::vector<std::pair<std::int64_t, std::int64_t>> points(static_cast<std::size_t>(count));
                for (auto& [x, y] : points) {
                    x = UniformInt(engine, 0, shape.costMax);
                    y = UniformInt(engine, 0, shape.costMax);
                }
                return points;
            };
            const auto from = drawPoints(shape.rows);
            const auto to = drawPoints(shape.cols);
            std::size_t cell = 0;
            for (const auto& [x1, y1] : from) {
                for (const auto& [x2, y2] : to) {
                    // Exact in a double: the squares stay below 2^53.
                    const auto squared = static_cast<double>((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
                    problem.cost[cell++] = static_cast<std::int32_t>(std::lround(std::sqrt(squared)));
                }
            }
            return;
        }
    }
}

}  // namespace

Problem MakeProblem(const ProblemShape& shape) {
    if (shape.rows < 1 || shape.cols < 1) throw std::invalid_argument("the sizes must be at least 1");
    if (shape.costMin > shape.costMax || shape.amountMin > shape.amountMax || shape.amountMin < 0)
        throw std::invalid_argument("empty or negative range");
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
    if (wanted < shape.cols * demandMin || wanted > shape.cols * demandMax || (supplyExceeds && wanted >= supplyTotal))
        throw std::invalid_argument("no demands within their range give the total this balance needs; "
                                    "take rows and columns of similar counts");
    std::int64_t excess = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0}) - wanted;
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

}  // namespace bench
