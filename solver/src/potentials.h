// The potentials of the plan's tree, rows 0..R-1 then columns, and 32-bit
// copies of them while every potential and cost is small enough for pricing
// to compute estimates eight cells to a vector instead of four. Only
// differences of potentials mean anything, so a pivot may move either side of
// the tree; they are brought back to u(0) = 0 whenever the copies are judged
// and whenever u(0) strays far, so that no value can drift towards overflow.
//
// While the copies hold, a pivot's shift moves only them: the 64-bit values
// are brought up to date when they are asked for. A shift is a walk down the
// tree's thread that waits on every step, and each array it touches per node
// costs a further cache line on that walk.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "positive_cells.h"
#include "problem/cost_table.h"
#include "shift_by_parent.h"

namespace solver {

class Potentials {
public:
    Potentials(int rows, int cols, problem::CostView cost, std::int64_t narrowLimit)
        : rows_(rows),
          value_(static_cast<std::size_t>(rows + cols), 0),
          narrowLimit_(std::min(narrowLimit, std::int64_t{1} << 29)) {
        // The least and greatest cost, with no early exit so that the pass
        // runs in vectors: the test cell by cell was a sixth of a 2000 x 2000
        // solve where every cost is equal and nothing pivots. Every cost of
        // a narrow table (problem/cost_table.h) lies within 2^15, inside
        // twice any limit above 2^14: such a table is not read at all.
        if (cost.IsNarrow() && narrowLimit_ > std::int64_t{1} << 14) {
            narrowCosts_ = true;
            return;
        }
        std::int32_t lowest = 0;
        std::int32_t highest = 0;
        cost.Visit([&](auto costs) {
            for (const std::int32_t c : costs) {
                lowest = std::min(lowest, c);
                highest = std::max(highest, c);
            }
        });
        narrowCosts_ = lowest > -2 * narrowLimit_ && highest < 2 * narrowLimit_;
    }

    std::int64_t operator[](std::size_t node) const { return narrow_ ? value32_[node] : value_[node]; }
    const std::vector<std::int64_t>& Values() const {
        if (wideBehind_) {
            std::copy(value32_.begin(), value32_.end(), value_.begin());
            wideBehind_ = false;
        }
        return value_;
    }
    // Every potential is set anew, then Refresh.
    void Set(std::size_t node, std::int64_t value) {
        narrow_ = false;
        wideBehind_ = false;
        value_[node] = value;
    }

    // While Narrow(), Narrow32() holds every potential exactly, each below
    // the limit, and every cost is below twice the limit: no 32-bit sum of
    // two potentials less a cost can overflow.
    bool Narrow() const { return narrow_; }
    const std::vector<std::int32_t>& Narrow32() const { return value32_; }

    // After all potentials were set anew.
    void Refresh() {
        Values();
        Normalize();
        const bool fits = std::all_of(value_.begin(), value_.end(), [&](std::int64_t value) {
            return value > -narrowLimit_ && value < narrowLimit_;
        });
        narrow_ = narrowCosts_ && fits;
        if (!narrow_) return;
        value32_.assign(value_.begin(), value_.end());
    }

    // Moves the nodes forEach visits, rows by rowShift and columns the other
    // way. With lists, the moved rows and columns go into them. False when a
    // narrow value left the limit: the potentials are then lost and must be
    // set anew.
    template <typename ForEach>
    [[nodiscard]] bool Shift(ForEach forEach, std::int64_t rowShift, std::vector<int>* rows, std::vector<int>* cols) {
        // Rows move one way and columns the other: the shift of a node is
        // picked by whether it is a column, without a branch.
        const std::int64_t shiftOf[2] = {rowShift, -rowShift};
        std::int64_t lowest = 0;
        std::int64_t highest = 0;
        if (rows) {
            forEach([&](int node) {
                const bool isRow = node < rows_;
                (isRow ? *rows : *cols).push_back(isRow ? node : node - rows_);
            });
        }
        if (narrow_) {
            forEach([&](int node) {
                const auto at = static_cast<std::size_t>(node);
                const std::int64_t value = value32_[at] + shiftOf[node >= rows_];
                value32_[at] = static_cast<std::int32_t>(value);
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            });
            wideBehind_ = true;
            if (lowest > -narrowLimit_ && highest < narrowLimit_) return true;
            // A copy beyond the limit may have been cut short.
            narrow_ = false;
            wideBehind_ = false;
            return false;
        }
        forEach([&](int node) { value_[node] += shiftOf[node >= rows_]; });
        // Wide values may come back within the limit.
        if (narrowCosts_ || value_[0] < -kFarLimit || value_[0] > kFarLimit) Refresh();
        return true;
    }

