// Seeded random problems that stress the method: few distinct costs so that
// ties abound, zero supplies and demands, equal partial sums that force
// degenerate plans, open problems both ways, costs near the 32-bit limit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver_fixture.h"

namespace testing_support {

inline std::int64_t Draw(std::mt19937_64& rng, std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng);
}

inline std::vector<std::int64_t> RandomCosts(std::mt19937_64& rng, int cells) {
    std::vector<std::int64_t> costs(static_cast<std::size_t>(cells));
    const int mode = static_cast<int>(Draw(rng, 0, 6));
    for (auto& cost : costs) {
        switch (mode) {
            case 0: cost = Draw(rng, 0, 3); break;
            case 1: cost = Draw(rng, 1, 9); break;
            case 2: cost = Draw(rng, 1, 100); break;
            case 3: cost = 2147483647 - Draw(rng, 0, 4); break;
            case 4: cost = Draw(rng, -5, 5); break;
            case 5: cost = Draw(rng, 0, 1) ? Draw(rng, 1, 12) : 2147483647 - Draw(rng, 0, 2); break;
            // Potentials that outgrow 30 bits part way, though every cost is below them.
            default: cost = Draw(rng, 0, 1) ? Draw(rng, 0, 8) : (1 << 29) + Draw(rng, 0, (1 << 29) - 1); break;
        }
    }
    return costs;
}

// Cuts the total at some of the other side's partial sums, so that the
// minimum-element method often exhausts a row and a column at once.
inline std::vector<std::int64_t> SplitSharingCuts(std::mt19937_64& rng, const std::vector<std::int64_t>& other,
                                                  int parts) {
    std::int64_t total = 0;
    std::vector<std::int64_t> sums;
    for (auto amount : other) sums.push_back(total += amount);
    std::set<std::int64_t> cuts;
    while (static_cast<int>(cuts.size()) < parts - 1 && total > 0) {
        const std::int64_t cut = Draw(rng, 0, 1) ? sums[static_cast<std::size_t>(Draw(rng, 0, static_cast<std::int64_t>(sums.size()) - 1))]
                                                 : Draw(rng, 0, total);
        cuts.insert(cut);
        if (cuts.size() >= static_cast<std::size_t>(total) + 1) break;  // every cut point taken
    }
    std::vector<std::int64_t> result;
    std::int64_t previous = 0;
    for (auto cut : cuts) {
        result.push_back(cut - previous);
        previous = cut;
    }
    while (static_cast<int>(result.size()) < parts - 1) result.push_back(0);
    result.push_back(total - previous);
    std::shuffle(result.begin(), result.end(), rng);
    return result;
}

inline std::vector<std::int64_t> RandomAmounts(std::mt19937_64& rng, int count, int mode) {
    std::vector<std::int64_t> amounts(static_cast<std::size_t>(count));
    for (auto& amount : amounts) {
        switch (mode) {
            case 0: amount = Draw(rng, 0, 5); break;
            case 1: amount = Draw(rng, 1, 1000); break;
            case 2: amount = Draw(rng, 1, 10) * 10; break;
            default: amount = Draw(rng, 0, 1) ? 2147483647 - Draw(rng, 0, 3) : Draw(rng, 0, 3); break;
        }
    }
    return amounts;
}

inline Problem RandomProblem(std::mt19937_64& rng, int maxRows, int maxCols) {
    const int rows = static_cast<int>(Draw(rng, 1, maxRows));
    const int cols = static_cast<int>(Draw(rng, 1, maxCols));
    const auto costs = RandomCosts(rng, rows * cols);
    const int amountMode = static_cast<int>(Draw(rng, 0, 3));
    auto supplies = RandomAmounts(rng, rows, amountMode);
    std::vector<std::int64_t> demands = Draw(rng, 0, 2) != 0 ? SplitSharingCuts(rng, supplies, cols)
                                                              : RandomAmounts(rng, cols, amountMode);
    // Open one way or the other, within what a cell may hold.
    const int open = static_cast<int>(Draw(rng, 0, 2));
    auto& widened = open == 1 ? supplies : demands;
    if (open != 0) {
        auto& amount = widened[static_cast<std::size_t>(Draw(rng, 0, static_cast<std::int64_t>(widened.size()) - 1))];
        amount = std::min<std::int64_t>(amount + Draw(rng, 1, 20), 2147483647);
    }
    for (auto& amount : demands) amount = std::min<std::int64_t>(amount, 2147483647);

    Problem problem;
    problem.costs.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            problem.costs[row][col] = std::to_string(costs[static_cast<std::size_t>(row * cols + col)]);
    for (auto amount : supplies) problem.supplies.push_back(std::to_string(amount));
    for (auto amount : demands) problem.demands.push_back(std::to_string(amount));
    return problem;
}

}  // namespace testing_support
