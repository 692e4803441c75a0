// The potentials of the plan's tree, rows 0..R-1 then columns, kept with
// u(0) = 0 (row 0 is the tree's root and never moves), and 32-bit copies
// of them while every potential and cost is small enough for pricing to
// compute estimates eight cells to a vector instead of four.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "positive_cells.h"

namespace solver {

class Potentials {
public:
    Potentials(int nodes, const std::vector<std::int32_t>& cost, std::int64_t narrowLimit)
        : value_(static_cast<std::size_t>(nodes), 0), narrowLimit_(std::min(narrowLimit, std::int64_t{1} << 29)) {
        narrowCosts_ = std::all_of(cost.begin(), cost.end(), [&](std::int32_t c) {
            return c > -2 * narrowLimit_ && c < 2 * narrowLimit_;
        });
    }

    std::int64_t operator[](std::size_t node) const { return value_[node]; }
    const std::vector<std::int64_t>& Values() const { return value_; }
    void Set(std::size_t node, std::int64_t value) { value_[node] = value; }

    // While Narrow(), Narrow32() holds every potential exactly, each below
    // the limit, and every cost is below twice the limit: no 32-bit sum of
    // two potentials less a cost can overflow.
    bool Narrow() const { return narrow_; }
    const std::vector<std::int32_t>& Narrow32() const { return value32_; }

    // After all potentials were set anew.
    void Refresh() {
        const bool fits = std::all_of(value_.begin(), value_.end(), [&](std::int64_t value) {
            return value > -narrowLimit_ && value < narrowLimit_;
        });
        narrow_ = narrowCosts_ && fits;
        if (!narrow_) return;
        value32_.assign(value_.begin(), value_.end());
    }

    // Moves the given rows by rowShift and the given columns the other way
    // (columns are nodes firstCol + col); the copies follow, or are given up
    // and judged again when a value leaves the limit.
    void Shift(const std::vector<int>& rows, const std::vector<int>& cols, int firstCol, std::int64_t rowShift) {
        bool stillNarrow = narrow_;
        auto shift = [&](std::size_t node, std::int64_t by) {
            std::int64_t& value = value_[node];
            value += by;
            if (value <= -narrowLimit_ || value >= narrowLimit_) stillNarrow = false;
            else if (narrow_) value32_[node] = static_cast<std::int32_t>(value);
        };
        for (int row : rows) shift(static_cast<std::size_t>(row), rowShift);
        for (int col : cols) shift(static_cast<std::size_t>(firstCol + col), -rowShift);
        if (narrowCosts_ && !stillNarrow) Refresh();
    }

    // Bit k set when base + add[k] - cost[k] > 0, for k < count <= 64: base
    // and add are nodes, in whichever width pricing currently works.
    std::uint64_t MarkPositive(std::size_t base, std::size_t add, const std::int32_t* cost, int count) const {
        if (narrow_) return PositiveMaskNarrow(value32_[base], &value32_[add], cost, count);
        return PositiveMask(value_[base], &value_[add], cost, count);
    }

private:
    std::vector<std::int64_t> value_;
    std::int64_t narrowLimit_;  // potentials below it, costs below twice it
    bool narrowCosts_ = false;
    bool narrow_ = false;
    std::vector<std::int32_t> value32_;
};

}  // namespace solver
