// A transportation problem as numbers, as the user entered it: not balanced,
// no added supplier or consumer. With decimal tariffs (conditions.decimals),
// `cost` holds them as whole numbers of 10^-decimals. Files, the clipboard, the command-line solver
// and the benchmarks all hand problems over in this form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "problem/conditions.h"
#include "problem/cost_table.h"

namespace problem {

struct Problem {
    int rows = 0;                       // suppliers
    int cols = 0;                       // consumers
    CostTable cost;                     // rows x cols, row after row
    std::vector<std::int32_t> supply;   // one per row
    std::vector<std::int32_t> demand;   // one per column
    Conditions conditions;              // the textbook variants; Plain() for most problems

    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
    }
    std::int32_t Cost(int row, int col) const { return cost[Index(row, col)]; }

    bool operator==(const Problem&) const = default;
};

}  // namespace problem
