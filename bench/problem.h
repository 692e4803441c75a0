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
    SupplyTenfold,  // supply ten times the demand: most of the added column's
    DemandTenfold,  // demand ten times the supply: most of the added row's
};

// How the costs are drawn.
enum class CostKind {
    Uniform,    // uniformly from costMin..costMax
    Equal,      // every cost costMax
    Euclidean,  // rows and columns are points drawn uniformly in a square of
                // side costMax; a cost is their distance, rounded
};

std::string CostKindName(CostKind kind);
// "uniform", "equal" or "euclidean"; throws std::invalid_argument otherwise.
CostKind ParseCostKind(const std::string& name);

std::string BalanceName(Balance balance);
// "balanced", "supply", "demand", "supply10" or "demand10"; throws std::invalid_argument otherwise.
Balance ParseBalance(const std::string& name);

struct ProblemShape {
    int rows = 1;
    int cols = 1;
    std::int32_t costMin = 1;
    std::int32_t costMax = 10000;
    std::int32_t amountMin = 1;  // supplies and demands
    std::int32_t amountMax = 1000;
    Balance balance = Balance::Balanced;
    CostKind costKind = CostKind::Uniform;
    std::uint64_t seed = 1;
};

// The problem as numbers, as entered (not yet balanced by the solver).
using Problem = problem::Problem;

// A value drawn uniformly from lo..hi (lo <= hi) by rejection, so that it is
// the same on every platform.
std::int64_t UniformInt(std::mt19937_64& engine, std::int64_t lo, std::int64_t hi);

// Costs, then supplies, then demands are drawn uniformly from their ranges;
// where the totals of those ranges could not meet (a skinny table, a
// tenfold balance), the side that falls short draws from its range times the
// whole factor it falls short by. The demands are then nudged one unit at a time (random columns, staying in
// range) until their total is what the balance asks for. Throws
// std::invalid_argument when the ranges cannot give that total.
Problem MakeProblem(const ProblemShape& shape);

using problem::WriteProblem;

}  // namespace bench
