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
//
// On a skinny table the long side may also be left behind
// (KeepLongSideBehind): a shift then moves the few lines of the short side
// and adds to an offset per short line that every long-side node hanging
// from it owes, and a long-side node is brought up to date only when its
// value is read, a run of them at a time (as pricing reads them). At
// 10 x 10000 the pass over the whole long side at every pivot was a fifth of
// the process; pricing reads a few runs of it a pivot.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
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
        // The least and greatest cost in one vectorised pass: the test cell
        // by cell was a sixth of a 2000 x 2000 solve where every cost is
        // equal and nothing pivots. Every cost of
        // a narrow table (problem/cost_table.h) lies within 2^15, inside
        // twice any limit above 2^14: such a table is not read at all.
        if (cost.IsNarrow() && narrowLimit_ > std::int64_t{1} << 14) {
            narrowCosts_ = true;
            return;
        }
        const problem::CostBounds bounds = cost.Visit([](auto costs) { return problem::BoundsWithZero(costs); });
        narrowCosts_ = bounds.lowest > -2 * narrowLimit_ && bounds.highest < 2 * narrowLimit_;
    }

    std::int64_t operator[](std::size_t node) const { return narrow_ ? NarrowValue(node) : value_[node]; }
    const std::vector<std::int64_t>& Values() const {
        if (wideBehind_) {
            CatchUp();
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
    const std::vector<std::int32_t>& Narrow32() const {
        CatchUp();
        return value32_;
    }
    // The narrow values of count nodes from first, brought up to date.
    const std::int32_t* Narrow32At(std::size_t first, std::size_t count) const {
        CatchUpRange(first, count);
        return &value32_[first];
    }

    // The long side left behind from now on, its nodes' parents read from
    // parent (the tree's, kept up to date by it): only for a short side of
    // at most kMaxParents lines, where ShiftByParent runs, and only under a
    // rule that wants no lists of moved lines. While it is left behind, a
    // long-side node's parent changes only between Detach and Attach.
    void KeepLongSideBehind(std::span<const int> parent) {
        const int size = static_cast<int>(value_.size());
        const bool shortIsRows = rows_ <= size - rows_;
        lazy_ = true;
        parent_ = parent.data();
        firstShort_ = shortIsRows ? 0 : rows_;
        shortLines_ = static_cast<std::size_t>(shortIsRows ? rows_ : size - rows_);
        // The root, row 0, never moves and has no parent.
        firstLong_ = shortIsRows ? rows_ : 1;
        endLong_ = shortIsRows ? size : rows_;
        const auto chunks = static_cast<std::size_t>(std::max(0, endLong_ - firstLong_) + kChunk - 1) / kChunk;
        chunkOwed_.assign(chunks * kMaxParents, 0);
        chunkTurn_.assign(chunks, 0);
        ForgetOwed();
    }
    bool LongSideBehind() const { return lazy_ && narrow_; }
    // Whether the count nodes from first all lie on the long side left behind.
    bool BehindAt(std::size_t first, std::size_t count) const {
        return LongSideBehind() && static_cast<int>(first) >= firstLong_ &&
               first + count <= static_cast<std::size_t>(endLong_);
    }
    // The count nodes from first (BehindAt), a run within one chunk at a
    // time, as they stand: visit(offset, count, value, parent, firstShort,
    // owed), a node's value being value[k] + owed[parent[k] - firstShort].
    // Nothing is brought up to date: a block's pricing reads about one
    // chunk and a quarter of the long side a pivot at 10 x 10000, and
    // bringing up the chunks it touches passed over some two of them.
    template <typename Visit>
    void ForEachRunBehind(std::size_t first, std::size_t count, Visit visit) const {
        const auto end = static_cast<int>(first + count);
        for (auto from = static_cast<int>(first); from < end;) {
            const std::size_t chunk = ChunkOf(from);
            const int to = std::min(end, firstLong_ + static_cast<int>(chunk + 1) * kChunk);
            const std::int64_t* settled = &chunkOwed_[chunk * kMaxParents];
            std::int32_t owed[kMaxParents] = {};
            for (std::size_t line = 0; line < shortLines_; ++line)
                owed[line] = static_cast<std::int32_t>(lineOwes_[line] - settled[line]);
            const auto at = static_cast<std::size_t>(from);
            visit(at - first, to - from, &value32_[at], &parent_[from], firstShort_, owed);
            from = to;
        }
    }
    // Around a change of node's parent: what it owes its old parent's line
    // is settled first, and it starts owing its new one's from then on.
    void Detach(int node) {
        if (LongSideBehind() && IsLong(node)) value32_[static_cast<std::size_t>(node)] += static_cast<std::int32_t>(Owed(node));
    }
    void Attach(int node) {
        if (LongSideBehind() && IsLong(node)) value32_[static_cast<std::size_t>(node)] -= static_cast<std::int32_t>(Owed(node));
    }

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
        if (lazy_) ForgetOwed();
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
            CatchUp();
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
        if (lazy_) return ShiftLeavingLongSide(movedShort, top, shortShift);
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
        if (narrow_) {
            const auto value = static_cast<std::int32_t>(NarrowValue(base));
            return PositiveMaskNarrow(value, Narrow32At(add, static_cast<std::size_t>(count)), cost, count);
        }
        return PositiveMask(value_[base], &value_[add], cost, count);
    }

private:
    // The lazy shift (KeepLongSideBehind). Every value stays within the
    // limit as long as the bound does: it starts as the greatest magnitude
    // and grows by every shift's. Once it reaches the limit, every value is
    // brought up to date and the bound is that magnitude again, so the
    // potentials leave the narrow width exactly when some value has left
    // the limit, as without the lazy shift. The bound also keeps what a
    // node owes below the limit, and so within 32 bits.
    [[nodiscard]] bool ShiftLeavingLongSide(std::span<const int> movedShort, int top, std::int32_t shortShift) {
        for (const int node : movedShort) {
            value32_[static_cast<std::size_t>(node)] += shortShift;
            lineOwes_[static_cast<std::size_t>(node - firstShort_)] -= shortShift;
        }
        // Its parent stayed: it moves on its own.
        if (IsLong(top)) value32_[static_cast<std::size_t>(top)] -= shortShift;
        ++turn_;
        wideBehind_ = true;
        bound_ += std::abs(std::int64_t{shortShift});
        if (bound_ < narrowLimit_) return true;
        CatchUp();
        bound_ = Magnitude();
        if (bound_ < narrowLimit_) return true;
        narrow_ = false;
        wideBehind_ = false;
        return false;
    }

    // Long-side nodes brought up to date together. Measured on 10 x 10000
    // and 10000 x 10 (whole process, paired medians against 256 nodes):
    // 128 1.04, 512 0.99, 1024 0.95-0.98 and 0.96, 2048 0.97; all within the
    // noise of the machine, 1024 the least.
    static constexpr int kChunkBits = 10;
    static constexpr int kChunk = 1 << kChunkBits;

    bool IsLong(int node) const { return node >= firstLong_ && node < endLong_; }
    std::size_t ChunkOf(int node) const { return static_cast<std::size_t>(node - firstLong_) >> kChunkBits; }
    // What a long-side node owes its parent's line beyond its stored value.
    std::int64_t Owed(int node) const {
        const auto line = static_cast<std::size_t>(parent_[node] - firstShort_);
        return lineOwes_[line] - chunkOwed_[ChunkOf(node) * kMaxParents + line];
    }
    std::int64_t NarrowValue(std::size_t node) const {
        const auto at = static_cast<int>(node);
        if (!lazy_ || !IsLong(at)) return value32_[node];
        return value32_[node] + Owed(at);
    }
    void CatchUpChunk(std::size_t chunk) const {
        if (chunkTurn_[chunk] == turn_) return;
        chunkTurn_[chunk] = turn_;
        std::int64_t* settled = &chunkOwed_[chunk * kMaxParents];
        std::int32_t shift[kMaxParents] = {};
        for (std::size_t line = 0; line < shortLines_; ++line) {
            shift[line] = static_cast<std::int32_t>(lineOwes_[line] - settled[line]);
            settled[line] = lineOwes_[line];
        }
        const int first = firstLong_ + static_cast<int>(chunk) * kChunk;
        const int count = std::min(kChunk, endLong_ - first);
        // Within the limit by the bound; the pass's own judgement is not needed.
        (void)ShiftByParent(&value32_[static_cast<std::size_t>(first)], &parent_[first], count, firstShort_, shift,
                            static_cast<std::int32_t>(narrowLimit_));
    }
    void CatchUpRange(std::size_t first, std::size_t count) const {
        if (!lazy_ || !narrow_ || count == 0) return;
        const int from = std::max(static_cast<int>(first), firstLong_);
        const int to = std::min(static_cast<int>(first + count), endLong_);
        if (from >= to) return;
        for (std::size_t chunk = ChunkOf(from); chunk <= ChunkOf(to - 1); ++chunk) CatchUpChunk(chunk);
    }
    void CatchUp() const {
        if (!lazy_ || !narrow_) return;
        for (std::size_t chunk = 0; chunk < chunkTurn_.size(); ++chunk) CatchUpChunk(chunk);
    }
    std::int64_t Magnitude() const {
        std::int64_t greatest = 0;
        for (const std::int32_t value : value32_) greatest = std::max<std::int64_t>(greatest, std::abs(std::int64_t{value}));
        return greatest;
    }
    // The values stored are the values: nothing owed, nothing to catch up.
    void ForgetOwed() {
        lineOwes_.fill(0);
        std::fill(chunkOwed_.begin(), chunkOwed_.end(), 0);
        std::fill(chunkTurn_.begin(), chunkTurn_.end(), 0);
        turn_ = 0;
        bound_ = narrow_ ? Magnitude() : 0;
    }

    // Normalized potentials stay below 2^31 * (rows + cols); this leaves the
    // other 2^50 or more of 64 bits as room for u(0) to wander.
    static constexpr std::int64_t kFarLimit = std::int64_t{1} << 50;

    int rows_;
    mutable std::vector<std::int64_t> value_;  // behind the copies while wideBehind_
    mutable bool wideBehind_ = false;
    std::int64_t narrowLimit_;  // potentials below it, costs below twice it
    bool narrowCosts_ = false;
    bool narrow_ = false;
    mutable std::vector<std::int32_t> value32_;

    // The long side left behind (KeepLongSideBehind).
    bool lazy_ = false;
    const int* parent_ = nullptr;
    int firstShort_ = 0;
    std::size_t shortLines_ = 0;
    int firstLong_ = 0;
    int endLong_ = 0;
    std::array<std::int64_t, kMaxParents> lineOwes_{};  // what each short line's long-side children owe, in all
    mutable std::vector<std::int64_t> chunkOwed_;       // of that, what each chunk has settled, per line
    mutable std::vector<std::uint64_t> chunkTurn_;      // the turn each chunk was last brought up to date
    std::uint64_t turn_ = 0;                            // one more at every lazy shift
    std::int64_t bound_ = 0;                            // no value's magnitude is above it
};

}  // namespace solver