    // The same shift on a skinny table (shift_by_parent.h): the listed nodes
    // of the short side move, and with them every node of the long side whose
    // parent is listed, and top, the node the moved subtree hangs from, which
    // may be on either side. Only while Narrow(), with |rowShift| below 2^30
    // so that no 32-bit sum can overflow, and a short side of at most
    // kMaxParents lines; the root, row 0, never moves.
    [[nodiscard]] bool ShiftBesideParents(std::span<const int> movedShort, int top, std::int64_t rowShift,
                                          std::span<const int> parent) {
        const int size = static_cast<int>(value32_.size());
        const bool shortIsRows = rows_ <= size - rows_;
        const int firstShort = shortIsRows ? 0 : rows_;
        const auto shortShift = static_cast<std::int32_t>(shortIsRows ? rowShift : -rowShift);
        std::int32_t shiftOf[kMaxParents] = {};
        std::int64_t lowest = 0;
        std::int64_t highest = 0;
        auto move = [&](int node, std::int32_t shift) {
            auto& value = value32_[static_cast<std::size_t>(node)];
            value += shift;
            lowest = std::min<std::int64_t>(lowest, value);
            highest = std::max<std::int64_t>(highest, value);
        };
        for (const int node : movedShort) {
            move(node, shortShift);
            shiftOf[node - firstShort] = -shortShift;
        }
        // The long side: columns R.., or rows 1.. past the root.
        const int firstLong = shortIsRows ? rows_ : 1;
        const int endLong = shortIsRows ? size : rows_;
        const bool longInside = endLong <= firstLong ||
                                ShiftByParent(&value32_[static_cast<std::size_t>(firstLong)], &parent[firstLong],
                                              endLong - firstLong, firstShort, shiftOf,
                                              static_cast<std::int32_t>(narrowLimit_));
        // Its parent stayed, so the pass left it.
        const bool topIsShort = (top < rows_) == shortIsRows;
        if (!topIsShort) move(top, -shortShift);
        wideBehind_ = true;
        if (longInside && lowest > -narrowLimit_ && highest < narrowLimit_) return true;
        narrow_ = false;
        wideBehind_ = false;
        return false;
    }

    // u(0) = 0: rows moved by -u(0), columns by +u(0).
    void Normalize() {
        const std::int64_t shift = value_[0];
        if (shift == 0) return;
        for (std::size_t node = 0; node < value_.size(); ++node)
            value_[node] += static_cast<int>(node) < rows_ ? -shift : shift;
    }

    // Bit k set when base + add[k] - cost[k] > 0, for k < count <= 64: base
    // and add are nodes, in whichever width pricing currently works.
    std::uint64_t MarkPositive(std::size_t base, std::size_t add, const std::int32_t* cost, int count) const {
        if (narrow_) return PositiveMaskNarrow(value32_[base], &value32_[add], cost, count);
        return PositiveMask(value_[base], &value_[add], cost, count);
    }

private:
    // Normalized potentials stay below 2^31 * (rows + cols); this leaves the
    // other 2^50 or more of 64 bits as room for u(0) to wander.
    static constexpr std::int64_t kFarLimit = std::int64_t{1} << 50;

    int rows_;
    mutable std::vector<std::int64_t> value_;  // behind the copies while wideBehind_
    mutable bool wideBehind_ = false;
    std::int64_t narrowLimit_;  // potentials below it, costs below twice it
    bool narrowCosts_ = false;
    bool narrow_ = false;
    std::vector<std::int32_t> value32_;
};

}  // namespace solver
