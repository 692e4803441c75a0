#include "spanning_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "sort_by_cell.h"

namespace solver {

namespace {

std::size_t At(int node) { return static_cast<std::size_t>(node); }

}  // namespace

// The per-node arrays: two of eight bytes, then six of ints.
std::size_t StorageBytes(std::size_t nodes) { return nodes * (2 * sizeof(std::int64_t) + 6 * sizeof(int)); }

// Depth first from row 0 over the occupied cells; the visiting order is the
// thread.
SpanningTree::SpanningTree(GridShape shape, const PlanAmounts& plan)
    : storage_(StorageBytes(At(shape.rows + shape.cols))) {
    const auto nodes = At(shape.rows + shape.cols);
    std::byte* const bytes = storage_.get();
    amount_ = {reinterpret_cast<std::int64_t*>(bytes), nodes};
    pred_ = {reinterpret_cast<std::size_t*>(bytes + nodes * sizeof(std::int64_t)), nodes};
    int* const ints = reinterpret_cast<int*>(bytes + 2 * nodes * sizeof(std::int64_t));
    parent_ = {ints, nodes};
    thread_ = {ints + nodes, nodes};
    revThread_ = {ints + 2 * nodes, nodes};
    skip_ = {ints + 3 * nodes, nodes};
    succNum_ = {ints + 4 * nodes, nodes};
    lastSucc_ = {ints + 5 * nodes, nodes};
    std::fill(parent_.begin(), parent_.end(), -1);
    std::fill(succNum_.begin(), succNum_.end(), 1);

    // The plan's cells in row-major order, so that the tree does not depend
    // on how the amounts are stored.
    std::vector<std::size_t> cells;
    cells.reserve(plan.Size());
    plan.ForEach([&](std::size_t cell, std::int64_t) { cells.push_back(cell); });
    SortByCell(cells, [](std::size_t cell) { return cell; });

    // The links at each node, counted first, then laid out in one array
    // from each node's end backwards, which leaves firstLink at each start.
    std::vector<std::size_t> firstLink(nodes + 1, 0);
    for (const std::size_t cell : cells) {
        const Cell at = shape.CellOf(cell);
        ++firstLink[At(at.row) + 1];
        ++firstLink[At(shape.rows + at.col) + 1];
    }
    for (std::size_t node = 0; node < nodes; ++node) firstLink[node + 1] += firstLink[node];
    std::vector<std::size_t> links(firstLink[nodes]);
    for (std::size_t k = cells.size(); k-- > 0;) {
        const Cell at = shape.CellOf(cells[k]);
        links[--firstLink[At(at.row) + 1]] = cells[k];
        links[--firstLink[At(shape.rows + at.col) + 1]] = cells[k];
    }
    // Each node's links are now in order from firstLink[node + 1]: shifted
    // by one place, as the backward fill left them.
    auto linksOf = [&](int node) { return std::pair{firstLink[At(node) + 1], At(node) + 2 <= nodes ? firstLink[At(node) + 2] : links.size()}; };
    auto otherEnd = [&](std::size_t cell, int node) {
        const Cell at = shape.CellOf(cell);
        return node == at.row ? shape.rows + at.col : at.row;
    };

    std::vector<int> order;
    order.reserve(nodes);
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        order.push_back(node);
        const auto [from, to] = linksOf(node);
        for (std::size_t k = from; k < to; ++k) {
            const int other = otherEnd(links[k], node);
            // Seen before: the root, or a node given its parent already.
            if (other == 0 || parent_[At(other)] != -1) continue;
            parent_[At(other)] = node;
            pred_[At(other)] = links[k];
            amount_[At(other)] = plan.At(links[k]);
            stack.push_back(other);
        }
    }
    amount_[0] = 0;
    pred_[0] = 0;
    // Children are pushed when their parent is visited and popped later, so
    // every subtree is one run of this order.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int next = order[(k + 1) % order.size()];
        thread_[At(order[k])] = next;
        revThread_[At(next)] = order[k];
    }
    for (std::size_t k = order.size(); k-- > 1;) succNum_[At(parent_[At(order[k])])] += succNum_[At(order[k])];
    for (std::size_t node = 0; node < nodes; ++node) skip_[node] = NodesAhead(static_cast<int>(node));
    // The last node of a subtree is its own last child's, or itself: from the
    // end of the order back, a node is met after every node of its subtree.
    std::fill(lastSucc_.begin(), lastSucc_.end(), -1);
    for (std::size_t k = order.size(); k-- > 0;) {
        const int node = order[k];
        if (lastSucc_[At(node)] == -1) lastSucc_[At(node)] = node;
        const int parent = parent_[At(node)];
        if (parent != -1 && lastSucc_[At(parent)] == -1) lastSucc_[At(parent)] = lastSucc_[At(node)];
    }
}

