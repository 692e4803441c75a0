// First plans a textbook builds by hand, over the balanced table as numbers.
// Each returns the cells in the order taken, every one with a positive
// amount; a plan with fewer than rows + cols - 1 cells is completed with zero
// shipments afterwards, as the minimum-element plan is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/solve_record.h"

namespace solver {

// Supplies and demands are balanced and non-negative.
struct BalancedTable {
    int rows = 0;
    int cols = 0;
    std::span<const std::int32_t> cost;    // rows x cols, row after row
    std::span<const std::int64_t> supply;  // per row
    std::span<const std::int64_t> demand;  // per column

    std::int32_t Cost(int row, int col) const {
        return cost[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)];
    }
};

std::vector<FirstPlanStep> NorthWestCornerPlan(const BalancedTable& table);

// A row or a column of the table and what it stands for in one choice.
struct LinePenalty {
    bool isRow = true;
    int line = 0;
    std::int64_t penalty = 0;
    bool operator==(const LinePenalty&) const = default;
};

// One step of Vogel's approximation as the account tells it.
struct VogelChoice {
    std::vector<LinePenalty> penalties;  // every open line: rows first, then columns, by index
    LinePenalty chosen;
    FirstPlanStep take;
};

// With an account, every step's penalties are kept too: only for small tables.
std::vector<FirstPlanStep> VogelPlan(const BalancedTable& table, std::vector<VogelChoice>* account = nullptr);

}  // namespace solver
