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

using problem::WriteProblem;

}  // namespace bench
