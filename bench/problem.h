// Random transportation problems for the benchmarks, reproducible from a seed
// on any standard library: the numbers come from std::mt19937_64 through our
// own uniform draw, never through a library distribution.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "problem/problem_file.h"

namespace bench {

// Which way, if any, the problem is open.
enum class Balance {
    Balanced,       // total supply equals total demand
    SupplyExceeds,  // about a tenth more supply than demand: a column is added
    DemandExceeds,  // about a tenth more demand than supply: a row is added
};

std::string BalanceName(Balance balance);
// "balanced", "supply" or "demand"; throws std::invalid_argument otherwise.
Balance ParseBalance(const std::string& name);

struct ProblemShape {
    int rows = 1;
    int cols = 1;
    std::int32_t costMin = 1;
    std::int32_t costMax = 10000;
    std::int32_t amountMin = 1;  // supplies and demands
    std::int32_t amountMax = 1000;
    Balance balance = Balance::Balanced;
    std::uint64_t seed = 1;
};

// The problem as numbers, as entered (not yet balanced by the solver).
using Problem = problem::Problem;

// A value drawn uniformly from lo..hi (lo <= hi) by rejection, so that it is
// the same on every platform.
std::int64_t UniformInt(std::mt19937_64& engine, std::int64_t lo, std::int64_t hi);

// Costs, then supplies, then demands are drawn uniformly from their ranges;
// the demands are then nudged one unit at a time (random columns, staying in
// range) until their total is what the balance asks for. Throws
// std::invalid_argument when the ranges cannot give that total.
Problem MakeProblem(const ProblemShape& shape);

// What make-problem adds for the textbook variants; each share is a percent
// of the routes, drawn route by route.
struct ConditionsShape {
    bool maximise = false;
    int decimals = 0;               // the costs read as whole numbers of 10^-decimals
    int forbiddenPercent = 0;
    int capacityPercent = 0;        // capacities drawn from 0..capacityMax
    std::int32_t capacityMax = 500;
    int minimumPercent = 0;         // minimums 1..3, never on a forbidden route nor above its capacity
    bool storage = false;           // a storage tariff per supplier, 0..costMax / 10
    bool shortage = false;          // a shortage penalty per consumer, costMax..2 costMax

    bool operator==(const ConditionsShape&) const = default;
};

// A comma-separated list: "max", "decimals=D", "forbidden=P", "capacity=P",
// "minimum=P", "storage", "shortage", or "plain" for none. Throws
// std::invalid_argument for anything else.
ConditionsShape ParseConditions(const std::string& text);

// Draws the conditions from an engine of their own, so the tariffs and
// amounts stay those MakeProblem drew from the same seed. A tight share of
// capacities or minimums may leave a problem without a plan.
void AddConditions(Problem& problem, const ConditionsShape& shape, std::int32_t costMax, std::uint64_t seed);

using problem::WriteProblem;

}  // namespace bench