// The stem from uIn up to uOut is turned over: each of its nodes becomes the
// child of the one that was below it, and the thread is spliced so that the
// moved subtree follows vIn.
void SpanningTree::Exchange(const Change& change) {
    const auto& [uIn, vIn, enteringCell, enteringAmount, uOut, join, vInPath, vOutPath] = change;
    threadChanged_.clear();
    const int oldRevThread = revThread_[At(uOut)];
    const int oldSuccNum = succNum_[At(uOut)];
    const int oldLastSucc = lastSucc_[At(uOut)];
    const int vOut = parent_[At(uOut)];

    if (uIn == uOut) {
        parent_[At(uIn)] = vIn;
        pred_[At(uIn)] = enteringCell;
        amount_[At(uIn)] = enteringAmount;
        if (thread_[At(vIn)] != uOut) {
            int after = thread_[At(oldLastSucc)];
            LinkThread(oldRevThread, after);
            revThread_[At(after)] = oldRevThread;
            after = thread_[At(vIn)];
            LinkThread(vIn, uOut);
            revThread_[At(uOut)] = vIn;
            LinkThread(oldLastSucc, after);
            revThread_[At(after)] = oldLastSucc;
        }
    } else {
        // When the node before uOut in the thread is vIn, vOut is the join.
        const int threadContinue = oldRevThread == vIn ? thread_[At(oldLastSucc)] : thread_[At(vIn)];
        int stem = uIn;
        int parentOfStem = vIn;
        int last = lastSucc_[At(uIn)];
        int after = thread_[At(last)];
        LinkThread(vIn, uIn);
        dirtyRevs_.clear();
        dirtyRevs_.push_back(vIn);
        while (stem != uOut) {
            // The next stem node follows the subtree of this one in the thread.
            const int nextStem = parent_[At(stem)];
            LinkThread(last, nextStem);
            dirtyRevs_.push_back(last);
            // The subtree of this stem node leaves its old place in the thread.
            const int before = revThread_[At(stem)];
            LinkThread(before, after);
            revThread_[At(after)] = before;
            parent_[At(stem)] = parentOfStem;
            parentOfStem = stem;
            stem = nextStem;
            last = lastSucc_[At(stem)] == lastSucc_[At(parentOfStem)] ? revThread_[At(parentOfStem)]
                                                                       : lastSucc_[At(stem)];
            after = thread_[At(last)];
        }
        parent_[At(uOut)] = parentOfStem;
        LinkThread(last, threadContinue);
        revThread_[At(threadContinue)] = last;
        lastSucc_[At(uOut)] = last;
        if (oldRevThread != vIn) {
            LinkThread(oldRevThread, after);
            revThread_[At(after)] = oldRevThread;
        }
        for (int node : dirtyRevs_) revThread_[At(thread_[At(node)])] = node;

        // Links, counts and last nodes along the stem, from uOut down to uIn.
        int count = 0;
        const int lastOfStem = lastSucc_[At(uOut)];
        for (int u = uOut, p = parent_[At(u)]; u != uIn; u = p, p = parent_[At(u)]) {
            pred_[At(u)] = pred_[At(p)];
            amount_[At(u)] = amount_[At(p)];
            count += succNum_[At(u)] - succNum_[At(p)];
            succNum_[At(u)] = count;
            lastSucc_[At(p)] = lastOfStem;
        }
        pred_[At(uIn)] = enteringCell;
        amount_[At(uIn)] = enteringAmount;
        succNum_[At(uIn)] = oldSuccNum;
    }

    // A changed link of the thread changes the skips that pass over it: from
    // its node and from the kWalks - 1 nodes before it.
    for (const int node : threadChanged_) {
        // The run from kWalks - 1 nodes before it to kWalks nodes after it.
        int run[2 * kWalks];
        run[kWalks - 1] = node;
        for (int k = kWalks - 1; k > 0; --k) run[k - 1] = revThread_[At(run[k])];
        for (int k = kWalks; k < 2 * kWalks; ++k) run[k] = thread_[At(run[k - 1])];
        for (int k = 0; k < kWalks; ++k) skip_[At(run[k])] = run[k + kWalks];
    }

    // Last nodes from vIn towards the root, then from vOut.
    const int upLimitOut = lastSucc_[At(join)] == vIn ? join : -1;
    const int lastSuccOut = lastSucc_[At(uOut)];
    for (int u = vIn; u != -1 && lastSucc_[At(u)] == vIn; u = parent_[At(u)]) lastSucc_[At(u)] = lastSuccOut;
    if (join != oldRevThread && vIn != oldRevThread) {
        for (int u = vOut; u != upLimitOut && lastSucc_[At(u)] == oldLastSucc; u = parent_[At(u)])
            lastSucc_[At(u)] = oldRevThread;
    } else if (lastSuccOut != oldLastSucc) {
        for (int u = vOut; u != upLimitOut && lastSucc_[At(u)] == oldLastSucc; u = parent_[At(u)])
            lastSucc_[At(u)] = lastSuccOut;
    }
    // Counts: vIn's side gains the moved subtree, vOut's loses it.
    for (const int u : vInPath) succNum_[At(u)] += oldSuccNum;
    for (const int u : vOutPath) succNum_[At(u)] -= oldSuccNum;
}

}  // namespace solver
