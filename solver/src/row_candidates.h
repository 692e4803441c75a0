// The best few free cells of one row by the key of their reduced cost (its
// text order, or the number itself).
//
// The list is always an exact prefix of the row's ranking: no cell outside it
// ranks above its last entry. When the potentials of some columns move, their
// entries are dropped and their cells offered again; the entries that stay
// are still the best of the unchanged cells, so the row needs scanning in
// full only when none of them stays.
#pragma once

#include <array>

#include "text_order.h"

namespace solver {

struct Candidate {
    TextOrderKey key = 0;
    int col = -1;
};

// Greater key first; of equal keys the first in the row.
inline bool RanksAbove(const Candidate& a, const Candidate& b) {
    return a.key > b.key || (a.key == b.key && a.col < b.col);
}

class RowCandidates {
public:
    static constexpr int kKept = 3;

    // Starts a full scan of the row: nothing known yet, nothing left out.
    void Clear() {
        size_ = 0;
        complete_ = true;
    }
    bool Empty() const { return size_ == 0; }
    const Candidate& Best() const { return best_[0]; }
    // Every positive cell of the row is in the list.
    bool Complete() const { return complete_; }

    // A free cell with a positive reduced cost and its exact key. Below the
    // last entry of an incomplete list it cannot be placed: unknown cells of
    // the row may rank between.
    void Offer(Candidate candidate) {
        if (!complete_ && (size_ == 0 || !RanksAbove(candidate, best_[size_ - 1]))) return;
        if (size_ == kKept) {
            complete_ = false;
            if (!RanksAbove(candidate, best_[kKept - 1])) return;
            --size_;  // the last falls off
        }
        int at = size_;
        for (; at > 0 && RanksAbove(candidate, best_[at - 1]); --at)
            best_[at] = best_[at - 1];
        best_[at] = candidate;
        ++size_;
    }

    // Drops the entries in columns whose reduced cost changed. Returns false
    // when the list no longer tells anything about the row.
    template <typename Changed>
    bool DropChanged(Changed changed) {
        int kept = 0;
        for (int k = 0; k < size_; ++k)
            if (!changed(best_[k].col)) best_[kept++] = best_[k];
        size_ = kept;
        return complete_ || size_ > 0;
    }

private:
    std::array<Candidate, kKept> best_{};
    int size_ = 0;
    bool complete_ = true;
};

}  // namespace solver
