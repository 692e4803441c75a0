// The tree of the plan's occupied cells, kept the way network simplex codes
// keep it (as in LEMON): every node knows its parent and the cell that links
// them, the nodes are threaded in depth-first order, and every node knows the
// size of its subtree and the last node of it in that order. A subtree is
// then a run of the thread, walked without any search, and a pivot changes
// only the stem between the entering and the leaving cell and the counts
// along two paths to the root.
//
// Each link also carries the amount of its cell, so that a pivot reads and
// shifts the amounts around its cycle on the nodes it climbs anyway, instead
// of looking each cell up by number.
//
// Rows are nodes 0..R-1 and columns R..R+C-1; row 0 is the root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "plan_amounts.h"
#include "problem/large_buffers.h"
#include "solver/grid_shape.h"

namespace solver {

class SpanningTree {
public:
    // plan: R + C - 1 occupied cells that link every row and column.
    SpanningTree(GridShape shape, const PlanAmounts& plan);

    int Parent(int node) const { return parent_[node]; }  // -1 at the root
    std::span<const int> Parents() const { return parent_; }
    std::size_t ParentLink(int node) const { return pred_[node]; }
    std::int64_t LinkAmount(int node) const { return amount_[node]; }
    void AddToLink(int node, std::int64_t change) { amount_[node] += change; }
    // Where the paths up from a and from b meet; the nodes climbed from at
    // each end (whose links lead up) are visited on the way, from that end up.
    template <typename VisitA, typename VisitB>
    int Join(int a, int b, VisitA climbedFromA, VisitB climbedFromB) const {
        // An ancestor has more nodes below it than any of its descendants, so
        // the end with the smaller subtree is never the meeting point and may climb.
        while (a != b) {
            if (succNum_[a] < succNum_[b]) {
                climbedFromA(a);
                a = parent_[a];
            } else {
                climbedFromB(b);
                b = parent_[b];
            }
        }
        return a;
    }

    // Visits node and every node below it, node first.
    template <typename Visit>
    void ForEachInSubtree(int node, Visit visit) const {
        ForEachOnThread(node, succNum_[node], visit);
    }

    int SubtreeSize(int node) const { return succNum_[node]; }

    // Visits every node outside the subtree of node (never the root's):
    // the rest of the thread's ring.
    template <typename Visit>
    void ForEachOutsideSubtree(int node, Visit visit) const {
        const int after = thread_[lastSucc_[node]];
        ForEachOnThread(after, static_cast<int>(parent_.size()) - succNum_[node], visit);
    }

    // The link from uOut up to its parent leaves, and the cell linking uIn
    // (below uOut, or uOut itself) to vIn (on the other side) enters with
    // its amount: the subtree that hung from uOut now hangs from vIn through
    // uIn. join is where the paths up from uIn and vIn met.
    struct Change {
        int uIn = 0;
        int vIn = 0;
        std::size_t enteringCell = 0;
        std::int64_t enteringAmount = 0;
        int uOut = 0;
        int join = 0;
        // The nodes from vIn, and from uOut's parent, up to the join (not
        // included), as Join climbed them: their counts change, and walking
        // the lists does not wait on each parent as a climb would.
        std::span<const int> vInPath;
        std::span<const int> vOutPath;
    };
    void Exchange(const Change& change);

private:
    // Visits count nodes of the thread from first on. Every step of a walk
    // down the thread waits for the last load; kWalks walks over interleaved
    // nodes, each skipping to its next through skip_, wait that much less
    // often. Measured at 2000 x 2000: one walk took a fifth of the solve.
    static constexpr int kWalks = 4;
    template <typename Visit>
    void ForEachOnThread(int first, int count, Visit visit) const {
        int at[kWalks];
        at[0] = first;
        for (int walk = 1; walk < kWalks; ++walk) at[walk] = thread_[at[walk - 1]];
        for (; count >= kWalks; count -= kWalks) {
            for (int walk = 0; walk < kWalks; ++walk) {
                visit(at[walk]);
                at[walk] = skip_[at[walk]];
            }
        }
        for (int walk = 0; walk < count; ++walk) visit(at[walk]);
    }
    int NodesAhead(int node) const {
        for (int step = 0; step < kWalks; ++step) node = thread_[node];
        return node;
    }
    void LinkThread(int node, int next) {
        thread_[node] = next;
        threadChanged_.push_back(node);
    }

    // Every array of a node below lies in this one block: a skinny table's
    // tree has as many nodes as a far larger square one's, and as separate
    // blocks their small pages were 190 of the 490 page faults of a
    // 10 x 10000 process; from a quarter megabyte on the block takes huge
    // pages instead (large_buffers.h).
    problem::LargeArray<std::byte> storage_;
    std::span<int> parent_;
    std::span<std::size_t> pred_;   // the cell linking a node to its parent
    std::span<std::int64_t> amount_;  // that cell's amount
    std::span<int> thread_;         // next node in depth-first order, the last leading back to the root
    std::span<int> revThread_;
    std::span<int> skip_;           // kWalks steps down the thread
    std::vector<int> threadChanged_; // nodes whose thread link the last exchange changed
    std::span<int> succNum_;        // nodes in the subtree, itself included
    std::span<int> lastSucc_;       // last node of the subtree in thread order
    std::vector<int> dirtyRevs_;
};

}  // namespace solver
