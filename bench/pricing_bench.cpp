// The block search's reading of the cost matrix alone: whole passes over a
// random table, row after row, with the 32-bit costs and with their 16-bit
// copy. A pass streams the whole matrix, so a table larger than the caches
// shows what the narrower copy saves in memory traffic.
//
//   build/bench/pricing_bench [--benchmark_filter=REGEX]
//
//   PricingPass/<costs>/<N>   one pass over an N x N table; items = cells read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "positive_cells.h"

namespace {

template <typename Cost>
void PricingPass(benchmark::State& state) {
    const auto size = static_cast<int>(state.range(0));
    const auto cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> costs(1, 10000);
    std::uniform_int_distribution<std::int32_t> potentials(-20000, 20000);
    std::vector<Cost> cost(cells);
    for (auto& c : cost) c = static_cast<Cost>(costs(rng));
    std::vector<std::int32_t> columnPotentials(static_cast<std::size_t>(size));
    for (auto& v : columnPotentials) v = potentials(rng);
    // Most segments of a search cannot beat the best so far: none here can.
    const std::int64_t above = std::int64_t{1} << 40;
    for (auto _ : state) {
        std::int64_t greatest = 0;
        for (std::size_t first = 0; first < cells; first += static_cast<std::size_t>(size))
            greatest += solver::GreatestDifferenceNarrow(columnPotentials.data(), &cost[first], size, above).value;
        benchmark::DoNotOptimize(greatest);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(cells));
}

BENCHMARK(PricingPass<std::int32_t>)->Name("PricingPass/32-bit")->Arg(1000)->Arg(2000)->Arg(3000);
BENCHMARK(PricingPass<std::int16_t>)->Name("PricingPass/16-bit")->Arg(1000)->Arg(2000)->Arg(3000);

}  // namespace
