// The amounts of the plan's occupied cells, kept by cell number. A plan holds
// at most R + C - 1 cells, a few thousand where the table has millions: a
// table of amounts for every cell would be most of the solver's memory and
// most of the pages the system has to clear, while this one stays in cache.
// Open addressing with linear probing; a removal shifts the run back, so no
// marks of removed cells pile up over thousands of pivots.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "problem/large_buffers.h"

namespace solver {

class PlanAmounts {
public:
    // Room for at most cells occupied at once, at most a quarter full.
    void Reset(std::size_t cells) {
        const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, 4 * cells));
        slots_.assign(slots, Slot{});
        mask_ = slots - 1;
        shift_ = 64 - std::countr_zero(slots);
        size_ = 0;
    }

    // The amount of an occupied cell, to read or change.
    std::int64_t& At(std::size_t cell) { return slots_[Find(cell)].amount; }
    std::int64_t At(std::size_t cell) const { return slots_[Find(cell)].amount; }

    void Set(std::size_t cell, std::int64_t amount) {
        std::size_t at = Home(cell);
        while (slots_[at].cell != kEmpty && slots_[at].cell != cell) at = (at + 1) & mask_;
        if (slots_[at].cell == kEmpty) ++size_;
        slots_[at] = {cell, amount};
    }

    void Erase(std::size_t cell) {
        std::size_t hole = Find(cell);
        --size_;
        // Later cells of the run move back into the hole unless that would
        // put them before their home slot.
        for (std::size_t next = (hole + 1) & mask_; slots_[next].cell != kEmpty; next = (next + 1) & mask_) {
            const std::size_t home = Home(slots_[next].cell);
            if (((next - home) & mask_) >= ((next - hole) & mask_)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
    }

    std::size_t Size() const { return size_; }

    // Visits every occupied cell with its amount, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Slot& slot : slots_)
            if (slot.cell != kEmpty) visit(slot.cell, slot.amount);
    }

private:
    static constexpr std::size_t kEmpty = std::numeric_limits<std::size_t>::max();
    struct Slot {
        std::size_t cell = kEmpty;
        std::int64_t amount = 0;
    };

    std::size_t Home(std::size_t cell) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // Only for cells in the table.
    std::size_t Find(std::size_t cell) const {
        std::size_t at = Home(cell);
        while (slots_[at].cell != cell) at = (at + 1) & mask_;
        return at;
    }

    // A skinny table's tree has as many nodes as a square one's of far more
    // cells: at 10 x 10000 the slots are a megabyte, and small pages made
    // them 256 of the 966 page faults of its whole process.
    problem::LargeVector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

}  // namespace solver
