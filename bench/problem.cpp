#include "problem.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace bench {

std::string BalanceName(Balance balance) {
    switch (balance) {
        case Balance::Balanced: return "balanced";
        case Balance::SupplyExceeds: return "supply";
        case Balance::DemandExceeds: return "demand";
    }
    return "?";
}

Balance ParseBalance(const std::string& name) {
    for (Balance balance : {Balance::Balanced, Balance::SupplyExceeds, Balance::DemandExceeds})
        if (BalanceName(balance) == name) return balance;
    throw std::invalid_argument("balance must be balanced, supply or demand, not '" + name + "'");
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
    }
    return supplyTotal;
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
    for (auto& cost : problem.cost) cost = static_cast<std::int32_t>(UniformInt(engine, shape.costMin, shape.costMax));
    problem.supply.resize(static_cast<std::size_t>(shape.rows));
    for (auto& supply : problem.supply)
        supply = static_cast<std::int32_t>(UniformInt(engine, shape.amountMin, shape.amountMax));
    problem.demand.resize(static_cast<std::size_t>(shape.cols));
    for (auto& demand : problem.demand)
        demand = static_cast<std::int32_t>(UniformInt(engine, shape.amountMin, shape.amountMax));

    const std::int64_t supplyTotal = std::accumulate(problem.supply.begin(), problem.supply.end(), std::int64_t{0});
    const std::int64_t wanted = WantedDemandTotal(shape.balance, supplyTotal);
    if (wanted < std::int64_t{shape.cols} * shape.amountMin || wanted > std::int64_t{shape.cols} * shape.amountMax ||
        (shape.balance == Balance::SupplyExceeds && wanted >= supplyTotal))
        throw std::invalid_argument("no demands within their range give the total this balance needs; "
                                    "take rows and columns of similar counts");
    std::int64_t excess = std::accumulate(problem.demand.begin(), problem.demand.end(), std::int64_t{0}) - wanted;
    while (excess != 0) {
        auto& demand = problem.demand[static_cast<std::size_t>(UniformInt(engine, 0, shape.cols - 1))];
        if (excess > 0 && demand > shape.amountMin) {
            --demand;
            --excess;
        } else if (excess < 0 && demand < shape.amountMax) {
            ++demand;
            ++excess;
        }
    }
    return problem;
}

}  // namespace bench
